// Every authored stage carries the aim guide, drawn where the Game scene's
// camera looks whatever the debug spheres' state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Layers.h"
#include "gameplay/throwing/AimGuide.h"
#include "tests/app/GameFixture.h"

using namespace game_testing;

namespace {

std::vector<std::string> AuthoredStages() {
    std::vector<std::string> stages;
    for (const auto& entry :
         std::filesystem::directory_iterator(app::GameAssets::DefaultRoot() / "Stages"))
        if (entry.path().extension() == ".json")
            stages.push_back("Stages/" + entry.path().stem().string());
    std::sort(stages.begin(), stages.end());
    return stages;
}

class AimGuideSceneTest : public GameFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(AimGuideSceneTest, TheStagesGuideShowsWhileTheFingerAimsOnALayerTheCameraDraws) {
    Play(GetParam());
    const auto guides = CurrentStage().gameObject().GetComponentsInChildren<Gameplay::AimGuide>();
    ASSERT_EQ(guides.size(), 1u);
    const Gameplay::AimGuide& guide = *guides.front();
    EXPECT_EQ(guide.ballController.Get(), &Launcher());
    engine::render::Camera* camera = engine::render::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(guide.Shown());

    // Straight ahead, a third of the way up the screen.
    Hold(kThumb + glm::vec2(0.0f, 0.12f));
    ASSERT_TRUE(guide.Shown());
    const auto dots = guide.ShownDots();
    EXPECT_GE(dots.size(), 5u);
    for (bool spheres : {false, true}) {
        SCOPED_TRACE(spheres);
        // The debug spheres' switch takes their layer in and out of view; the guide stays.
        const uint32_t bit = Gameplay::Layers::Bit(Gameplay::Layers::AimSpheres);
        camera->cullingMask = spheres ? camera->cullingMask | bit : camera->cullingMask & ~bit;
        for (const engine::Transform* part : dots)
            EXPECT_TRUE(camera->SeesLayer(part->gameObject().Layer()));
        for (const engine::Transform* part : guide.ShownRings())
            EXPECT_TRUE(camera->SeesLayer(part->gameObject().Layer()));
    }
    Release(kThumb + glm::vec2(0.0f, 0.12f));
    EXPECT_FALSE(guide.Shown());
}

// Dragging back to where the finger went down brings the aim close enough
// to the ball that letting go throws nothing, and the guide says so first.
TEST_P(AimGuideSceneTest, DraggingBackToTheStartGreysTheGuideAndReleasingThrowsNothing) {
    Play(GetParam());
    const Gameplay::AimGuide& guide =
        *CurrentStage().gameObject().GetComponentsInChildren<Gameplay::AimGuide>().front();
    const Gameplay::Ball* ball = Launcher().ActiveBall();
    ASSERT_NE(ball, nullptr);
    const glm::vec3 spawn = ball->transform().Position();

    Hold(kThumb + glm::vec2(0.0f, 0.12f));
    ASSERT_TRUE(guide.Shown());
    EXPECT_FALSE(guide.Cancelled());
    MoveTo(kThumb);
    EXPECT_TRUE(guide.Shown());
    EXPECT_TRUE(guide.Cancelled());
    Release(kThumb);
    Seconds(1.0f);

    EXPECT_EQ(Launcher().ActiveBall(), ball);
    EXPECT_FALSE(Launcher().ReloadPending());
    EXPECT_TRUE(Launcher().InputEnabled());
    EXPECT_LT(glm::distance(ball->transform().Position(), spawn), 1e-3f);
}

// The contrast ratio of two colours as a reader sees them (1 to 21).
float Contrast(const glm::vec4& a, const glm::vec4& b) {
    auto luminance = [](const glm::vec4& c) {
        auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// Every dot and ring shows a colour that stands out from the table's felt,
// aimed or greyed.
TEST_P(AimGuideSceneTest, TheGuideStandsOutFromTheTablesColourAimedOrGreyed) {
    Play(GetParam());
    const Gameplay::AimGuide& guide =
        *CurrentStage().gameObject().GetComponentsInChildren<Gameplay::AimGuide>().front();
    const engine::Transform* table = CurrentStage().transform().Find("Table");
    ASSERT_NE(table, nullptr);
    const glm::vec4 felt =
        table->gameObject().GetComponent<engine::render::MeshRenderer>()->sharedMaterial()->color();
    Hold(kThumb + glm::vec2(0.0f, 0.12f));
    for (bool greyed : {false, true}) {
        SCOPED_TRACE(greyed ? "greyed" : "aimed");
        if (greyed) MoveTo(kThumb);
        ASSERT_EQ(guide.Cancelled(), greyed);
        std::vector<const engine::Transform*> parts = guide.ShownDots();
        for (const engine::Transform* ring : guide.ShownRings()) parts.push_back(ring);
        ASSERT_FALSE(parts.empty());
        for (const engine::Transform* part : parts) {
            float best = 0.0f;
            for (const auto* r :
                 part->gameObject().GetComponentsInChildren<engine::render::MeshRenderer>())
                best = std::max(best, Contrast(r->sharedMaterial()->color(), felt));
            EXPECT_GE(best, 3.0f);
        }
    }
    Release(kThumb);
}

INSTANTIATE_TEST_SUITE_P(AuthoredStages, AimGuideSceneTest, ::testing::ValuesIn(AuthoredStages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return std::filesystem::path(info.param).filename().string();
                         });

}  // namespace
