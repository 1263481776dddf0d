#pragma once
// The platform's Bluetooth multiplayer package: it turns the adapter on, makes the host visible, lets the joining
// user pick the host among the devices, and builds the link between the two, over which it relays the legacy
// networking's connection to the game port on 127.0.0.1. Requests answer only through the events below, raised on
// the main thread from Update (the per-frame hook), never from inside a request. Every request ends in exactly one
// of its events; Stop ends whatever is waiting without an event.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/Event.h"

namespace vorn::platform {

// The package's role. A package may report values beyond these; the game counts them as a server.
namespace BluetoothMode {
constexpr int None = 0;
constexpr int Server = 1;
constexpr int Client = 2;
}  // namespace BluetoothMode

struct BluetoothDevice {
    std::string address;  // the identity handed to Connect
    bool operator==(const BluetoothDevice&) const = default;
};

class BluetoothPackage {
public:
    virtual ~BluetoothPackage() = default;

    // Prepares the package for links that carry this service identifier.
    virtual bool Initialize(const std::string& serviceIdentifier) = 0;
    virtual bool IsAdapterEnabled() const = 0;
    // Asks the user to turn Bluetooth on: AdapterEnabled or AdapterEnableFailed.
    virtual void RequestEnableAdapter() = 0;
    // Asks the user to make this device visible for that many seconds; no event.
    virtual void RequestDiscoverability(int seconds) = 0;
    // Waits for one incoming link: ListeningStarted, or ListeningStopped when it could not start.
    virtual void StartServer(std::uint16_t port) = 0;
    // Opens the link to a host: ConnectedToServer or ConnectionToServerFailed, with that device.
    virtual void Connect(const std::string& address, std::uint16_t port) = 0;
    // The system picker of paired and nearby devices: DevicePicked, with the device or none.
    virtual void ShowDeviceList(bool flag) = 0;
    // Ends listening and any link; false when the package was never initialised.
    virtual bool Stop() = 0;
    // BluetoothMode::None, Server or Client.
    virtual int CurrentMode() const = 0;
    // Once per rendered frame: moves the link and raises the events that are due.
    virtual void Update() {}

    Event<void()> AdapterEnabled;
    Event<void()> AdapterEnableFailed;
    Event<void()> ListeningStarted;
    Event<void()> ListeningStopped;
    Event<void(const BluetoothDevice&)> ConnectedToServer;
    Event<void(const BluetoothDevice&)> ConnectionToServerFailed;
    Event<void(const std::optional<BluetoothDevice>&)> DevicePicked;

    // The package that the Bluetooth transport uses (by default the headless one, created when first asked);
    // tests set their own. Null resets to the default.
    static std::shared_ptr<BluetoothPackage> Current();
    static void SetCurrent(std::shared_ptr<BluetoothPackage> package);
};

}  // namespace vorn::platform
