#pragma once
// An IPv4 UDP socket: bind, broadcast, connect, send, multicast membership and a receive that waits a bounded
// time. Each operation returns false on failure and keeps the system's reason in error(). One socket is used by
// one thread at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorn::platform {

struct UdpEndpoint {
    std::string address;  // dotted IPv4; "0.0.0.0" is every local address
    int port = 0;
    bool operator==(const UdpEndpoint&) const = default;
};

struct Datagram {
    std::vector<std::uint8_t> bytes;
    UdpEndpoint from;
};

class UdpSocket {
public:
    virtual ~UdpSocket() = default;

    virtual bool Bind(const UdpEndpoint& local) = 0;
    virtual bool SetBroadcast(bool allowed) = 0;
    // Every later Send goes there.
    virtual bool Connect(const UdpEndpoint& remote) = 0;
    virtual bool Send(std::span<const std::uint8_t> bytes) = 0;
    virtual bool SendTo(std::span<const std::uint8_t> bytes, const UdpEndpoint& remote) = 0;
    // A group outside the multicast range has no membership to join: nothing is done and the result is true,
    // so that tests can point a multicast setting at loopback.
    virtual bool JoinMulticast(const std::string& group) = 0;
    // Waits at most timeoutMs for one datagram; empty when none came (or on failure, with error() set).
    virtual std::optional<Datagram> Receive(int timeoutMs) = 0;
    virtual void Close() = 0;

    virtual const std::string& error() const = 0;
};

using UdpSocketFactory = std::function<std::unique_ptr<UdpSocket>()>;

// The operating system's sockets.
std::unique_ptr<UdpSocket> MakeSystemUdpSocket();

}  // namespace vorn::platform
