#pragma once
// Fades a whole screen in through the CanvasGroup on its own object: the
// opacity climbs linearly from 0 to 1 over appearTime seconds of real time,
// so a screen shown while game time is frozen still appears.
#include "engine/assets/FieldSet.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace UI::Motion {

class ScreenAlphaAnimator : public engine::Component {
public:
    bool enableAnimatedAppearence = false;
    float appearTime = 0.25f;  // seconds

    void Awake() override;
    // Starts a fade-in when enableAnimatedAppearence is set; a fade already
    // running goes on beside it.
    void Show();
    // Stops every running fade, leaving the opacity where it is.
    void Hide();

    static void Fields(engine::FieldSet<ScreenAlphaAnimator>& f) {
        f.Add("enableAnimatedAppearence", &ScreenAlphaAnimator::enableAnimatedAppearence)
            .Add("appearTime", &ScreenAlphaAnimator::appearTime);
    }

private:
    engine::Task<void> FadeIn();

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace UI::Motion
