/*
 * Plays the part of a Bluetooth link with a Unix stream socket between two processes on one
 * machine, and relays UDP datagrams of the game over it as length-prefixed frames. The host
 * listens at settings_.linkPath, and the client connects there and sends its service identifier as
 * the first frame; later frames each carry one datagram. Update does the ongoing work: accept,
 * read the link, relay local datagrams, then raise the queued events. mode_ decides how each side
 * addresses its UDP socket.
 */
#include "platform/bluetooth/LoopbackBluetoothPackage.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {

constexpr std::size_t kHeader = 2;  // the frame length, little-endian
// A link whose other side takes nothing for about a second is given up.
constexpr int kMaxSendWaits = 10000;

std::string Reason() { return std::strerror(errno); }

bool MakeNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Sets the descriptor to -1, which everywhere here means closed, so a second call does nothing.
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// False for a path that does not fit a Unix socket address.
bool UnixAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must be shorter than the field, so that at least one byte of the zeroed field stays
    // as its terminator.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A datagram socket on 127.0.0.1: bound to the port (client), or to any free port and aimed at it (host).
int LoopbackUdp(std::uint16_t port, bool bindToPort) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Port 0 lets the system choose a free port; the host needs that because the game's own server
    // uses the real one.
    const sockaddr_in local = Loopback(bindToPort ? port : 0);
    bool ok = bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    if (ok && !bindToPort) {
        const sockaddr_in target = Loopback(port);
        // Connecting a datagram socket fixes its peer: send needs no address, and datagrams from
        // other ports are not delivered.
        ok = connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
    }
    if (!ok) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

LoopbackBluetoothPackage::LoopbackBluetoothPackage(LoopbackBluetoothSettings settings)
    : settings_(std::move(settings)), adapterEnabled_(settings_.adapterEnabled) {}

LoopbackBluetoothPackage::~LoopbackBluetoothPackage() { CloseAll(); }

bool LoopbackBluetoothPackage::Initialize(const std::string& serviceIdentifier) {
    // The identifier travels as one frame in Connect, so it has to obey the frame limit.
    if (serviceIdentifier.size() > kMaxFrame) {
        Log::Error("Bluetooth: the service identifier is too long for a link frame");
        return false;
    }
    serviceIdentifier_ = serviceIdentifier;
    initialized_ = true;
    return true;
}

void LoopbackBluetoothPackage::RequestEnableAdapter() {
    // Only the answer is queued; adapterEnabled_ changes in Update, right before the event.
    due_.push_back({settings_.enableAnswer ? Due::AdapterEnabled : Due::AdapterEnableFailed, {}});
}

void LoopbackBluetoothPackage::StartServer(std::uint16_t port) {
    // Any earlier role ends first, with its sockets and socket file. Answers already queued stay.
    CloseAll();
    port_ = port;
    sockaddr_un address;
    if (!UnixAddress(settings_.linkPath, address)) {
        Log::Error("Bluetooth: no usable link path to listen at: '" + settings_.linkPath + "'");
        due_.push_back({Due::ListeningStopped, {}});
        return;
    }
    // A socket left behind by an earlier run goes; anything else at the path is not ours to remove.
    struct stat existing;
    // bind fails on a path that exists. lstat does not follow symbolic links, so a link that
    // points to a socket is left alone.
    if (lstat(settings_.linkPath.c_str(), &existing) == 0 && S_ISSOCK(existing.st_mode))
        unlink(settings_.linkPath.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1) != 0) {
        Log::Error("Bluetooth: cannot listen at " + settings_.linkPath + ": " + Reason());
        CloseFd(listener_);
        due_.push_back({Due::ListeningStopped, {}});
        return;
    }
    // Set only once listening works, since CloseAll removes the file at the path on the strength
    // of this flag.
    ownsPath_ = true;
    mode_ = BluetoothMode::Server;
    due_.push_back({Due::ListeningStarted, {}});
}

