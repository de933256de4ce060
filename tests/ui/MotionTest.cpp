/*
 * Measures two UI animations, a scale bounce and an opacity fade, by stepping the engine in fixed
 * sixtieths of a second and reading the scale or alpha between steps. Durations are checked by
 * counting frames, with a few frames of tolerance for where an animation starts and ends. Each
 * test adds the animator to a fresh object under the fixture's canvas and starts it with Bounce or
 * Show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WindowFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/motion/ScreenAlphaAnimator.h"
#include "ui/motion/UIBouncer.h"

namespace uitest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MotionTest : public WindowFixture {
protected:
    engine::GameObject& NewObject(const char* name) {
        return engine::ui::CreateUiObject(canvas.rectTransform(), name).gameObject();
    }
    float Scale(const engine::GameObject& o) const { return o.transform().LocalScale().x; }
};

TEST_F(MotionTest, ABounceGoesOutToTheEndScaleAndBackOverTwoDurations) {
    engine::GameObject& o = NewObject("Coin");
    auto& bouncer = o.AddComponent<UI::Motion::UIBouncer>();
    bouncer.Bounce();
    float highest = 1.0f;
    int framesToTop = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        engine.Step(kFrame);
        // Remembers the last frame on which the scale still grew; the small margin keeps float
        // noise from counting as growth. A peak at 0.2 seconds is frame 12, and the way back ends
        // around frame 24, inside the 30 stepped.
        if (Scale(o) > highest + 1e-6f) {
            highest = Scale(o);
            framesToTop = frame;
        }
    }
    EXPECT_FLOAT_EQ(highest, 1.2f);
    EXPECT_NEAR(framesToTop * kFrame, 0.2f, 2 * kFrame);
    EXPECT_FLOAT_EQ(Scale(o), 1.0f);
}

TEST_F(MotionTest, ABounceDuringABounceRestartsFromTheScaleReached) {
    engine::GameObject& o = NewObject("Coin");
    auto& bouncer = o.AddComponent<UI::Motion::UIBouncer>();
    // Slower than the default, so that 15 frames are half of the way up and the scale is near 1.1
    // when the second bounce begins.
    bouncer.bounceAnimationInfo.duration = 0.5f;
    bouncer.Bounce();
    engine.StepFrames(15, kFrame);
    const float reached = Scale(o);
    ASSERT_GT(reached, 1.05f);
    ASSERT_LT(reached, 1.15f);
    bouncer.Bounce();
    engine.Step(kFrame);
    // Onward from where it was, not from the start scale, and up to the end scale again.
    EXPECT_GE(Scale(o), reached);
    EXPECT_LT(Scale(o), reached + 0.02f);
    // With the step above this makes 30 frames, the full half second: the restarted bounce takes
    // its whole duration even for the shorter way.
    engine.StepFrames(29, kFrame);
    EXPECT_NEAR(Scale(o), 1.2f, 0.01f);
    engine.StepFrames(40, kFrame);
    EXPECT_FLOAT_EQ(Scale(o), 1.0f);
}

class ScreenFadeTest : public MotionTest {
protected:
    ScreenFadeTest() {
        // An opacity that is neither hidden nor full, so a test can tell whether the fade touched
        // it.
        group.alpha = 0.3f;
        fade.enableAnimatedAppearence = true;
    }
    engine::GameObject& screen = NewObject("Screen");
    // Added before the animator, which does not pick up a group that arrives after its first Show.
    engine::ui::CanvasGroup& group = screen.AddComponent<engine::ui::CanvasGroup>();
    UI::Motion::ScreenAlphaAnimator& fade = screen.AddComponent<UI::Motion::ScreenAlphaAnimator>();
};

TEST_F(ScreenFadeTest, TheFadeReachesFullOpacityAQuarterSecondAfterShow) {
    fade.Show();
    EXPECT_EQ(group.alpha, 0.0f);
    int frames = 0;
    float last = 0.0f;
    // The frame limit ends the loop if the fade never reaches full opacity.
    while (group.alpha < 1.0f && frames < 100) {
        engine.Step(kFrame);
        ++frames;
        EXPECT_GE(group.alpha, last);  // climbing
        last = group.alpha;
    }
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_NEAR(frames * kFrame, 0.25f, 2.5f * kFrame);
    engine.StepFrames(5, kFrame);
    EXPECT_EQ(group.alpha, 1.0f);  // and stays there
}

TEST_F(ScreenFadeTest, TheFadeRunsOnRealTimeWhileGameTimeIsFrozen) {
    engine.time().SetTimeScale(0.0f);
    fade.Show();
    // Twenty frames are a third of a second, longer than the quarter-second fade.
    engine.StepFrames(20, kFrame);
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(ScreenFadeTest, ShowWithoutAnimatedAppearanceLeavesTheOpacity) {
    fade.enableAnimatedAppearence = false;
    fade.Show();
    engine.StepFrames(20, kFrame);
    EXPECT_EQ(group.alpha, 0.3f);
}

TEST_F(ScreenFadeTest, HideStopsTheFadeWhereItIs) {
    fade.Show();
    // Six of about fifteen frames, so the fade is caught partway.
    engine.StepFrames(6, kFrame);
    const float reached = group.alpha;
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    fade.Hide();
    engine.StepFrames(30, kFrame);
    EXPECT_EQ(group.alpha, reached);
}

TEST_F(ScreenFadeTest, AnAppearTimeOfZeroShowsAtOnceInsteadOfNeverEnding) {
    for (const float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        fade.appearTime = time;
        // Set again for each time, because the case before it left the opacity at 1.
        group.alpha = 0.3f;
        fade.Show();
        engine.StepFrames(3, kFrame);
        EXPECT_EQ(group.alpha, 1.0f);
    }
}

TEST_F(MotionTest, AFadeWithoutACanvasGroupDoesNothing) {
    engine::GameObject& o = NewObject("Bare");
    auto& fade = o.AddComponent<UI::Motion::ScreenAlphaAnimator>();
    fade.enableAnimatedAppearence = true;
    // The search for a group happens here and finds none, and that result is kept.
    fade.Show();
    engine.StepFrames(20, kFrame);
    o.AddComponent<engine::ui::CanvasGroup>().alpha = 0.5f;  // not looked for again
    fade.Show();
    engine.StepFrames(20, kFrame);
    EXPECT_EQ(o.GetComponent<engine::ui::CanvasGroup>()->alpha, 0.5f);
}

}  // namespace
}  // namespace uitest
