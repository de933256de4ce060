#pragma once
// Runs of the whole program in tests send their one geolocation request to a
// loopback port where nothing listens, so no test ever reaches the service
// the build names (or any other address).
#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* kRefusedGeoHost = "http://127.0.0.1:1";

// The arguments with the geolocation host in front, unless they name one.
inline std::vector<std::string> WithOfflineServices(std::vector<std::string> args) {
    for (const std::string& a : args)
        if (a.starts_with("--geo-host")) return args;
    args.insert(args.begin(), {"--geo-host", kRefusedGeoHost});
    return args;
}

}  // namespace testing_support
