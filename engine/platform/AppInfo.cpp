/*
 * Builds a one-line description of the running system from uname and the os-release file, and
 * hands out the identifier and version that the build passes in as macros. OperatingSystem gathers
 * the raw values and leaves the joining to DescribeOperatingSystem. The distribution's name comes
 * by way of ReadDistribution, PrettyName, Trim and Unquote. Nothing is cached, so each
 * OperatingSystem call asks the system again.
 */
#include "engine/platform/AppInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#ifndef CUPTOSS_APP_ID
#error "The build passes CUPTOSS_APP_ID"
#endif
#ifndef CUPTOSS_VERSION
#error "The build passes CUPTOSS_VERSION"
#endif

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// os-release values follow shell quoting: "..." with backslash escapes, or '...'.
std::string Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'')
        return std::string(v.substr(1, v.size() - 2));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
        std::string out;
        v = v.substr(1, v.size() - 2);
        for (size_t i = 0; i < v.size(); ++i) {
            // The backslash is dropped and the character after it kept, so a\"b becomes a"b; a
            // backslash at the very end has nothing to escape and stays.
            if (v[i] == '\\' && i + 1 < v.size()) ++i;
            out += v[i];
        }
        return out;
    }
    return std::string(v);
}

std::string ReadDistribution() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        // Only a file that cannot be opened leads on to the second path; one that opens but has no
        // PRETTY_NAME gives an empty result.
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return AppInfo::PrettyName(text.str());
    }
    return {};
}

}  // namespace

std::string_view AppInfo::Identifier() {
    return CUPTOSS_APP_ID;
}

std::string_view AppInfo::Version() {
    return CUPTOSS_VERSION;
}

std::string AppInfo::OperatingSystem() {
    utsname u{};
    if (::uname(&u) != 0) return DescribeOperatingSystem("Unknown", "", "", ReadDistribution());
    return DescribeOperatingSystem(u.sysname, u.release, u.machine, ReadDistribution());
}

std::string AppInfo::DescribeOperatingSystem(std::string_view system, std::string_view release,
                                             std::string_view machine,
                                             std::string_view distribution) {
    std::string out(system);
    // An empty part adds no space, so the "Unknown" fallback comes out without trailing blanks.
    for (std::string_view part : {release, machine})
        if (!part.empty()) (out += ' ') += part;
    if (!distribution.empty()) ((out += " (") += distribution) += ')';
    return out;
}

std::string AppInfo::PrettyName(std::string_view osRelease) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    while (!osRelease.empty()) {
        const auto end = osRelease.find('\n');
        const std::string_view line = Trim(osRelease.substr(0, end));
        // A last line without a newline leaves an empty view, which ends the loop.
        osRelease = end == std::string_view::npos ? std::string_view{} : osRelease.substr(end + 1);
        if (line.starts_with(kKey)) return Unquote(Trim(line.substr(kKey.size())));
    }
    return {};
}

}  // namespace engine
