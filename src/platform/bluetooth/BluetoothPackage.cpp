/*
 * Supplies the Bluetooth package in use, and a default one that answers every request with
 * failure. Its requests only queue an Answer, and Update raises the matching events later, so a
 * caller never gets its event inside its own request. Current and SetCurrent share one slot, which
 * is filled with the default when it is found empty.
 */
#include "platform/bluetooth/BluetoothPackage.h"

#include <vector>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {

// This machine has no Bluetooth adapter: the package reports it off and every request to turn it on fails. The
// other requests, which the game makes only with the adapter on, fail as well rather than wait for ever.
class HeadlessBluetoothPackage : public BluetoothPackage {
public:
    bool Initialize(const std::string&) override {
        initialized_ = true;
        return true;
    }
    bool IsAdapterEnabled() const override { return false; }
    void RequestEnableAdapter() override { Queue(Answer::EnableFailed); }
    // Queues nothing, since this request has no event.
    void RequestDiscoverability(int) override {}
    void StartServer(std::uint16_t) override { Queue(Answer::ListeningStopped); }
    void Connect(const std::string& address, std::uint16_t) override {
        // Kept here until Update raises the event, because an Answer carries no device.
        failedDevice_ = BluetoothDevice{address};
        Queue(Answer::ConnectionFailed);
    }
    void ShowDeviceList(bool) override { Queue(Answer::NoDevicePicked); }
    bool Stop() override {
        // Answers still queued are dropped, so no event follows for them.
        due_.clear();
        return initialized_;
    }
    int CurrentMode() const override { return BluetoothMode::None; }

    void Update() override {
        // Takes the whole queue first: a handler that makes a new request adds to due_, not to the
        // list being walked, and is answered at the next Update.
        const auto due = std::move(due_);
        due_.clear();
        for (const Answer answer : due) {
            switch (answer) {
                case Answer::EnableFailed: AdapterEnableFailed.Raise(); break;
                case Answer::ListeningStopped: ListeningStopped.Raise(); break;
                case Answer::ConnectionFailed: ConnectionToServerFailed.Raise(failedDevice_); break;
                case Answer::NoDevicePicked: DevicePicked.Raise(std::optional<BluetoothDevice>()); break;
            }
        }
    }

private:
    enum class Answer { EnableFailed, ListeningStopped, ConnectionFailed, NoDevicePicked };
    void Queue(Answer answer) {
        if (answer == Answer::EnableFailed) Log::Warning("Bluetooth: there is no adapter to turn on");
        due_.push_back(answer);
    }

    bool initialized_ = false;
    BluetoothDevice failedDevice_;
    std::vector<Answer> due_;
};

// A function-local static is built on first use, so it is ready even for a call during static
// initialisation.
std::shared_ptr<BluetoothPackage>& CurrentSlot() {
    static std::shared_ptr<BluetoothPackage> current;
    return current;
}

}  // namespace

// Returns a shared owner, so a caller's package outlives a later SetCurrent. After a reset to
// null, the next call builds a fresh default.
std::shared_ptr<BluetoothPackage> BluetoothPackage::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_shared<HeadlessBluetoothPackage>();
    return current;
}

void BluetoothPackage::SetCurrent(std::shared_ptr<BluetoothPackage> package) { CurrentSlot() = std::move(package); }

}  // namespace vorn::platform
