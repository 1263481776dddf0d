/*
 * Turns what a transport raises into a list of short strings, so that a test can compare a whole
 * sequence of events at once. Attach adds a handler to the events of one transport, and the
 * handlers append to the shared list in call order. A test clears the list between its steps.
 */
#pragma once
// Every event of a transport, as text in the order raised.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MultiplayerAPI.h"

namespace vorn::testing {

struct Events {
    std::vector<std::string> lines;

    // The handlers keep a pointer to this object, so it must neither move nor end while the
    // transport can still raise events. Attaching twice to one transport would list its events
    // twice.
    void Attach(MultiplayerAPI& api) {
        // Errors are written as their enum number, so "connection error 15" means the value 15.
        // The handlers copy this lambda because it ends with Attach.
        const auto code = [](ConnectionError e) { return std::to_string(static_cast<int>(e)); };
        api.OnMessageReceived.Add([this](const std::vector<std::uint8_t>& bytes, const NetworkMessageInfo& info) {
            lines.push_back("message " + std::to_string(bytes.size()) + " from " + std::to_string(info.sender.id));
        });
        api.OnDisconnection.Add([this](DisconnectionReason r) {
            lines.push_back(r == DisconnectionReason::Disconnected ? "disconnection Disconnected"
                                                                    : "disconnection LostConnection");
        });
        api.OnLanGamesDiscovered.Add([this](const std::vector<std::string>& addresses) {
            std::string line = "discovered [";
            // The separator goes before all but the first address: AA:BB and CC:DD give
            // "discovered [AA:BB, CC:DD]", and an empty list gives "discovered []".
            for (size_t i = 0; i < addresses.size(); ++i) line += (i ? ", " : "") + addresses[i];
            lines.push_back(line + "]");
        });
        api.OnLanGamesDiscoveryError.Add([this, code](ConnectionError e) { lines.push_back("discovery error " + code(e)); });
        api.OnServerConnectionError.Add([this, code](ConnectionError e) { lines.push_back("connection error " + code(e)); });
        api.OnServerConnectionSuccess.Add([this] { lines.push_back("connection success"); });
        api.OnPlayerConnectedToServer.Add(
            [this](const NetworkPeer& p) { lines.push_back("player connected " + std::to_string(p.id)); });
        api.OnPlayerDisconnectedFromServer.Add(
            [this](const NetworkPeer& p) { lines.push_back("player disconnected " + std::to_string(p.id)); });
        api.OnServerInitializationError.Add(
            [this, code](ConnectionError e) { lines.push_back("initialization error " + code(e)); });
        api.OnServerStarted.Add([this] { lines.push_back("server started"); });
        api.OnServerStopped.Add([this] { lines.push_back("server stopped"); });
    }
};

}  // namespace vorn::testing
