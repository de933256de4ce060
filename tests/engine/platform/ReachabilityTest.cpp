// Reachability: the interface rule over made-up interface lists, and the
// setting that forces the answer either way.
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>
#include <vector>

using engine::NetworkMode;
using engine::Reachability;

namespace {

// One entry of a made-up interface list. Like getifaddrs itself, a list may hold several entries
// of the same name, one for each address, so an interface with IPv4 and IPv6 takes two.
struct FakeInterface {
    std::string name;
    unsigned flags;
    int family;  // 0: no address
};

// A getifaddrs-shaped list over `interfaces`, valid while it lives.
struct FakeList {
    // Both vectors get their full size before the loop because the nodes point at each other and
    // into `addresses`; growing either one later would leave those pointers dangling. The names
    // are borrowed from `interfaces`, which must therefore outlive the list, and a copied FakeList
    // would still point into the original.
    explicit FakeList(const std::vector<FakeInterface>& interfaces)
        : nodes(interfaces.size()), addresses(interfaces.size()) {
        for (size_t i = 0; i < interfaces.size(); ++i) {
            nodes[i].ifa_name = const_cast<char*>(interfaces[i].name.c_str());
            nodes[i].ifa_flags = interfaces[i].flags;
            addresses[i].ss_family = static_cast<sa_family_t>(interfaces[i].family);
            // getifaddrs may report an interface with a null address, so family 0 gives a null
            // pointer and not a zeroed sockaddr.
            nodes[i].ifa_addr =
                interfaces[i].family ? reinterpret_cast<sockaddr*>(&addresses[i]) : nullptr;
            nodes[i].ifa_next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
        }
    }
    // No interfaces gives a null head, the form an empty getifaddrs list has.
    const ifaddrs* head() const { return nodes.empty() ? nullptr : nodes.data(); }
    std::vector<ifaddrs> nodes;
    std::vector<sockaddr_storage> addresses;
};

// Both flags count: IFF_UP alone means enabled, while IFF_RUNNING tells that the link works.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
const FakeInterface kLoopback{"lo", kUp | IFF_LOOPBACK, AF_INET};

}  // namespace

TEST(ReachabilityTest, OnlineWhenAnInterfaceBesidesLoopbackIsUpRunningAndAddressed) {
    struct Case {
        std::string what;
        std::vector<FakeInterface> interfaces;
        bool online;
    };
    // Each refused case lacks one thing next to "ethernet with IPv4". AF_PACKET entries carry a
    // hardware address, which is no sign of a network.
    const std::vector<Case> cases = {
        {"no interfaces", {}, false},
        {"loopback only", {kLoopback, {"lo", kUp | IFF_LOOPBACK, AF_INET6}}, false},
        {"ethernet with IPv4", {kLoopback, {"eth0", kUp, AF_INET}}, true},
        {"wifi with IPv6 only", {kLoopback, {"wlan0", kUp, AF_INET6}}, true},
        {"up but no carrier", {kLoopback, {"eth0", IFF_UP, AF_INET}}, false},
        {"down", {kLoopback, {"eth0", 0, AF_INET}}, false},
        {"link address only", {kLoopback, {"eth0", kUp, AF_PACKET}}, false},
        {"no address", {kLoopback, {"eth0", kUp, 0}}, false},
        {"one usable among unusable",
         {{"eth0", IFF_UP, AF_INET}, kLoopback, {"eth1", kUp, AF_PACKET}, {"eth1", kUp, AF_INET}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FakeList list(c.interfaces);
        EXPECT_EQ(Reachability::AnyUsableInterface(list.head()), c.online);
    }
}

TEST(ReachabilityTest, TheSettingForcesTheAnswerEitherWay) {
    Reachability reachability;
    EXPECT_EQ(reachability.Mode(), NetworkMode::Auto);
    // Compared with the live answer and not with a constant, so the test holds on machines with
    // and without a network.
    EXPECT_EQ(reachability.IsOnline(), Reachability::InterfacesOnline());
    reachability.SetMode(NetworkMode::Online);
    EXPECT_TRUE(reachability.IsOnline());
    reachability.SetMode(NetworkMode::Offline);
    EXPECT_FALSE(reachability.IsOnline());
    EXPECT_TRUE(Reachability(NetworkMode::Online).IsOnline());
}

TEST(ReachabilityTest, ModeTexts) {
    EXPECT_EQ(Reachability::ParseMode("auto"), NetworkMode::Auto);
    EXPECT_EQ(Reachability::ParseMode("online"), NetworkMode::Online);
    EXPECT_EQ(Reachability::ParseMode("offline"), NetworkMode::Offline);
    // Near misses: the match is exact, with no case folding, trimming or prefixes.
    for (const char* bad : {"", "Online", "on", "offline ", "1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Reachability::ParseMode(bad), std::nullopt);
    }
}
