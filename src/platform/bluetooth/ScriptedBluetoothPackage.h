#pragma once
// A Bluetooth package that a test scripts: it answers the queries with what the test sets, keeps a journal of the
// requests, and raises nothing on its own; the test raises the package's events as the platform would.
#include <string>
#include <vector>

#include "platform/bluetooth/BluetoothPackage.h"

namespace vorn::platform {

class ScriptedBluetoothPackage : public BluetoothPackage {
public:
    bool adapterEnabled = true;
    bool initializeResult = true;
    int mode = BluetoothMode::None;
    bool initialized = false;
    // "Initialize Vorn", "RequestEnableAdapter", "RequestDiscoverability 120", "StartServer 4464",
    // "Connect AA:BB 5000", "ShowDeviceList false", "Stop", in call order; a test may point it at another
    // journal (the scripted networking's) to see the order of both.
    std::vector<std::string> requests;
    std::vector<std::string>* journal = &requests;
    int updates = 0;

    bool Initialize(const std::string& serviceIdentifier) override {
        journal->push_back("Initialize " + serviceIdentifier);
        initialized = initializeResult;
        return initializeResult;
    }
    bool IsAdapterEnabled() const override { return adapterEnabled; }
    void RequestEnableAdapter() override { journal->push_back("RequestEnableAdapter"); }
    void RequestDiscoverability(int seconds) override {
        journal->push_back("RequestDiscoverability " + std::to_string(seconds));
    }
    void StartServer(std::uint16_t port) override { journal->push_back("StartServer " + std::to_string(port)); }
    void Connect(const std::string& address, std::uint16_t port) override {
        journal->push_back("Connect " + address + " " + std::to_string(port));
    }
    void ShowDeviceList(bool flag) override { journal->push_back(flag ? "ShowDeviceList true" : "ShowDeviceList false"); }
    bool Stop() override {
        journal->push_back("Stop");
        mode = BluetoothMode::None;
        return initialized;
    }
    int CurrentMode() const override { return mode; }
    void Update() override { ++updates; }
};

}  // namespace vorn::platform
