#pragma once
// Who and where the application is: its identifier and version (from the
// build) and a one-line description of the operating system it runs on.
#include <string>
#include <string_view>

namespace engine {

class AppInfo {
public:
    // "com.vardo.cuptoss".
    static std::string_view Identifier();
    // The dotted version of the build, for example "0.1.0".
    static std::string_view Version();
    // For example "Linux 6.1.0-18-amd64 x86_64 (Debian GNU/Linux 12 (bookworm))";
    // the part in brackets is left out when the distribution cannot be read.
    static std::string OperatingSystem();

    // The pieces of OperatingSystem, open for tests.
    static std::string DescribeOperatingSystem(std::string_view system, std::string_view release,
                                               std::string_view machine,
                                               std::string_view distribution);
    // PRETTY_NAME from the text of an os-release file, unquoted; empty when absent.
    static std::string PrettyName(std::string_view osRelease);
};

}  // namespace engine
