#pragma once
// Text constants the common library reserves for itself.
#include <string_view>

namespace QuillonCommon {

struct StringConstants {
    // A preferences key kept free for the library; nothing reads or writes it yet.
    static constexpr std::string_view PLAYER_PREFS_DATA_KEY = "player_prefs_data";
};

}  // namespace QuillonCommon
