#pragma once
// How the ad mediation stand-in behaves, so testers can reach every path of
// the game's advertising: "ok", "no-fill" (nothing ever loads), "fail" (ads
// load but every show fails), "never-close" (the ad never offers its close
// button), "late-reward" and "very-late-reward" (the reward arrives 400 ms or
// 1500 ms after the close instead of before it).
#include <string_view>

namespace sdk {

enum class AdMode { Ok, NoFill, Fail, NeverClose, LateReward, VeryLateReward };

// Throws std::invalid_argument naming the text and the known modes.
AdMode ParseAdMode(std::string_view text);
std::string_view AdModeName(AdMode mode);

}  // namespace sdk
