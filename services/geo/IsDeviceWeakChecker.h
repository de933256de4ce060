#pragma once
// Whether the device counts as weak: an Android device below API level 27.
// On Android the operating-system text reads like
// "Android OS 10 / API-29 (QKQ1.190910.002/V12.0.5.0.QFKMIXM)": the level is
// the number in the three characters after the first "-". Any other system
// (this one's text starts with its kernel's name, "Linux 6.1.0-18-amd64 ...")
// has no API level: it is not weak and its level reads 0, as is an
// Android-like text whose level cannot be read. Computed once, on first use.
#include <string_view>

namespace QuillonCommon::Device {

class IsDeviceWeakChecker {
public:
    static constexpr int kFirstStrongApiLevel = 27;

    static bool IsDeviceWeak();
    static int androidAPILevel();

    struct Result {
        int androidAPILevel = 0;
        bool isDeviceWeak = false;
        bool operator==(const Result&) const = default;
    };
    // The rule over an operating-system text; logs the level it reads.
    static Result Classify(std::string_view operatingSystem);
};

}  // namespace QuillonCommon::Device
