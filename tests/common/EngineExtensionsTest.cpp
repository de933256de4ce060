/*
 * Exercises the helpers that wait for an animation, scroll to an item, switch an object through
 * its transform and reparent with a clean pose. The tests use a real engine and the scene "Ui",
 * both made afresh for each test by the fixture. Time passes only when a test calls Step, so waits
 * are counted in frames, and a result seen without a Step was delivered at once. The layout test
 * also drives the UI system and changes the screen size.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "common/EngineExtensions.h"
#include "engine/async/Async.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
namespace Extensions = QuillonCommon::Common::EngineExtensions;

namespace {

class EngineExtensionsTest : public ::testing::Test {
protected:
    // A state "show" that plays the clip "appear" of `length` seconds.
    Animator& WindowAnimator(float length) {
        Animator& a = scene.CreateObject("VictoryWindow").AddComponent<Animator>();
        AnimatorController c;
        // The state "show" and the clip "appear" have different names on purpose. PlayAwaitable
        // looks for a clip by the name it is given, so "show" can be played as a state but is not
        // found as a clip, while "appear" is found as both.
        c.states = {{"show", "appear"}, {"appear", ""}};
        c.clips = {
            {"appear", false, {{"", "localScale.x", AnimationCurve::Linear(0, 0, length, 1)}}}};
        a.SetController(std::move(c));
        return a;
    }

    Engine engine;
    // Declared after the engine because its initializer asks the engine for the scene.
    Scene& scene = engine.scenes().CreateScene("Ui");
};

// No Step comes between the call and the checks, so the failure must arrive synchronously. The
// state was still requested before the lookup failed, which is why the animator is in "show" and
// playing.
TEST_F(EngineExtensionsTest, AMissingClipFailsAtOnceAfterThePlayRequest) {
    Animator& animator = WindowAnimator(0.5f);
    std::string failure;
    bool completed = false;
    Extensions::PlayAwaitable(animator, "show")
        .Then([&] { completed = true; },
              [&](std::exception_ptr e) {
                  try {
                      std::rethrow_exception(e);
                  } catch (const std::runtime_error& error) {
                      failure = error.what();
                  }
              });

    EXPECT_EQ(failure, "Not found clip : show in animator : VictoryWindow");
    EXPECT_FALSE(completed);
    ASSERT_NE(animator.CurrentState(), nullptr);
    EXPECT_EQ(animator.CurrentState()->name, "show");
    EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(EngineExtensionsTest, TheWaitIsHowLongTheClipPlaysInWholeMilliseconds) {
    struct Case {
        float length, speed;
        int milliseconds;
    };
    // The wait is length divided by speed: 0.5 s at speed 2 gives 250 ms, and 0.4 s at speed 0.5
    // gives 800 ms. 333.7 ms is cut to 333, and speed 0 gives 1 ms instead of a wait without end.
    for (const Case& c : {Case{0.5f, 1.0f, 500}, Case{0.5f, 2.0f, 250}, Case{0.4f, 0.5f, 800},
                          Case{0.5f, 0.0f, 1}, Case{0.3337f, 1.0f, 333}}) {
        SCOPED_TRACE(testing::Message() << c.length << " s at speed " << c.speed);
        Animator& animator = WindowAnimator(c.length);
        animator.speed = c.speed;
        std::optional<int> doneAfter;
        int frames = 0;
        Extensions::PlayAwaitable(animator, "appear").Then([&] { doneAfter = frames; });
        EXPECT_EQ(animator.CurrentState()->name, "appear");
        // A frame is 1 ms, so the frame count equals the milliseconds waited. The limit of 5000
        // ends the loop if the wait never completes; doneAfter then stays empty and the comparison
        // fails.
        while (!doneAfter && frames < 5000) {
            ++frames;
            engine.Step(0.001f);
        }
        EXPECT_EQ(doneAfter, c.milliseconds);
    }
}

TEST_F(EngineExtensionsTest, FitIntoViewLaysOutFirstAndNegatesViewportPlusChild) {
    ui::UiSystem& uiSystem = engine.Get<ui::UiSystem>();
    ui::Canvas& canvas = ui::CreateCanvas(scene, "Canvas");
    ui::RectTransform& viewport = ui::CreateUiObject(canvas.rectTransform(), "Viewport");
    auto& scroll = viewport.gameObject().AddComponent<ui::ScrollRect>();
    ui::RectTransform& item = ui::CreateUiObject(viewport, "Item");
    item.SetAnchoredPosition({0, -300});
    uiSystem.Layout();
    EXPECT_EQ(Extensions::FitIntoView(scroll, item.transform()), glm::vec2(0, 300));

    // Anchored to the top of a viewport that covers the canvas: a taller
    // window moves it, but only once the UI is laid out again.
    viewport.SetAnchors({0, 0}, {1, 1});
    viewport.SetSizeDelta({0, 0});
    item.SetAnchors({0.5f, 1}, {0.5f, 1});
    item.SetAnchoredPosition({20, 0});
    scroll.viewport = &viewport;
    // No Layout call follows, so FitIntoView has to do it. In a viewport 1200 high the top edge is
    // 600 above the centre; the item sits there, 20 to the right, and negating (20, 600) gives
    // (-20, -600).
    uiSystem.SetScreenSize({540, 1200});
    EXPECT_EQ(Extensions::FitIntoView(scroll, item.transform()), glm::vec2(-20, -600));
}

TEST_F(EngineExtensionsTest, SetActiveSwitchesTheOwningObject) {
    GameObject& panel = scene.CreateObject("Panel");
    for (bool active : {false, true, false}) {
        Extensions::SetActive(panel.transform(), active);
        EXPECT_EQ(panel.ActiveSelf(), active);
    }
}

TEST_F(EngineExtensionsTest, SetParentWithResetPositionLeavesAnIdentityLocalPose) {
    // The slot's pose is far from identity, so keeping the icon's world pose while reparenting
    // would leave a local offset, rotation and scale for the checks to catch.
    GameObject& slot = scene.CreateObject("Slot");
    slot.transform().SetPosition({5, 6, 7});
    slot.transform().SetLocalEulerAngles({0, 45, 0});
    slot.transform().SetLocalScale({2, 2, 2});
    GameObject& icon = scene.CreateObject("Icon");
    icon.transform().SetPosition({1, 2, 3});
    icon.transform().SetLocalEulerAngles({10, 20, 30});
    icon.transform().SetLocalScale({3, 1, 3});

    Extensions::SetParentWithResetPosition(icon.transform(), &slot.transform());

    EXPECT_EQ(icon.transform().Parent(), &slot.transform());
    EXPECT_EQ(icon.transform().LocalPosition(), glm::vec3(0.0f));
    // glm's constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(icon.transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(icon.transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(icon.transform().Position(), glm::vec3(5, 6, 7));
}

}  // namespace
