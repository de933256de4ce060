#pragma once
// The press animation of every styled button: it sinks a little while held
// and springs back on release. A button that cannot be used does not move.
#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace UI::Style {

class ButtonPress : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    float pressedScale = 0.92f;
    float pressTime = 0.06f;    // seconds to sink
    float releaseTime = 0.12f;  // seconds to come back

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnDisable() override;

    static void Fields(engine::FieldSet<ButtonPress>& f) {
        f.Add("pressedScale", &ButtonPress::pressedScale)
            .Add("pressTime", &ButtonPress::pressTime, engine::kNonNegative)
            .Add("releaseTime", &ButtonPress::releaseTime, engine::kNonNegative);
    }

private:
    void ScaleTo(float scale, float seconds);
};

}  // namespace UI::Style
