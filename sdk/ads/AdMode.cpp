/*
 * Translates between ad modes and their text names through one table, kModes. Parsing scans it for
 * an exact, case-sensitive match, while naming indexes it by the enum value, so a new mode needs
 * an entry at its own enum position.
 */
#include "sdk/ads/AdMode.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace sdk {
namespace {

constexpr std::pair<AdMode, std::string_view> kModes[] = {
    {AdMode::Ok, "ok"},
    {AdMode::NoFill, "no-fill"},
    {AdMode::Fail, "fail"},
    {AdMode::NeverClose, "never-close"},
    {AdMode::LateReward, "late-reward"},
    {AdMode::VeryLateReward, "very-late-reward"},
};

}  // namespace

AdMode ParseAdMode(std::string_view text) {
    for (const auto& [mode, name] : kModes)
        if (name == text) return mode;
    std::string known;
    // The bar is added only once known holds text, so the list reads ok|no-fill|fail and so on.
    for (const auto& entry : kModes)
        known += (known.empty() ? "" : "|") + std::string(entry.second);
    throw std::invalid_argument("unknown ads mode \"" + std::string(text) + "\" (" + known + ")");
}

std::string_view AdModeName(AdMode mode) {
    // kModes lists the modes in the enum's order.
    return kModes[static_cast<size_t>(mode)].second;
}

}  // namespace sdk
