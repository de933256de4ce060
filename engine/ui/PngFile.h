#pragma once
// Reads PNG pictures (the project's own sprite files) into RGBA images.
// A missing or damaged file is logged and gives an empty result.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace engine::ui {

std::optional<render::Image> LoadPng(const std::string& path);
std::optional<render::Image> LoadPngFromMemory(std::span<const uint8_t> bytes);

}  // namespace engine::ui
