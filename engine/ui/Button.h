#pragma once
// A clickable UI object. It needs a raycast-target graphic on its object or
// below it to be hit. A click (press and release over the button) raises
// onClick when the button is interactable and no CanvasGroup above turns
// interaction off. The target graphic (by default the Graphic on the
// button's own object) is tinted: pressed while held, disabled when not
// interactable.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::ui {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;
    // Raised with onClick by every button, for what answers any tap (its sound).
    static inline Event<Button&> OnAnyClickEvent;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on this object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override;

    static void Fields(FieldSet<Button>& f);

private:
    friend class UiSystem;
    Graphic* Target() const;
    // Tints the target for the current state; `groupsAllow` is whether the
    // canvas groups above let the button be used.
    void ApplyTint(bool groupsAllow);

    bool pressed_ = false;
};

}  // namespace engine::ui
