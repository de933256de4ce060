/*
 * Converts JSON values to plain C++ types, checking before converting. A wrong JSON kind or shape
 * goes to reader.Expected and a number that does not fit goes to reader.Fail; the code after these
 * calls relies on them not returning. Vectors read their elements through the float codec, so they
 * share its checks.
 */
#include "engine/assets/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/FieldSet.h"

namespace engine {
namespace {

template <int N>
glm::vec<N, float> ReadVector(const Json& value, FieldReader& reader, std::string_view shape) {
    if (!value.is_array() || value.size() != N) reader.Expected(shape, value);
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        auto at = reader.Element(static_cast<size_t>(i));
        out[i] = FieldCodec<float>::Read(value[static_cast<size_t>(i)], reader);
    }
    return out;
}

// Gives -1 for a character that is not a hex digit, which the colour reader tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldCodec<bool>::Read(const Json& value, FieldReader& reader) {
    if (!value.is_boolean()) reader.Expected("true or false", value);
    return value.get<bool>();
}

int FieldCodec<int>::Read(const Json& value, FieldReader& reader) {
    if (!value.is_number_integer()) reader.Expected("a whole number", value);
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned values are compared as unsigned, because a huge one would wrap when read as
    // int64_t: 18446744073709551615 would turn into -1 and pass.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(hi)
                                   : value.get<int64_t>() < lo || value.get<int64_t>() > hi)
        reader.Fail(value.dump() + " is out of range for a 32-bit integer");
    return static_cast<int>(value.get<int64_t>());
}

uint32_t FieldCodec<uint32_t>::Read(const Json& value, FieldReader& reader) {
    if (!value.is_number_integer()) reader.Expected("a whole number", value);
    // The parser stores whole numbers without a minus sign as unsigned, so a signed one here is
    // negative, such as -1, and is refused.
    if (!value.is_number_unsigned() || value.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
        reader.Fail(value.dump() + " is out of range for a 32-bit mask (0 to 4294967295)");
    return static_cast<uint32_t>(value.get<uint64_t>());
}

float FieldCodec<float>::Read(const Json& value, FieldReader& reader) {
    if (!value.is_number()) reader.Expected("a number", value);
    const double d = value.get<double>();
    // Written as a negated <= so that NaN fails too. 1e39 fits a double but not a float, and is
    // refused rather than converted.
    if (!(std::abs(d) <= std::numeric_limits<float>::max()))
        reader.Fail(value.dump() + " is out of range for a float");
    return static_cast<float>(d);
}

void CheckRange(double number, const ValueRange& range, const Json& value, FieldReader& reader) {
    // Both ends belong to the range, and NaN fails both comparisons, so it is rejected.
    if (number >= range.min && number <= range.max) return;
    if (range.min == kNonNegative.min && range.max == kNonNegative.max)
        reader.Fail(value.dump() + " is below 0; it must be 0 or more");
    reader.Fail(
        fmt::format("{} is outside its range, {} to {}", value.dump(), range.min, range.max));
}

std::string FieldCodec<std::string>::Read(const Json& value, FieldReader& reader) {
    if (!value.is_string()) reader.Expected("a string", value);
    return value.get<std::string>();
}

glm::vec2 FieldCodec<glm::vec2>::Read(const Json& value, FieldReader& reader) {
    return ReadVector<2>(value, reader, "[x, y]");
}

glm::vec3 FieldCodec<glm::vec3>::Read(const Json& value, FieldReader& reader) {
    return ReadVector<3>(value, reader, "[x, y, z]");
}

glm::vec4 FieldCodec<glm::vec4>::Read(const Json& value, FieldReader& reader) {
    constexpr std::string_view shape = "[x, y, z, w] or a colour \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (!value.is_string()) return ReadVector<4>(value, reader, shape);
    const auto& s = value.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') reader.Expected(shape, value);
    // Starts at 1 so that a colour without alpha digits comes out opaque.
    glm::vec4 out(1.0f);
    // Takes two digits per channel after the '#': "#FF8000" gives 255/255 = 1, 128/255, about
    // 0.502, and 0, with alpha left at 1. The length check above ensures that s[i + 1] exists.
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int high = HexDigit(s[i]), low = HexDigit(s[i + 1]);
        if (high < 0 || low < 0) reader.Expected(shape, value);
        out[static_cast<int>(c)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return out;
}

}  // namespace engine
