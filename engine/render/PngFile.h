#pragma once
// Writing an Image as a PNG file (screenshots).
#include <string>

#include "engine/render/Image.h"

namespace engine::render {

// Why `path` cannot take a new picture (something there that is not a plain
// file: a folder, a device, a link), or empty when it can.
std::string PngTargetProblem(const std::string& path);

// Writes through AtomicFile (a new temporary beside the target, then a
// rename), so a failed write never leaves half a picture at `path` and a
// planted link is never followed. Logs and returns false on failure.
bool WritePng(const Image& image, const std::string& path);

}  // namespace engine::render
