/*
 * Reads the back buffer into an image and writes that out; a failed read skips the file write.
 */
#include "engine/platform/window/Screenshot.h"

#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"

namespace engine::platform {

bool WriteScreenshot(render::RenderSystem& render, const std::string& path) {
    render::Image picture;
    return render.backend().ReadPixels(picture) && render::WritePng(picture, path);
}

}  // namespace engine::platform
