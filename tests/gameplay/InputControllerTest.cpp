/*
 * Checks how finger drags become aim offsets, first on the input component alone and then on a
 * full stage seen through a camera. The first fixture records every start, move and end event in
 * lists, simulates drags through the UI system and reads the latest entries. Window positions have
 * y pointing down, while the component's screen positions have y pointing up, so signs turn over
 * on the way. The input lock is static and shared by all instances, so the fixture clears it after
 * each test.
 */
#include "StageFixture.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContentError.h"
#include "engine/render/Camera.h"

namespace gameplay_testing {
namespace {

class InputControllerTest : public ::testing::Test {
protected:
    InputControllerTest() {
        input = &scene.CreateObject("Input").AddComponent<InputController>();
        input->OnDragStartedEvent.Subscribe([this](glm::vec2 p) { started.push_back(p); });
        input->OnDragEvent.Subscribe([this](glm::vec3 v) { aims.push_back(v); });
        input->OnDragEndedEvent.Subscribe([this](glm::vec2 d) { ended.push_back(d); });
    }
    ~InputControllerTest() override { InputController::InputIsLock = false; }

    // One drag in window pixels (top left, y down) from the screen centre.
    glm::vec3 DragBy(glm::vec2 windowDelta) {
        const glm::vec2 centre = input->resolution * 0.5f;
        ui().Drag(centre, centre + windowDelta, 1);
        // NaN is near or equal to nothing, so a drag that raised no move event fails the number
        // checks instead of passing as a zero aim.
        return aims.empty() ? glm::vec3(NAN) : aims.back();
    }
    engine::ui::UiSystem& ui() { return engine.Get<engine::ui::UiSystem>(); }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    InputController* input = nullptr;
    std::vector<glm::vec2> started, ended;
    std::vector<glm::vec3> aims;
};

TEST_F(InputControllerTest, DragsMapToAimOffsetsThroughTheClampsAndCurves) {
    ASSERT_EQ(input->resolution, glm::vec2(540, 960));
    struct Case {
        const char* name;
        glm::vec2 windowDelta;
        glm::vec3 aim;
    };
    // Deltas are taken as fractions of the screen. Up by 96 of 960 pixels is 0.1 and gives 10 of
    // the full 40; 480 pixels is 0.5 and is held at 40. Sideways, 135 of 540 is 0.25 and gives 13,
    // half of the full 26.
    const Case cases[] = {
        {"half the height up: clamped at yOffset, full yMaxValue", {0, -480}, {0, 0, 40}},
        {"a tenth of the height up", {0, -96}, {0, 0, 10}},
        {"a tenth of the height down", {0, 96}, {0, 0, -10}},
        {"a quarter of the width right", {135, 0}, {13, 0, 0}},
        {"the whole way left: clamped at xOffset", {-540, 0}, {-26, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 aim = DragBy(c.windowDelta);
        EXPECT_NEAR(aim.x, c.aim.x, 1e-3f);
        EXPECT_FLOAT_EQ(aim.y, 0.0f);
        EXPECT_NEAR(aim.z, c.aim.z, 1e-3f);
    }
    EXPECT_EQ(started.back(), glm::vec2(0.5f, 0.5f));
    // The lists keep growing over the cases, so this is the last one: -540 / 540 is -1. The drag's
    // end reports the whole distance, without the clamp that limits the aim.
    EXPECT_NEAR(ended.back().x, -1.0f, 1e-6f);  // the release point less the start, in screens
}

TEST_F(InputControllerTest, WindowPositionsAreTakenFromTheBottomLeftWithYUp) {
    // The height is 960, so a window y of 900 lies 60 pixels above the bottom edge.
    EXPECT_EQ(input->FromWindow({10, 900}), glm::vec2(10, 60));
    ui().Drag({100, 900}, {100, 800}, 1);  // upward on the screen
    EXPECT_NEAR(started.back().y, 60.0f / 960.0f, 1e-6f);
    EXPECT_GT(aims.back().z, 0.0f);
}

TEST_F(InputControllerTest, TheSignOfNoMovementIsPlus) {
    // Curves that do not start at 0 show the sign of a drag that did not move.
    input->xCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    input->yCurve = engine::AnimationCurve::Linear(0, 0.25f, 1, 1);
    // Both curves are above 0 at the start, giving 13 and 10. A sign function that returned 0 for
    // no movement would wipe out both values.
    const glm::vec3 aim = DragBy({0, 0});
    EXPECT_FLOAT_EQ(aim.x, 0.5f * 26);
    EXPECT_FLOAT_EQ(aim.z, 0.25f * 40);
}

TEST_F(InputControllerTest, NothingIsRaisedWhileInputIsLocked) {
    // Set after the subscriptions were made, so empty lists show that the component held the
    // events back. The fixture's destructor clears the flag again.
    InputController::InputIsLock = true;
    DragBy({50, -50});
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(aims.empty());
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputControllerTest, AuthoredCurvesAreReadAsKeyLists) {
    engine::AssetLibrary library(std::filesystem::temp_directory_path());
    engine::FieldReader reader(library, "Curve");
    const auto curve = engine::FieldCodec<engine::AnimationCurve>::Read(
        engine::Json::parse(
            R"([{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 4}])"),
        reader);
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    // In turn: keys out of time order, a key without a time, an unknown field name, and a single
    // object where a list is expected. Each must raise an error instead of yielding a curve with
    // guessed values.
    for (const char* bad :
         {R"([{"time": 1, "value": 0}, {"time": 0, "value": 1}])", R"([{"value": 1}])",
          R"([{"time": 0, "value": 1, "slope": 2}])", R"({"time": 0})"})
        EXPECT_THROW(
            engine::FieldCodec<engine::AnimationCurve>::Read(engine::Json::parse(bad), reader),
            engine::ContentError)
            << bad;
}

// The play area is seen from behind the launcher, looking along +x.
class AimOnScreenTest : public StageTest {};

TEST_F(AimOnScreenTest, DraggingRightMovesTheAimRightOnScreenAndUpMovesItAway) {
    engine::GameObject& eye = Make(scene, "Camera", nullptr, {-6, 7, 0});
    eye.transform().SetEulerAngles({35, 90, 0});
    auto& camera = eye.AddComponent<engine::render::Camera>();
    Start();
    // The drag is held, not released, so the marker can be read while aiming. This straight-ahead
    // aim is the reference for the sideways one.
    AimAt({8, 0, 0}, false);
    const glm::vec3 ahead = marker->Position();
    const glm::vec3 onScreen = camera.WorldToScreenPoint(ahead);
    Release();
    Seconds(1.0f);

    Drag({8, 0}, false);
    Drag({8, -4}, false);  // the finger moves right: -z
    const glm::vec3 right = marker->Position();
    EXPECT_LT(right.z, ahead.z - 3.0f);
    // The two directions are checked separately: the world z has to fall while the screen x rises,
    // which ties the input's sign to what the player sees.
    EXPECT_GT(camera.WorldToScreenPoint(right).x, onScreen.x + 20.0f);
    Drag({12, -4}, false);  // and up: farther along +x, higher on screen
    EXPECT_GT(marker->Position().x, right.x + 3.0f);
    // Projected y counts down from the top, so a smaller value means higher on the screen.
    EXPECT_LT(camera.WorldToScreenPoint(marker->Position()).y, camera.WorldToScreenPoint(right).y);
}

}  // namespace
}  // namespace gameplay_testing
