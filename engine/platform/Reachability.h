#pragma once
// Whether the machine can reach the network: some interface other than
// loopback is up, running and has an address. A setting can force the
// answer either way, so a machine with only loopback (a test box) can still
// behave as online, and a connected one can be tried offline.
#include <ifaddrs.h>

#include <optional>
#include <string_view>

namespace engine {

enum class NetworkMode { Auto, Online, Offline };

class Reachability {
public:
    explicit Reachability(NetworkMode mode = NetworkMode::Auto) : mode_(mode) {}

    void SetMode(NetworkMode mode) { mode_ = mode; }
    NetworkMode Mode() const { return mode_; }

    // The forced answer, or in Auto the machine's interfaces as they are now.
    bool IsOnline() const;

    // "auto", "online" or "offline" (the setting's text); nullopt for anything else.
    static std::optional<NetworkMode> ParseMode(std::string_view text);
    // The interfaces of this machine, read now.
    static bool InterfacesOnline();
    // The rule, over a getifaddrs list.
    static bool AnyUsableInterface(const ifaddrs* interfaces);

private:
    NetworkMode mode_;
};

}  // namespace engine
