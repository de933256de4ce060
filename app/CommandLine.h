#pragma once
// The game's command-line flags. Each flag is one row of a table in
// CommandLine.cpp (name, value placeholder, help text, how to store it), so a
// new flag is a field below plus one row there; the usage text follows the table.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Reachability.h"
#include "sdk/ads/AdMode.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::filesystem::path dataDir;  // empty: the default per-user folder
    std::optional<uint64_t> seed;
    std::optional<glm::ivec2> window;     // window size in points
    std::filesystem::path screenshot;     // empty: none
    std::optional<std::string> stage;     // one stage template over and over instead of the levels
    std::filesystem::path assetsDir;      // empty: the repository's assets folder
    std::optional<int> autoplay;          // levels to play without a person
    std::filesystem::path script;         // a scripted run; empty: none
    bool log = false;                     // keep the engine's log on after start-up
    bool startupTimes = false;            // report how long the start took, on stderr
    bool frameTimes = false;              // report the frames' p50 and p99, on stderr
    std::string geoHost;                  // the geolocation service; empty: the build's own
    std::string crossPromoHost;           // the cross-promotion endpoint; empty: the authored one
    std::optional<int> analyticsCheckMs;  // how long the first analytics SDK's check takes
    // Unset: the authored settings decide.
    std::optional<sdk::AdMode> ads;              // how the ad network stand-in behaves
    std::optional<engine::NetworkMode> network;  // whether the game counts as online
    std::optional<std::string> remoteConfig;     // the remote settings' JSON document
    bool help = false;
};

class CommandLine {
public:
    // Exit status for a command line that cannot be used.
    static constexpr int kUsageErrorStatus = 2;

    struct Result {
        Options options;
        std::string error;  // names the flag at fault; empty when parsing succeeded
        bool ok() const { return error.empty(); }
    };

    // The arguments after the program name. Values follow their flag as the
    // next argument or after '=' (--frames 10, --frames=10); the last of a
    // repeated flag wins.
    static Result Parse(std::span<const std::string_view> args);

    static std::string Usage(std::string_view program = "cuptoss");
};

}  // namespace app
