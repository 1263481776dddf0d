/*
 * Wraps one IPv4 datagram descriptor behind the UdpSocket interface. The descriptor is created on
 * demand: operations that configure it or send go through Open, while Receive refuses to run
 * without one. Endpoints are converted by Parse before they reach a system call, and failed calls
 * end in Check, which turns errno into the text that error() returns. A later success does not
 * clear that text, so a result has to be tested before error() is read.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/udp/UdpSocket.h"

namespace vorn::platform {
namespace {

// More than the 65507 bytes of payload an IPv4 UDP datagram can carry, so recvfrom has room for a
// whole one.
constexpr std::size_t kMaxDatagram = 65536;

// Fails for a port outside 0..65535, which the 16-bit cast would otherwise wrap (65537 would
// become 1), and for text that is not dotted IPv4, host names included.
bool ToAddress(const UdpEndpoint& endpoint, sockaddr_in& out) {
    out = {};
    out.sin_family = AF_INET;
    if (endpoint.port < 0 || endpoint.port > 65535) return false;
    out.sin_port = htons(static_cast<std::uint16_t>(endpoint.port));
    return ::inet_pton(AF_INET, endpoint.address.c_str(), &out.sin_addr) == 1;
}

class SystemUdpSocket : public UdpSocket {
public:
    ~SystemUdpSocket() override { Close(); }

    bool Bind(const UdpEndpoint& local) override {
        sockaddr_in address;
        if (!Open() || !Parse(local, address)) return false;
        return Check(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind", local);
    }

    bool SetBroadcast(bool allowed) override {
        const int on = allowed ? 1 : 0;
        return Open() && Check(::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on), "broadcast", {});
    }

    bool Connect(const UdpEndpoint& remote) override {
        sockaddr_in address;
        if (!Open() || !Parse(remote, address)) return false;
        return Check(::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), "connect", remote);
    }

    bool Send(std::span<const std::uint8_t> bytes) override {
        if (!Open()) return false;
        return Check(::send(fd_, bytes.data(), bytes.size(), 0) < 0 ? -1 : 0, "send", {});
    }

    bool SendTo(std::span<const std::uint8_t> bytes, const UdpEndpoint& remote) override {
        sockaddr_in address;
        if (!Open() || !Parse(remote, address)) return false;
        const auto sent = ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                                   sizeof address);
        return Check(sent < 0 ? -1 : 0, "send", remote);
    }

    bool JoinMulticast(const std::string& group) override {
        in_addr address{};
        if (::inet_pton(AF_INET, group.c_str(), &address) != 1) return Fail("not an address: " + group);
        if (!IN_MULTICAST(ntohl(address.s_addr))) return true;
        if (!Open()) return false;
        ip_mreq request{};
        request.imr_multiaddr = address;
        // Leaves the choice of interface to the system.
        request.imr_interface.s_addr = htonl(INADDR_ANY);
        return Check(::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request), "join", {group, 0});
    }

    std::optional<Datagram> Receive(int timeoutMs) override {
        if (fd_ < 0) {
            Fail("receive on a closed socket");
            return std::nullopt;
        }
        pollfd waiting{fd_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, timeoutMs);
        if (ready <= 0) {
            // A timeout and a wait interrupted by a signal both count as "nothing came" and leave
            // error() as it was.
            if (ready < 0 && errno != EINTR) Check(-1, "receive", {});
            return std::nullopt;
        }
        Datagram datagram;
        datagram.bytes.resize(kMaxDatagram);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const auto got = ::recvfrom(fd_, datagram.bytes.data(), datagram.bytes.size(), 0,
                                    reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) {
            Check(-1, "receive", {});
            return std::nullopt;
        }
        // An empty datagram is legal UDP and comes back as a Datagram with no bytes, distinct from
        // nullopt.
        datagram.bytes.resize(static_cast<std::size_t>(got));
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        datagram.from = {text, ntohs(from.sin_port)};
        return datagram;
    }

    void Close() override {
        if (fd_ >= 0) ::close(fd_);
        // Makes a second Close harmless and lets Open create a new socket, which starts without
        // the earlier binding, peer, options or memberships.
        fd_ = -1;
    }

    const std::string& error() const override { return error_; }

private:
    bool Open() {
        if (fd_ >= 0) return true;
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        return Check(fd_ < 0 ? -1 : 0, "open", {});
    }

    bool Parse(const UdpEndpoint& endpoint, sockaddr_in& address) {
        if (ToAddress(endpoint, address)) return true;
        return Fail("not an address: " + endpoint.address + ":" + std::to_string(endpoint.port));
    }

    // Reads errno, so it has to run straight after the failing call. An endpoint with an empty
    // address is left out of the text.
    bool Check(int result, const char* what, const UdpEndpoint& where) {
        if (result >= 0) return true;
        std::string text = std::string(what) + " failed";
        if (!where.address.empty()) text += " (" + where.address + ":" + std::to_string(where.port) + ")";
        return Fail(text + ": " + std::strerror(errno));
    }

    // Returns false so that callers can record the reason and fail in one statement.
    bool Fail(std::string text) {
        error_ = std::move(text);
        return false;
    }

    int fd_ = -1;
    std::string error_;
};

}  // namespace

std::unique_ptr<UdpSocket> MakeSystemUdpSocket() { return std::make_unique<SystemUdpSocket>(); }

}  // namespace vorn::platform
