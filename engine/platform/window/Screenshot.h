#pragma once
// The frame in the back buffer, written as a PNG (WritePng: never through a
// link, never half a file). Logs and returns false when it cannot be.
#include <string>

namespace engine::render {
class RenderSystem;
}

namespace engine::platform {

bool WriteScreenshot(render::RenderSystem& render, const std::string& path);

}  // namespace engine::platform
