/*
 * Decides by mode first and by the interface list second. IsOnline answers a forced mode at once;
 * only Auto goes on to InterfacesOnline, which takes a new getifaddrs list on each call, has
 * AnyUsableInterface judge it and then frees it. Nothing is cached and nothing is sent, so true
 * means that a link exists, not that a server answers.
 */
#include "engine/platform/Reachability.h"

#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool Reachability::IsOnline() const {
    switch (mode_) {
        case NetworkMode::Online:
            return true;
        case NetworkMode::Offline:
            return false;
        case NetworkMode::Auto:
            break;
    }
    return InterfacesOnline();
}

std::optional<NetworkMode> Reachability::ParseMode(std::string_view text) {
    if (text == "auto") return NetworkMode::Auto;
    if (text == "online") return NetworkMode::Online;
    if (text == "offline") return NetworkMode::Offline;
    return std::nullopt;
}

bool Reachability::InterfacesOnline() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        Log::Error("Network interfaces cannot be read: {}", std::strerror(errno));
        return false;
    }
    const bool online = AnyUsableInterface(list);
    ::freeifaddrs(list);
    return online;
}

bool Reachability::AnyUsableInterface(const ifaddrs* interfaces) {
    constexpr unsigned kUsable = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        // Both bits are required: an interface that is enabled but has no carrier is IFF_UP
        // without IFF_RUNNING.
        if ((i->ifa_flags & kUsable) != kUsable || (i->ifa_flags & IFF_LOOPBACK)) continue;
        return true;
    }
    return false;
}

}  // namespace engine
