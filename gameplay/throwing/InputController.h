#pragma once
// Turns pointer drags over the play area into the three drag events the
// launcher listens to. Window pixels (top left, y down) are taken with the
// origin at the bottom left and y up, so dragging up reads as positive.
#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/PointerHandlers.h"
#include "gameplay/throwing/CurveField.h"

namespace Gameplay {

class InputController : public engine::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
public:
    engine::Event<glm::vec2> OnDragStartedEvent;
    engine::Event<glm::vec3> OnDragEvent;
    engine::Event<glm::vec2> OnDragEndedEvent;

    // While true every drag notification is ignored.
    static inline bool InputIsLock = false;

    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    float xOffset = 0.5f;
    float yOffset = 0.4f;
    float xMaxValue = 26.0f;
    float yMaxValue = 40.0f;
    float holdTime = 0.2f;
    glm::vec2 freeDragPoint{0.0f};
    float startDragTime = 0.0f;
    glm::vec2 resolution{0.0f};
    glm::vec2 startDragPoint{0.0f};

    // The drag that moves the aim fully, as a share of the screen; the aim divides by it.
    static constexpr engine::ValueRange kDragShare{0.001, 1};

    static void Fields(engine::FieldSet<InputController>& f) {
        f.Add("xCurve", &InputController::xCurve)
            .Add("yCurve", &InputController::yCurve)
            .Add("xOffset", &InputController::xOffset, kDragShare)
            .Add("yOffset", &InputController::yOffset, kDragShare)
            .Add("xMaxValue", &InputController::xMaxValue)
            .Add("yMaxValue", &InputController::yMaxValue)
            .Add("holdTime", &InputController::holdTime, engine::kNonNegative);
    }

    void Awake() override;
    void OnDestroy() override;

    // Pointer notifications in window pixels.
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    // The same steps on positions already in pixels from the bottom left.
    void BeginDrag(glm::vec2 position);
    void Drag(glm::vec2 position);
    void EndDrag(glm::vec2 position);

    // Window pixels (top left, y down) to bottom left, y up.
    glm::vec2 FromWindow(glm::vec2 windowPosition) const;

private:
    void TakeResolution();
};

}  // namespace Gameplay
