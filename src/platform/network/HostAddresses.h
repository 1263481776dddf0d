#pragma once
// The machine's own addresses, as the host screen shows them to the player who joins.
#include <functional>
#include <string>
#include <vector>

namespace vorn::platform {

class HostAddresses {
public:
    // The first IPv4 address of the machine's interfaces that is not a loopback one; "127.0.0.1" when there is none
    // (the peer networking binds to every address and reports none of its own).
    static std::string GetIP();
    // The last IPv6 address the host name resolves to; empty when it resolves to none.
    static std::string GetIPv6();

    // Where the addresses come from: the system's unless a test sets others. Each lists addresses in the order the
    // system gives them.
    struct Source {
        std::function<std::vector<std::string>()> interfaceIPv4;  // every IPv4 address of every interface
        std::function<std::vector<std::string>()> hostIPv6;       // the host name's IPv6 addresses
    };
    static void SetSource(Source source);
    static void Reset();
};

}  // namespace vorn::platform
