/*
 * Holds what the transports share: the process-wide current networking, the hash that tells games
 * apart, the table of named call handlers and the packet layout of a call. Current makes the ENet
 * networking on first demand, while the per-frame pump and flush leave an empty slot empty.
 * DecodeCall reverses EncodeCall, and the name it yields is the kind of key RunCall looks up.
 */
#include "platform/network/PeerNetwork.h"

#include "platform/network/EnetPeerNetwork.h"

namespace vorn::platform {
namespace {

// Returns the slot by reference so that callers can fill or replace it; the static is built on
// first use, whatever the order of other static initialisation.
std::shared_ptr<PeerNetwork>& CurrentSlot() {
    static std::shared_ptr<PeerNetwork> current;
    return current;
}

}  // namespace

std::uint32_t GameIdentifierHash(std::string_view gameIdentifier) {
    std::uint32_t hash = 2166136261u;
    for (const char c : gameIdentifier) {
        // The cast stops a negative char from sign-extending into the upper 24 bits, which would
        // make the hash depend on the platform's char signedness. Both sides must agree on it: "a"
        // gives 0xe40c292c, and an empty text leaves the starting value.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::uint32_t ConnectionData(std::string_view gameIdentifier, std::string_view gameData) {
    const std::uint32_t game = GameIdentifierHash(gameIdentifier);
    if (gameData.empty()) return game;
    std::string both(gameIdentifier);
    // The zero byte marks where the identifier ends; without it "ab" with "c" and "a" with "bc"
    // would hash the same text.
    both.push_back('\0');
    both.append(gameData);
    return (game & 0xff000000u) | (GameIdentifierHash(both) & 0x00ffffffu);
}

void PeerNetwork::RegisterCall(const std::string& name, PeerCallHandler handler) {
    if (handler)
        calls_[name] = std::move(handler);
    else
        calls_.erase(name);
}

bool PeerNetwork::RunCall(std::string_view name, std::span<const std::uint8_t> bytes, const PeerCallInfo& info) const {
    // The map's transparent comparison finds a string_view without building a string.
    const auto found = calls_.find(name);
    if (found == calls_.end()) return false;
    const PeerCallHandler handler = found->second;  // the handler may unregister itself
    handler(bytes, info);
    return true;
}

std::shared_ptr<PeerNetwork> PeerNetwork::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_shared<EnetPeerNetwork>();
    return current;
}

void PeerNetwork::SetCurrent(std::shared_ptr<PeerNetwork> network) { CurrentSlot() = std::move(network); }

void PeerNetwork::PumpCurrent() {
    if (auto& current = CurrentSlot()) current->Pump();
}

void PeerNetwork::FlushCurrent() {
    if (auto& current = CurrentSlot()) current->Flush();
}

std::vector<std::uint8_t> EncodeCall(std::string_view name, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> packet;
    packet.reserve(1 + name.size() + bytes.size());
    // The name must fit in 255 bytes: the cast keeps the low eight bits, so a length of 256 would
    // be written as 0.
    packet.push_back(static_cast<std::uint8_t>(name.size()));
    packet.insert(packet.end(), name.begin(), name.end());
    packet.insert(packet.end(), bytes.begin(), bytes.end());
    return packet;
}

bool DecodeCall(std::span<const std::uint8_t> packet, std::string_view& name, std::span<const std::uint8_t>& bytes) {
    if (packet.empty()) return false;
    const size_t length = packet[0];
    // With length byte 3, a packet needs at least 4 bytes; one of 5 leaves a single payload byte,
    // one of 4 an empty payload. On failure both outputs stay untouched.
    if (packet.size() < 1 + length) return false;
    // Both results are views into packet, so they are valid only while its buffer lives.
    name = std::string_view(reinterpret_cast<const char*>(packet.data() + 1), length);
    bytes = packet.subspan(1 + length);
    return true;
}

}  // namespace vorn::platform
