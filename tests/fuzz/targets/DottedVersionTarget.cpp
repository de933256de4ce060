// Dotted version strings: a refused text says what is wrong with it; an
// accepted one is equal to itself and orders consistently against another.
// The input is two candidates, split at the first newline.
#include <stdexcept>

#include <fmt/format.h>

#include "services/appversion/DottedVersion.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {
namespace {

using AppVersionComparer::DottedVersion;

struct Parsed {
    std::optional<DottedVersion> version;
    std::string error;
};

Parsed ParseVersion(std::string_view text) {
    try {
        return {DottedVersion::Parse(text), {}};
    } catch (const std::invalid_argument& e) {
        return {std::nullopt, e.what()};
    }
}

std::optional<std::string> CheckOne(std::string_view text, const Parsed& parsed) {
    if (!parsed.version) {
        // The message is a C string: it can quote the text only up to a NUL.
        const std::string_view quoted = text.substr(0, text.find('\0'));
        if (parsed.error.find("\"" + std::string(quoted)) == std::string::npos)
            return fmt::format("the refusal '{}' does not name the text", parsed.error);
        return std::nullopt;
    }
    const auto& parts = parsed.version->Components();
    if (parts.size() < 2 || parts.size() > 4)
        return fmt::format("a version of {} components was accepted", parts.size());
    if (!(*parsed.version == *parsed.version) || (*parsed.version <=> *parsed.version) != 0)
        return "a version differs from itself";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DottedVersionText(std::string_view input) {
    const size_t newline = input.find('\n');
    const std::string_view first = input.substr(0, newline);
    const std::string_view second = newline == input.npos ? first : input.substr(newline + 1);
    const Parsed a = ParseVersion(first);
    const Parsed b = ParseVersion(second);
    if (auto broken = CheckOne(first, a)) return broken;
    if (auto broken = CheckOne(second, b)) return broken;
    if (!a.version || !b.version) return std::nullopt;
    const auto ab = *a.version <=> *b.version;
    const auto ba = *b.version <=> *a.version;
    if ((ab < 0) != (ba > 0) || (ab == 0) != (ba == 0))
        return fmt::format("'{}' and '{}' order one way and back another", first, second);
    if ((ab == 0) != (a.version->Components() == b.version->Components()))
        return "equal versions with different components";
    if (ParseVersion(fmt::format("{}", fmt::join(a.version->Components(), "."))).version !=
        a.version)
        return "a version printed and parsed again is another version";
    return std::nullopt;
}

}  // namespace fuzz
