#pragma once
// Banner sizes and positions under the names the mediation SDK uses, matched
// exactly (upper case), and the strip a loaded banner occupies.
#include <string_view>

#include <glm/glm.hpp>

namespace sdk {

enum class BannerSize { Banner, Large, Smart, Rectangle };
enum class BannerPosition { Top, Bottom };

// Throw std::invalid_argument naming the text.
BannerSize ParseBannerSize(std::string_view name);
BannerPosition ParseBannerPosition(std::string_view name);

// In reference pixels of a 540-wide canvas; a smart banner spans the width (x = 0).
glm::vec2 BannerPixels(BannerSize size);

}  // namespace sdk
