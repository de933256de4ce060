#pragma once
// The integer a JSON value read from a data file holds, when it fits in T:
// written as a signed, an unsigned or a whole-number float (40.0) alike. None
// for other kinds, fractions and values out of T's range (an unsigned value
// past it must not wrap).
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

template <class T, class Json>
std::optional<T> WholeNumber(const Json& v) {
    using Limits = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
        const auto u = v.template get<uint64_t>();
        if (u <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.template get<int64_t>();
        if (i >= Limits::min() && i <= Limits::max()) return static_cast<T>(i);
    } else if (v.is_number_float()) {
        const double d = v.template get<double>();
        // The lowest value is -2^(bits-1), exact as a double; one past the highest is its negation.
        const double low = static_cast<double>(Limits::min());
        if (std::trunc(d) == d && d >= low && d < -low) return static_cast<T>(d);
    }
    return std::nullopt;
}

}  // namespace engine
