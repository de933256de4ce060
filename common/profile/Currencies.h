#pragma once
// The currency identifiers. Currencies are inventory entries like any item:
// a currency is an entry whose identifier is one of these.
#include <string_view>

namespace QuillonCommon::UserProfile {

struct Currencies {
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view KEYS = "keys";
    static constexpr std::string_view REWARD = "reward";
};

}  // namespace QuillonCommon::UserProfile
