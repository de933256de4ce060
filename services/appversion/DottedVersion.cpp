/*
 * Splits a text at its dots into whole numbers and throws on the first rule it breaks. A version
 * is therefore returned only when the entire text is valid.
 */
#include "services/appversion/DottedVersion.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace AppVersionComparer {
namespace {

constexpr size_t kMinComponents = 2;
constexpr size_t kMaxComponents = 4;

[[noreturn]] void Fail(std::string_view text, std::string_view why) {
    throw std::invalid_argument("\"" + std::string(text) +
                                "\" is not a dotted version: " + std::string(why));
}

}  // namespace

// "1.10.2" yields 1, 10 and 2. "1.2." fails, because the text after its last dot is an empty
// component.
DottedVersion DottedVersion::Parse(std::string_view text) {
    DottedVersion version;
    std::string_view rest = text;
    while (true) {
        const size_t dot = rest.find('.');
        // Without a further dot, find gives npos and substr takes all that remains, which is the
        // last component.
        const std::string_view part = rest.substr(0, dot);
        // from_chars alone would take a leading '-' or stop at a letter.
        if (part.empty() || part.find_first_not_of("0123456789") != part.npos)
            Fail(text, "each component is a non-negative decimal number");
        uint64_t value = 0;
        // The digits are checked already, so only a value beyond uint64_t can fail here.
        if (std::from_chars(part.data(), part.data() + part.size(), value).ec != std::errc())
            Fail(text, "a component is too large");
        version.components_.push_back(value);
        // Checked inside the loop, so a long text stops at its fifth component.
        if (version.components_.size() > kMaxComponents)
            Fail(text, "a version has at most four components");
        if (dot == rest.npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (version.components_.size() < kMinComponents)
        Fail(text, "a version has at least two components");
    return version;
}

}  // namespace AppVersionComparer
