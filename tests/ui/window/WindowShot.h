#pragma once
// Runs an engine's scenes in a real window for a few frames and reads the
// last one back, for the screenshot tests of the windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <unistd.h>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/window/WindowedLoop.h"

namespace uitest {

struct WindowShot {
    glm::ivec2 size{0};
    std::vector<unsigned char> pixels;  // RGBA rows, top first

    // The colour at window pixel `p` (clamped into the picture), 0 to 1.
    glm::vec3 Pixel(glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, size.x - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, size.y - 1);
        const unsigned char* c = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
        return glm::vec3(c[0], c[1], c[2]) / 255.0f;
    }
};

// The third frame of `engine` in a `size` window; empty pixels (and a test
// failure) when the window or the picture fails. The run unloads the scenes.
inline WindowShot TakeWindowShot(engine::Engine& engine, glm::ivec2 size, const std::string& tag) {
    engine::platform::WindowOptions options;
    options.size = size;
    options.frames = 3;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.vsync = false;
    options.screenshotPath = (std::filesystem::temp_directory_path() /
                              ("cuptoss-" + tag + "-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    WindowShot shot;
    const auto result = engine::platform::RunWindowed(engine, options);
    EXPECT_EQ(result, engine::platform::WindowedResult::Done);
    if (result != engine::platform::WindowedResult::Done) return shot;
    int channels = 0;
    unsigned char* data =
        stbi_load(options.screenshotPath.c_str(), &shot.size.x, &shot.size.y, &channels, 4);
    std::filesystem::remove(options.screenshotPath);
    EXPECT_NE(data, nullptr);
    if (!data) return shot;
    shot.pixels.assign(data, data + static_cast<size_t>(shot.size.x) * shot.size.y * 4);
    stbi_image_free(data);
    EXPECT_EQ(shot.size, size);
    return shot;
}

}  // namespace uitest
