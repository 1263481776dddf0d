/*
 * Picks one IPv4 and one IPv6 address to show for this machine out of lists supplied by two
 * replaceable functions. The choice sits in the getters and the system queries sit in the source,
 * so a substituted list goes through the same selection as the real one. The source is shared by
 * the whole process and stays in place until Reset.
 */
#include "platform/network/HostAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <climits>

namespace vorn::platform {

namespace {

std::vector<std::string> SystemInterfaceIPv4() {
    std::vector<std::string> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an assigned address has a null ifa_addr, so that is tested before
        // the family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found.emplace_back(text);
    }
    freeifaddrs(list);
    return found;
}

std::vector<std::string> SystemHostIPv6() {
    std::vector<std::string> found;
    char name[HOST_NAME_MAX + 1] = {};
    // Passing one byte less than the zeroed buffer holds keeps the name terminated even if it is
    // truncated.
    if (gethostname(name, sizeof name - 1) != 0) return found;
    addrinfo hints{};
    hints.ai_family = AF_INET6;
    addrinfo* results = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &results) != 0) return found;
    for (const addrinfo* r = results; r; r = r->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in6*>(r->ai_addr);
        if (inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text)) found.emplace_back(text);
    }
    freeaddrinfo(results);
    return found;
}

HostAddresses::Source& TheSource() {
    static HostAddresses::Source source{SystemInterfaceIPv4, SystemHostIPv6};
    return source;
}

}  // namespace

std::string HostAddresses::GetIP() {
    for (const std::string& address : TheSource().interfaceIPv4())
        if (address.rfind("127.", 0) != 0) return address;
    return "127.0.0.1";
}

std::string HostAddresses::GetIPv6() {
    const auto addresses = TheSource().hostIPv6();
    return addresses.empty() ? std::string() : addresses.back();
}

void HostAddresses::SetSource(Source source) {
    // Calling an empty std::function throws, so a source that sets one list keeps the system's
    // function for the other.
    if (!source.interfaceIPv4) source.interfaceIPv4 = SystemInterfaceIPv4;
    if (!source.hostIPv6) source.hostIPv6 = SystemHostIPv6;
    TheSource() = std::move(source);
}

void HostAddresses::Reset() { TheSource() = {SystemInterfaceIPv4, SystemHostIPv6}; }

}  // namespace vorn::platform
