#pragma once
// Writing an Image as a PNG file (screenshots).
#include <string>

#include "engine/render/Image.h"

namespace engine::render {

// Writes through a temporary file and a rename, so a failed write never
// leaves half a picture at `path`. Logs and returns false on failure.
bool WritePng(const Image& image, const std::string& path);

}  // namespace engine::render
