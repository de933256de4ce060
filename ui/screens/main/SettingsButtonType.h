#pragma once
// What a settings button stands for; the number is what scene files store.
#include <cstdint>

namespace UI::MainScreen {

enum class SettingsButtonType : int32_t { GDPR = 0, Vibro = 1, Sound = 2, Restore = 3 };

}  // namespace UI::MainScreen
