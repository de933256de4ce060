#pragma once
// Runs of the whole program in tests send their one geolocation request and
// their cross-promotion fetch to a loopback port where nothing listens, so no
// test ever reaches the services the build and its settings name (or any
// other address).
#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* kRefusedGeoHost = "http://127.0.0.1:1";

// The arguments with the geolocation and cross-promotion hosts in front,
// each unless the arguments name one.
inline std::vector<std::string> WithOfflineServices(std::vector<std::string> args) {
    for (const char* flag : {"--crosspromo-host", "--geo-host"}) {
        bool named = false;
        for (const std::string& a : args) named = named || a.starts_with(flag);
        if (!named) args.insert(args.begin(), {flag, kRefusedGeoHost});
    }
    return args;
}

}  // namespace testing_support
