#pragma once
// Two loopback Bluetooth packages in one process, linked through a socket path in a temporary folder, with plain
// UDP sockets standing in for the legacy networking on each side: the host's server on serverPort, the joining
// side's client sending to clientPort (the two differ, as both share one 127.0.0.1 here).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "../TempDir.h"
#include "platform/bluetooth/LoopbackBluetoothPackage.h"

namespace vorn::testing {

class LoopbackUdpEnd {
public:
    // Bound to that port on 127.0.0.1, or to a free one with 0.
    explicit LoopbackUdpEnd(std::uint16_t port = 0) {
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in local = At(port);
        bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        socklen_t length = sizeof local;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length);
        port_ = ntohs(local.sin_port);
    }
    ~LoopbackUdpEnd() { close(fd_); }
    LoopbackUdpEnd(const LoopbackUdpEnd&) = delete;
    LoopbackUdpEnd& operator=(const LoopbackUdpEnd&) = delete;

    std::uint16_t port() const { return port_; }
    void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes) const {
        const sockaddr_in to = At(port);
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    // One datagram and the port it came from, if one is there.
    std::optional<std::pair<std::vector<std::uint8_t>, std::uint16_t>> Receive() const {
        std::vector<std::uint8_t> buffer(65536);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got = recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) return std::nullopt;
        buffer.resize(static_cast<std::size_t>(got));
        return std::make_pair(std::move(buffer), ntohs(from.sin_port));
    }

    // A port that was free a moment ago.
    static std::uint16_t FreePort() { return LoopbackUdpEnd().port(); }

private:
    static sockaddr_in At(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

struct BluetoothLoopbackLink {
    TempDir folder;
    std::string path = (folder.path() / "host.link").string();
    std::unique_ptr<platform::LoopbackBluetoothPackage> host =
        std::make_unique<platform::LoopbackBluetoothPackage>(platform::LoopbackBluetoothSettings{path, true, true, {}});
    std::unique_ptr<platform::LoopbackBluetoothPackage> joiner = std::make_unique<platform::LoopbackBluetoothPackage>(
        platform::LoopbackBluetoothSettings{(folder.path() / "joiner.link").string(), true, true, {path}});
    LoopbackUdpEnd server;  // the host's legacy server
    std::uint16_t clientPort = LoopbackUdpEnd::FreePort();
    LoopbackUdpEnd client;  // the joining side's legacy networking

    void Update() {
        host->Update();
        joiner->Update();
    }
    // Links the two: the host listens, the joiner connects and presents its identifier.
    void Link(const std::string& hostService = "Vorn", const std::string& joinerService = "Vorn") {
        host->Initialize(hostService);
        joiner->Initialize(joinerService);
        host->StartServer(server.port());
        Update();
        joiner->Connect(path, clientPort);
        for (int i = 0; i < 5; ++i) Update();
    }
};

}  // namespace vorn::testing
