#pragma once
// A Bluetooth package for machines without an adapter: the link is a Unix stream socket at a path, and a device's
// address is that path. The host listens at its own path and takes one link whose first frame carries the service
// identifier; a link with any other identifier is refused and the host goes on listening. The joining side binds
// UDP 127.0.0.1 on the game port (where its legacy networking connects) and sends each datagram over the link as a
// frame: a little-endian u16 length and the bytes. The host forwards each frame from one UDP socket to its legacy
// server at 127.0.0.1 on the game port and sends the replies back the same way.
//
// Everything runs on the main thread: the sockets are non-blocking and are moved in Update, which alone raises the
// events. A frame that is truncated or longer than kMaxFrame closes the link (logged); the legacy connection over
// it then times out as a lost connection.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/BluetoothPackage.h"

namespace vorn::platform {

struct LoopbackBluetoothSettings {
    std::string linkPath;              // where this device listens when it hosts: its own device address
    bool adapterEnabled = false;       // whether "Bluetooth" is on
    bool enableAnswer = false;         // the user's answer when asked to turn it on
    std::vector<std::string> devices;  // what the picker offers; it picks the first
};

class LoopbackBluetoothPackage : public BluetoothPackage {
public:
    // Longer than any datagram the legacy networking sends.
    static constexpr std::size_t kMaxFrame = 4096;

    explicit LoopbackBluetoothPackage(LoopbackBluetoothSettings settings);
    ~LoopbackBluetoothPackage() override;
    LoopbackBluetoothPackage(const LoopbackBluetoothPackage&) = delete;
    LoopbackBluetoothPackage& operator=(const LoopbackBluetoothPackage&) = delete;

    bool Initialize(const std::string& serviceIdentifier) override;
    bool IsAdapterEnabled() const override { return adapterEnabled_; }
    void RequestEnableAdapter() override;
    void RequestDiscoverability(int) override {}
    void StartServer(std::uint16_t port) override;
    void Connect(const std::string& address, std::uint16_t port) override;
    void ShowDeviceList(bool flag) override;
    bool Stop() override;
    int CurrentMode() const override { return mode_; }
    void Update() override;

    bool linked() const { return link_ >= 0 && linkAccepted_; }

private:
    struct Due {
        enum Kind { AdapterEnabled, AdapterEnableFailed, ListeningStarted, ListeningStopped, Connected, ConnectFailed, Picked } kind;
        std::optional<BluetoothDevice> device;
    };

    void AcceptLink();
    void ReadLink();
    bool TakeFrame(std::vector<std::uint8_t>& frame);
    void OnFrame(std::vector<std::uint8_t>& frame);
    void RelayDatagrams();
    bool SendFrame(const std::uint8_t* bytes, std::size_t size);
    void CloseLink(const std::string& why);
    void CloseAll();

    LoopbackBluetoothSettings settings_;
    bool initialized_ = false;
    bool adapterEnabled_;
    std::string serviceIdentifier_;
    int mode_ = BluetoothMode::None;
    std::uint16_t port_ = 0;

    int listener_ = -1;           // host: the socket at linkPath
    bool ownsPath_ = false;
    int link_ = -1;               // the stream to the other device
    bool linkAccepted_ = false;   // host: the first frame carried our identifier
    int udp_ = -1;                // the relay's datagram socket
    bool udpPeerKnown_ = false;   // client: where the legacy networking sends from
    std::uint32_t udpPeerAddress_ = 0;   // network byte order
    std::uint16_t udpPeerPort_ = 0;      // network byte order
    std::vector<std::uint8_t> inbound_;  // bytes read from the link, not yet a whole frame
    std::vector<Due> due_;
};

}  // namespace vorn::platform
