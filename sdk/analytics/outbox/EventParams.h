#pragma once
// An analytics event's parameters as the stand-in SDKs take them: named
// numbers, booleans and texts, in the order the caller gave them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

using ParamValue = std::variant<bool, int32_t, int64_t, float, double, std::string>;

struct EventParam {
    std::string name;
    ParamValue value;
    bool operator==(const EventParam&) const = default;
};

using EventParams = std::vector<EventParam>;

}  // namespace sdk