void LoopbackBluetoothPackage::Connect(const std::string& address, std::uint16_t port) {
    CloseAll();
    port_ = port;
    const BluetoothDevice device{address};
    sockaddr_un target;
    bool ok = UnixAddress(address, target);
    if (ok) {
        // Left blocking for the connect, which thus finishes or fails here; the link turns
        // non-blocking before the first frame.
        link_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok = link_ >= 0 && connect(link_, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0 &&
             MakeNonBlocking(link_);
    }
    // Must be the first frame: OnFrame on the host takes whatever comes first as the identifier.
    if (ok) ok = SendFrame(reinterpret_cast<const std::uint8_t*>(serviceIdentifier_.data()), serviceIdentifier_.size());
    if (ok) {
        udp_ = LoopbackUdp(port, true);
        ok = udp_ >= 0;
    }
    if (!ok) {
        Log::Warning("Bluetooth: no link to " + address + ": " + Reason());
        CloseAll();
        due_.push_back({Due::ConnectFailed, device});
        return;
    }
    // The client waits for no reply to its identifier. If the host refuses, it closes the link,
    // which ReadLink notices later.
    linkAccepted_ = true;
    mode_ = BluetoothMode::Client;
    due_.push_back({Due::Connected, device});
}

void LoopbackBluetoothPackage::ShowDeviceList(bool) {
    std::optional<BluetoothDevice> picked;
    // Stands for the user's choice: the first configured device, or none when the list is empty.
    if (!settings_.devices.empty()) picked = BluetoothDevice{settings_.devices.front()};
    due_.push_back({Due::Picked, picked});
}

bool LoopbackBluetoothPackage::Stop() {
    CloseAll();
    // Cleared after closing, so that requests not yet answered raise nothing.
    due_.clear();
    return initialized_;
}

// Full reset of both roles, also used before a new one starts. It may run with nothing open, and
// leaves due_ alone so that Connect can queue its failure afterwards.
void LoopbackBluetoothPackage::CloseAll() {
    CloseFd(link_);
    CloseFd(udp_);
    CloseFd(listener_);
    if (ownsPath_) unlink(settings_.linkPath.c_str());
    ownsPath_ = false;
    linkAccepted_ = false;
    udpPeerKnown_ = false;
    inbound_.clear();
    mode_ = BluetoothMode::None;
}

// Ends only the link. listener_, the socket file and mode_ stay, so a host can accept another
// device at the next Update.
void LoopbackBluetoothPackage::CloseLink(const std::string& why) {
    Log::Warning("Bluetooth: link closed: " + why);
    CloseFd(link_);
    CloseFd(udp_);
    linkAccepted_ = false;
    udpPeerKnown_ = false;
    inbound_.clear();
}

void LoopbackBluetoothPackage::Update() {
    // One link at a time: while link_ is open, further devices wait in the listen queue.
    if (listener_ >= 0 && link_ < 0) AcceptLink();
    // Reading comes before relaying because on the host the first frame is what opens udp_.
    if (link_ >= 0) ReadLink();
    if (linked() && udp_ >= 0) RelayDatagrams();
    // Raised last, from a copy: a handler may make a new request.
    const auto due = std::move(due_);
    // A moved-from vector has no specified content, so it is emptied explicitly before handlers
    // can add to it.
    due_.clear();
    for (const Due& d : due) {
        switch (d.kind) {
            case Due::AdapterEnabled:
                adapterEnabled_ = true;
                AdapterEnabled.Raise();
                break;
            case Due::AdapterEnableFailed: AdapterEnableFailed.Raise(); break;
            case Due::ListeningStarted: ListeningStarted.Raise(); break;
            case Due::ListeningStopped: ListeningStopped.Raise(); break;
            // Connect stores a device with both of its outcomes, so the optional holds a value
            // here and in the next case.
            case Due::Connected: ConnectedToServer.Raise(*d.device); break;
            case Due::ConnectFailed: ConnectionToServerFailed.Raise(*d.device); break;
            // Passed on as an optional, since an empty one means that nothing was picked.
            case Due::Picked: DevicePicked.Raise(d.device); break;
        }
    }
}

void LoopbackBluetoothPackage::AcceptLink() {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // The listener is non-blocking, so having nobody waiting ends up here too; the next Update
    // tries again.
    if (fd < 0) return;
    link_ = fd;
    // Until the identifier has been checked in OnFrame, no frame from this link is relayed.
    linkAccepted_ = false;
}

void LoopbackBluetoothPackage::ReadLink() {
    std::uint8_t buffer[8192];
    for (;;) {
        // Reads until the socket has no more. A stream keeps no frame borders, so the bytes gather
        // in inbound_ and TakeFrame cuts them up.
        const ssize_t got = recv(link_, buffer, sizeof buffer, 0);
        if (got > 0) {
            inbound_.insert(inbound_.end(), buffer, buffer + got);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (got < 0 && errno == EINTR) continue;
        // The other side closed; what is left must have been whole frames.
        std::vector<std::uint8_t> frame;
        while (link_ >= 0 && TakeFrame(frame)) OnFrame(frame);
        // A frame may have closed the link itself, as a refused identifier does; it is then not
        // closed and logged twice.
        if (link_ < 0) return;
        CloseLink(inbound_.empty() ? "the other device closed it" : "a truncated frame");
        return;
    }
    std::vector<std::uint8_t> frame;
    while (link_ >= 0 && TakeFrame(frame)) OnFrame(frame);
}

// Moves the first whole frame out of inbound_, or returns false and leaves a partial one for more
// bytes. The header bytes 44 and 1 mean 44 + 256 = 300, so 302 bytes must be there. A length of 0
// is a valid, empty frame.
bool LoopbackBluetoothPackage::TakeFrame(std::vector<std::uint8_t>& frame) {
    if (inbound_.size() < kHeader) return false;
    const std::size_t length = inbound_[0] | (static_cast<std::size_t>(inbound_[1]) << 8);
    // Checked before waiting for the body. There is no way to find the next header after a bad
    // length, so the link ends.
    if (length > kMaxFrame) {
        CloseLink("a frame of " + std::to_string(length) + " bytes is too long");
        return false;
    }
    if (inbound_.size() < kHeader + length) return false;
    frame.assign(inbound_.begin() + kHeader, inbound_.begin() + static_cast<std::ptrdiff_t>(kHeader + length));
    inbound_.erase(inbound_.begin(), inbound_.begin() + static_cast<std::ptrdiff_t>(kHeader + length));
    return true;
}

void LoopbackBluetoothPackage::OnFrame(std::vector<std::uint8_t>& frame) {
    if (!linkAccepted_) {
        // The host's first frame: the service identifier of the game that links.
        const std::string identifier(frame.begin(), frame.end());
        if (identifier != serviceIdentifier_) {
            Log::Warning("Bluetooth: refused a link for another service");
            CloseFd(link_);
            // Whatever followed the refused identifier goes too, or it would be read as the start
            // of the next link.
            inbound_.clear();
            return;
        }
        // Opened only after the identifier matched; from then on this socket acts towards the
        // local server as the remote player.
        udp_ = LoopbackUdp(port_, false);
        if (udp_ < 0) {
            CloseLink("no relay socket: " + Reason());
            return;
        }
        linkAccepted_ = true;
        return;
    }
    if (udp_ < 0) return;
    if (mode_ == BluetoothMode::Client) {
        // Nothing has been sent from the legacy networking yet: no one to hand a reply to.
        if (!udpPeerKnown_) return;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        // Address and port were stored in network byte order as received, so they are not
        // converted again.
        to.sin_addr.s_addr = udpPeerAddress_;
        to.sin_port = udpPeerPort_;
        sendto(udp_, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    } else {
        // The socket is connected to the game port, so no address is needed. The result is
        // ignored: a lost datagram is normal for UDP.
        send(udp_, frame.data(), frame.size(), 0);
    }
}

void LoopbackBluetoothPackage::RelayDatagrams() {
    // The extra byte exposes datagrams over the limit: recvfrom cuts a datagram to the buffer, and
    // exactly kMaxFrame bytes would look like one that fits.
    std::uint8_t buffer[kMaxFrame + 1];
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got =
            recvfrom(udp_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 0) return;  // nothing more now, or a refused send reported back: the link stays
        if (static_cast<std::size_t>(got) > kMaxFrame) {
            Log::Warning("Bluetooth: dropped a datagram too long for a link frame");
            continue;
        }
        if (mode_ == BluetoothMode::Client) {
            // Only the legacy networking of this device, on loopback, is relayed.
            if (from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) continue;
            // The latest local sender receives the replies, so a game that reopens its socket on
            // another port is followed from its first datagram.
            udpPeerAddress_ = from.sin_addr.s_addr;
            udpPeerPort_ = from.sin_port;
            udpPeerKnown_ = true;
        }
        if (!SendFrame(buffer, static_cast<std::size_t>(got))) {
            CloseLink("the other device is gone");
            return;
        }
    }
}

// Sends one whole frame or returns false. After a failure part of it may already be out, so the
// callers close the link.
bool LoopbackBluetoothPackage::SendFrame(const std::uint8_t* bytes, std::size_t size) {
    if (link_ < 0 || size > kMaxFrame) return false;
    std::uint8_t frame[kHeader + kMaxFrame];
    // Low byte first, as TakeFrame reads it: a size of 300 gives 44 and 1.
    frame[0] = static_cast<std::uint8_t>(size & 0xff);
    frame[1] = static_cast<std::uint8_t>(size >> 8);
    // Skipped when empty, as memcpy must not be given a null pointer even for zero bytes.
    if (size) std::memcpy(frame + kHeader, bytes, size);
    std::size_t sent = 0;
    // Counts over the whole frame and is not reset by progress. At 100 microseconds each, 10000
    // waits make about a second, during which the caller is blocked.
    int waits = 0;
    while (sent < kHeader + size) {
        // MSG_NOSIGNAL: a closed peer is an error here, not a signal that ends the program.
        const ssize_t n = send(link_, frame + sent, kHeader + size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full stream buffer on a non-blocking link: the frame waits for room, since half a frame would
        // corrupt every frame after it.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++waits < kMaxSendWaits) {
            usleep(100);
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace vorn::platform
