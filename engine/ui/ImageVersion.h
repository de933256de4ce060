#pragma once
// Version stamps for the pictures the UI makes. Every stamp is new for the
// whole run, so a renderer that caches textures by (address, version) never
// mistakes a new picture for a freed one that lived at the same address.
#include <cstdint>

#include "engine/render/Image.h"

namespace engine::ui {

uint64_t NewImageVersion();
inline void MarkChanged(render::Image& image) {
    image.version = NewImageVersion();
}

}  // namespace engine::ui
