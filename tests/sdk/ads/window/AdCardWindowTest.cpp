// The ad card as a person sees it: drawn in a real window (scripts/test runs
// this under Xvfb, where Mesa draws in software).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <stb/stb_image.h>

#include "engine/core/Engine.h"
#include "engine/platform/window/WindowedLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdMediation.h"
#include "tests/support/TempFolder.h"

namespace {

// Hands the UI's draw list to the renderer, as the game's presenter does.
class UiToRenderer final : public engine::System {
public:
    static constexpr int kOrder = 900;
    explicit UiToRenderer(engine::Engine& engine) : engine_(engine) {}
    void Render() override {
        engine_.Get<engine::render::RenderSystem>().SubmitUi(
            engine_.Get<engine::ui::UiSystem>().DrawList());
    }

private:
    engine::Engine& engine_;
};

// Keeps a screenshot as tightly packed RGBA bytes, row after row with no gaps. At checks neither
// coordinate, so callers must stay inside the picture.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    glm::vec3 At(int x, int y) const {
        // In a picture 540 wide, pixel (270, 480) starts at byte (480 * 540 + 270) * 4 = 1037880.
        // The fourth byte, alpha, is left out of the result.
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Shot Load(const std::filesystem::path& path) {
    Shot shot;
    int n = 0;
    // Asking for 4 channels makes stb expand any other layout, so the stride of 4 in At holds; n
    // receives the file's own channel count and is not used.
    unsigned char* data = stbi_load(path.string().c_str(), &shot.width, &shot.height, &n, 4);
    // A picture that fails to load leaves the size at 0 by 0, which stops the test at the width
    // assertion before At can index an empty vector.
    if (!data) return shot;
    shot.pixels.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    return shot;
}

TEST(AdCardWindowTest, TheCardCoversTheGameAndShowsItsCloseButtonOnlyWhenOffered) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
    testing_support::TempFolder folder;
    // At 1/60 s a frame, 6 frames make 0.1 s, well inside the 0.5 s ad, and 45 make 0.75 s, past
    // its end, when the close button must be there.
    const struct {
        int frames;
        bool closeShown;
    } cases[] = {{6, false}, {45, true}};
    for (const auto& c : cases) {
        engine::Engine engine;
        engine::Scene& scene = engine.scenes().CreateScene("Game");
        engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        auto& camera = cameraObject.AddComponent<engine::render::Camera>();
        camera.clearFlags = engine::render::CameraClearFlags::SolidColor;
        camera.backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};  // the game: bright green
        // The returned system is not needed here; asking for it is what puts the bridge to the
        // renderer into the engine.
        engine.Get<UiToRenderer>();
        auto& ui = engine.Get<engine::ui::UiSystem>();

        sdk::AdMediation ads(engine, {.loadSeconds = 0.1f, .adSeconds = 0.5f});
        ads.Init("1a2b3c4d", {"rewardedvideo"});
        // Ten frames of 0.02 s make 0.2 s, longer than the 0.1 s load, so the ad has had time to
        // load before it is shown.
        engine.StepFrames(10, 0.02f);
        ads.ShowRewardedVideo();

        engine::platform::WindowOptions options;
        options.frames = c.frames;
        options.fixedDeltaTime = 1.0f / 60.0f;
        options.vsync = false;
        options.screenshotPath =
            (folder.path() / ("card-" + std::to_string(c.frames) + ".png")).string();
        options.onScreenSize = [&ui](glm::ivec2 size) { ui.SetScreenSize(size); };
        ASSERT_EQ(engine::platform::RunWindowed(engine, options),
                  engine::platform::WindowedResult::Done);
        const Shot shot = Load(options.screenshotPath);
        // The probe points further down are fixed pixels that make sense only at this size: (270,
        // 480) is the centre, and the button's face is probed at (446, 30).
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);

        // The thresholds keep the colours apart: the game's pure green sums to 1.0 and is not
        // dark, its red of 0 is neither orange nor light, and orange's low blue cannot pass as
        // light.
        const auto dark = [](glm::vec3 p) { return p.r + p.g + p.b < 0.6f; };
        const auto orange = [](glm::vec3 p) { return p.r > 0.85f && p.g > 0.4f && p.b < 0.3f; };
        const auto light = [](glm::vec3 p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; };
        // No green anywhere along the edges: the game is covered.
        for (int x = 0; x < shot.width; x += 20)
            for (int y : {2, shot.height - 3}) EXPECT_TRUE(dark(shot.At(x, y))) << x << ", " << y;
        EXPECT_TRUE(orange(shot.At(270, 480)));
        // The close button's face, clear of its mark.
        EXPECT_EQ(light(shot.At(540 - 24 - 70, 24 + 6)), c.closeShown) << c.frames;
    }
}

}  // namespace
