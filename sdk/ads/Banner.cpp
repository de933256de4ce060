/*
 * Turns the text names of banner sizes and positions into enum values and gives each size its
 * dimensions. An unknown name throws and lists the accepted ones instead of falling back to a
 * default.
 */
#include "sdk/ads/Banner.h"

#include <stdexcept>
#include <string>

namespace sdk {

BannerSize ParseBannerSize(std::string_view name) {
    if (name == "BANNER") return BannerSize::Banner;
    if (name == "LARGE") return BannerSize::Large;
    if (name == "SMART") return BannerSize::Smart;
    if (name == "RECTANGLE") return BannerSize::Rectangle;
    throw std::invalid_argument("unknown banner size \"" + std::string(name) +
                                "\" (BANNER, LARGE, SMART, RECTANGLE)");
}

BannerPosition ParseBannerPosition(std::string_view name) {
    if (name == "TOP") return BannerPosition::Top;
    if (name == "BOTTOM") return BannerPosition::Bottom;
    throw std::invalid_argument("unknown banner position \"" + std::string(name) +
                                "\" (TOP, BOTTOM)");
}

glm::vec2 BannerPixels(BannerSize size) {
    switch (size) {
        case BannerSize::Large:
            return {320.0f, 90.0f};
        case BannerSize::Smart:
            // The zero width is a marker, not a size: BannerView tests for it and stretches the
            // strip instead.
            return {0.0f, 50.0f};
        case BannerSize::Rectangle:
            return {300.0f, 250.0f};
        // Leaves the switch for the shared return below, which gives 320 by 50.
        case BannerSize::Banner:
            break;
    }
    return {320.0f, 50.0f};
}

}  // namespace sdk
