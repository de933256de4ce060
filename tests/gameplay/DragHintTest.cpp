/*
 * Runs the drag hint on a full stage, from its first frame to the drag that hides it for good. The
 * fixture adds a tagged main camera, a canvas holding the hint, and one cup. The test then calls
 * Start and samples the hint at set fractions of its cycle, comparing its position with the ball's
 * projected screen point and its alpha with earlier samples. The hint is given the stage's own
 * input, so a simulated drag reaches it.
 */
#include "StageFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/DragHint.h"

namespace gameplay_testing {
namespace {

class DragHintTest : public StageTest {
protected:
    DragHintTest() {
        engine::GameObject& camera = Make(scene, "Main Camera", nullptr, {-6, 7, 0});
        camera.SetTag("MainCamera");
        camera.transform().SetLocalEulerAngles({35, 90, 0});
        camera.AddComponent<engine::render::Camera>();
        engine::ui::RectTransform& hud = engine::ui::CreateUiObject(scene, "Hud");
        hud.gameObject().AddComponent<engine::ui::Canvas>();
        rect = &engine::ui::CreateUiObject(hud, "Hint");
        rect->gameObject().SetActive(false);  // as loaded: fields set before it wakes
        image = &rect->gameObject().AddComponent<engine::ui::Image>();
        hint = &rect->gameObject().AddComponent<DragHint>();
        hint->input = input;
        rect->gameObject().SetActive(true);
        AddCup({8, 0, 0});
    }
    glm::vec2 At() const { return rect->AnchoredPosition(); }
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::Image* image = nullptr;
    DragHint* hint = nullptr;
};

TEST_F(DragHintTest, TheFingerSlidesUpFromTheBallAndFadesAgainAndAgainUntilTheFirstDrag) {
    Start();
    ASSERT_TRUE(rect->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(image->sprite) << "a finger drawn in code";
    EXPECT_FALSE(image->raycastTarget) << "drags pass through to the input";

    const engine::render::Camera& camera = *engine::render::Camera::Main(engine);
    const glm::vec3 ball =
        camera.WorldToScreenPoint(launcherComponent->ActiveBall()->transform().Position());
    Seconds(0.04f);
    const glm::vec2 early = At();
    EXPECT_NEAR(early.x, ball.x, 0.5f) << "over the ball";
    // Projected y counts down from the top of the 960-pixel screen while the anchored y counts up
    // from the bottom, hence the subtraction. The slack of a tenth of the rise allows for the 0.04
    // seconds already slid.
    EXPECT_NEAR(early.y, 960.0f - ball.y, hint->rise * 0.1f);
    const float earlyAlpha = image->color.a;
    Seconds(hint->cycle * 0.4f);
    EXPECT_GT(At().y, early.y + hint->rise * 0.3f) << "it slides up";
    EXPECT_GT(image->color.a, earlyAlpha) << "it fades in";
    Seconds(hint->cycle * 0.5f);
    EXPECT_LT(image->color.a, 0.3f) << "and out at the end of the slide";
    // The waits add up to about 0.4, 0.9 and now 1.1 cycles, so this one crosses into the second
    // cycle.
    Seconds(hint->cycle * 0.2f);
    EXPECT_LT(At().y, early.y + hint->rise * 0.3f) << "then starts again at the ball";

    Drag({4, 0}, false);
    EXPECT_FALSE(rect->gameObject().ActiveInHierarchy()) << "the first drag hides it";
    Release();
    Seconds(3.0f);
    Drag({4, 1});
    Seconds(hint->cycle);
    EXPECT_FALSE(rect->gameObject().ActiveInHierarchy()) << "for good";
}

}  // namespace
}  // namespace gameplay_testing
