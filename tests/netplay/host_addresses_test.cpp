// The machine's own addresses for the host screen: the first IPv4 one that is not a loopback address, and the last
// IPv6 one of the host name.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include "platform/network/HostAddresses.h"

namespace vorn {
namespace {

using platform::HostAddresses;
using Addresses = std::vector<std::string>;

TEST(HostAddresses, TheFirstOutsideIPv4AndTheLastIPv6Address) {
    struct Case {
        Addresses ipv4, ipv6;
        std::string ip, ipv6Text;
    };
    const Case cases[] = {
        {{"127.0.0.1", "192.0.2.7", "198.51.100.1"}, {"fe80::1", "2001:db8::5"}, "192.0.2.7", "2001:db8::5"},
        {{"127.0.0.1"}, {}, "127.0.0.1", ""},  // no list: nothing, not the element before the first
        {{}, {"::1"}, "127.0.0.1", "::1"},
    };
    for (const Case& c : cases) {
        HostAddresses::SetSource({[&] { return c.ipv4; }, [&] { return c.ipv6; }});
        EXPECT_EQ(HostAddresses::GetIP(), c.ip);
        EXPECT_EQ(HostAddresses::GetIPv6(), c.ipv6Text);
    }
    HostAddresses::Reset();
}

TEST(HostAddresses, TheSystemsAnswersAreAddresses) {
    in_addr v4{};
    EXPECT_EQ(inet_pton(AF_INET, HostAddresses::GetIP().c_str(), &v4), 1);
    const std::string v6 = HostAddresses::GetIPv6();
    in6_addr parsed{};
    if (!v6.empty()) {
        EXPECT_EQ(inet_pton(AF_INET6, v6.c_str(), &parsed), 1) << v6;
    }
}

}  // namespace
}  // namespace vorn
