#pragma once
// An application version such as "1.10.2": two to four non-negative decimal
// components (major, minor, build, revision). Versions compare component by
// component from the left; a component that is absent is lower than any
// present one, so 1.2 < 1.2.0 and 1.9 < 1.10.
#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

namespace AppVersionComparer {

class DottedVersion {
public:
    // Throws std::invalid_argument naming the text when it is not a dotted version.
    static DottedVersion Parse(std::string_view text);

    const std::vector<uint64_t>& Components() const { return components_; }

    // Lexicographic order on the components is the rule above: a shorter
    // version that matches a longer one's start is the lower.
    friend std::strong_ordering operator<=>(const DottedVersion&, const DottedVersion&) = default;
    friend bool operator==(const DottedVersion&, const DottedVersion&) = default;

private:
    std::vector<uint64_t> components_;
};

}  // namespace AppVersionComparer
