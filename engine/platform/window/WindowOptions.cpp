/*
 * Parses a window size by cutting the text at its first x and reading both halves strictly.
 */
#include "engine/platform/window/WindowOptions.h"

#include <charconv>

namespace engine::platform {
namespace {

std::optional<int> ParseSide(std::string_view s) {
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Parsing stops at the first character that is not a digit, so the check of `end` refuses
    // "960px", and also the "960x2" left over from "540x960x2".
    if (error != std::errc() || end != s.data() + s.size() || s.empty() || s[0] == '+' ||
        value < 1 || value > kMaxWindowSide)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseSide(text.substr(0, x));
    const auto h = ParseSide(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

}  // namespace engine::platform
