#pragma once
// What two devices of a network game send each other: four kinds of message, each one little-endian byte array.
//
//   offset 0  type (1 byte, 0 to 3)   1  playerIndex (int32)   5  frame (int64)   13  payload of the kind
//
// There is no padding, length prefix, checksum or version anywhere; bytes after the payload are ignored. Messages are
// immutable once built. Reading is checked at every step: an array that ends early, or an input buffer whose count is
// negative or larger than the bytes left could hold, fails with EndOfDataException before anything is allocated for
// it; a type byte that is not the kind's own fails with FormatException, checked after the payload has been read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/InputReferences.h"
#include "platform/math/Vector3.h"

namespace vorn {

enum class NetworkMessageType : std::uint8_t {
    InputBuffer = 0,
    RandomSeedSynchronization = 1,
    RandomSeedSynchronized = 2,
    Syncronization = 3,  // spelled so on purpose: it is part of the text forms
};

// The value's name; the decimal number for a byte that names no type.
std::string ToString(NetworkMessageType type);

// One bit per ButtonPress value n, 1 << n. Bits 17 to 31 are never set by the system but may arrive from a peer.
enum class InputButtons : std::uint32_t {
    None = 0,
    Forward = 1u << 0,
    Back = 1u << 1,
    Up = 1u << 2,
    Down = 1u << 3,
    Button1 = 1u << 4,
    Button2 = 1u << 5,
    Button3 = 1u << 6,
    Button4 = 1u << 7,
    Button5 = 1u << 8,
    Button6 = 1u << 9,
    Button7 = 1u << 10,
    Button8 = 1u << 11,
    Button9 = 1u << 12,
    Button10 = 1u << 13,
    Button11 = 1u << 14,
    Button12 = 1u << 15,
    Start = 1u << 16,
};

constexpr InputButtons operator|(InputButtons a, InputButtons b) {
    return static_cast<InputButtons>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr InputButtons operator&(InputButtons a, InputButtons b) {
    return static_cast<InputButtons>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr InputButtons& operator|=(InputButtons& a, InputButtons b) { return a = a | b; }

// The names of the set bits in ascending order joined by ", ", "None" for no bit, the decimal number when a bit
// outside the named ones is set.
std::string ToString(InputButtons buttons);

// A message type byte that is not the kind being read.
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

// A message that ends before what it announces.
class EndOfDataException : public std::runtime_error {
public:
    EndOfDataException() : std::runtime_error("Unable to read beyond the end of the message.") {}
};

// Writes little-endian values into an array that is already as long as the message.
class MessageWriter {
public:
    explicit MessageWriter(std::span<std::uint8_t> out) : out_(out) {}
    void WriteByte(std::uint8_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteFloat(float value);

private:
    void WriteBits(std::uint64_t bits, std::size_t size);
    std::span<std::uint8_t> out_;
    std::size_t position_ = 0;
};

// Reads little-endian values; every read past the end throws EndOfDataException.
class MessageReader {
public:
    explicit MessageReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    float ReadFloat();
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    std::uint64_t ReadBits(std::size_t size);
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// One frame of one player's inputs.
struct FrameInput {
    static constexpr std::size_t kSize = 24;
    static constexpr std::int32_t kNoOption = -2;  // every value below -1 reads as no option

    float horizontalAxis = 0;
    float horizontalAxisRaw = 0;
    float verticalAxis = 0;
    float verticalAxisRaw = 0;
    InputButtons buttons = InputButtons::None;
    std::int32_t selectedOption = kNoOption;

    static void Write(MessageWriter& writer, const FrameInput& input);
    static FrameInput Read(MessageReader& reader);
    std::string ToString() const;
    bool operator==(const FrameInput&) const = default;
};

// Both fighters' world positions in one network frame.
struct GameState {
    static constexpr std::size_t kSize = 24;

    platform::Vector3 p1Position;
    platform::Vector3 p2Position;

    static void Write(MessageWriter& writer, const GameState& state);
    static GameState Read(MessageReader& reader);

    // Exact, component by component.
    bool Equals(const GameState& other) const {
        return p1Position.Equals(other.p1Position) && p2Position.Equals(other.p2Position);
    }
    bool operator==(const GameState& other) const { return Equals(other); }
    // 11 × hash(p1) + 13 × hash(p2), wrapping.
    std::int32_t GetHashCode() const;
    std::string ToString() const;
};

class ButtonPressConversions {
public:
    ButtonPressConversions() = delete;
    // None for a value outside 0 to 16.
    static InputButtons ToInputButtons(ButtonPress button);
    static InputButtons ToInputButtons(std::span<const ButtonPress> buttons);
    // One entry per set bit in the order Up, Down, Back, Forward, Button1 … Button12, Start; bits 17 to 31 ignored.
    static std::vector<ButtonPress> ToButtonPresses(InputButtons buttons);
};

namespace detail {
void CheckMessageType(NetworkMessageType read, NetworkMessageType own);
[[noreturn]] void ThrowAbsentBytes();
}  // namespace detail

// The base of the four kinds. Each kind has a static FromBytes rather than a constructor from bytes: the payload
// reader is the kind's own, which a base constructor could not reach.
template <class T>
class NetworkMessage {
public:
    static constexpr std::size_t kHeaderSize = 13;

    virtual ~NetworkMessage() = default;

    NetworkMessageType messageType() const { return messageType_; }
    std::int32_t playerIndex() const { return playerIndex_; }
    std::int64_t frame() const { return frame_; }
    const T& data() const { return data_; }

    // The whole message in one array, sized before anything is written.
    std::vector<std::uint8_t> Serialize() const {
        std::vector<std::uint8_t> bytes(kHeaderSize + PayloadSize());
        MessageWriter writer(bytes);
        writer.WriteByte(static_cast<std::uint8_t>(messageType_));
        writer.WriteInt32(playerIndex_);
        writer.WriteInt64(frame_);
        AddToStream(writer, data_);
        return bytes;
    }

    // "[Kind | messageType = … | playerIndex = … | currentFrame = … | data = …]"
    virtual std::string ToString() const {
        return "[" + KindName() + " | messageType = " + vorn::ToString(messageType_) +
               " | playerIndex = " + std::to_string(playerIndex_) + " | currentFrame = " + std::to_string(frame_) +
               " | data = " + DataText() + "]";
    }

protected:
    NetworkMessage(NetworkMessageType messageType, std::int32_t playerIndex, std::int64_t frame, T data)
        : messageType_(messageType), playerIndex_(playerIndex), frame_(frame), data_(std::move(data)) {}

    virtual std::size_t PayloadSize() const = 0;
    virtual void AddToStream(MessageWriter& writer, const T& data) const = 0;
    virtual std::string KindName() const = 0;
    virtual std::string DataText() const = 0;

    // Header, then the kind's payload, then the type check: a caller picks the kind from the first byte.
    template <class Kind>
    static Kind ReadAs(std::span<const std::uint8_t> bytes) {
        MessageReader reader(bytes);
        const auto type = static_cast<NetworkMessageType>(reader.ReadByte());
        const std::int32_t playerIndex = reader.ReadInt32();
        const std::int64_t frame = reader.ReadInt64();
        T data = Kind::ReadFromStream(reader);
        detail::CheckMessageType(type, Kind::kType);
        return Kind(playerIndex, frame, std::move(data));
    }
    template <class Kind>
    static Kind ReadAs(const std::vector<std::uint8_t>* bytes) {
        if (!bytes) detail::ThrowAbsentBytes();
        return ReadAs<Kind>(std::span<const std::uint8_t>(*bytes));
    }

private:
    NetworkMessageType messageType_;
    std::int32_t playerIndex_;
    std::int64_t frame_;
    T data_;
};

class InputBufferMessage : public NetworkMessage<std::vector<FrameInput>> {
public:
    static constexpr NetworkMessageType kType = NetworkMessageType::InputBuffer;

    InputBufferMessage(std::int32_t playerIndex, std::int64_t frame, std::vector<FrameInput> data)
        : NetworkMessage(kType, playerIndex, frame, std::move(data)) {}

    static InputBufferMessage FromBytes(std::span<const std::uint8_t> bytes) { return ReadAs<InputBufferMessage>(bytes); }
    // An absent array is an ArgumentNullException naming "bytes".
    static InputBufferMessage FromBytes(const std::vector<std::uint8_t>* bytes) {
        return ReadAs<InputBufferMessage>(bytes);
    }

protected:
    friend class NetworkMessage<std::vector<FrameInput>>;
    std::size_t PayloadSize() const override { return 4 + FrameInput::kSize * data().size(); }
    void AddToStream(MessageWriter& writer, const std::vector<FrameInput>& data) const override;
    static std::vector<FrameInput> ReadFromStream(MessageReader& reader);
    std::string KindName() const override { return "InputBufferMessage"; }
    std::string DataText() const override;
};

// The two seed kinds carry the same payload and differ only in their type.
template <NetworkMessageType Type>
class SeedMessage : public NetworkMessage<std::int32_t> {
public:
    static constexpr NetworkMessageType kType = Type;

    SeedMessage(std::int32_t playerIndex, std::int64_t frame, std::int32_t seed)
        : NetworkMessage(kType, playerIndex, frame, seed) {}

    static SeedMessage FromBytes(std::span<const std::uint8_t> bytes) { return ReadAs<SeedMessage>(bytes); }
    static SeedMessage FromBytes(const std::vector<std::uint8_t>* bytes) { return ReadAs<SeedMessage>(bytes); }

protected:
    friend class NetworkMessage<std::int32_t>;
    std::size_t PayloadSize() const override { return 4; }
    void AddToStream(MessageWriter& writer, const std::int32_t& seed) const override { writer.WriteInt32(seed); }
    static std::int32_t ReadFromStream(MessageReader& reader) { return reader.ReadInt32(); }
    std::string KindName() const override { return vorn::ToString(kType) + "Message"; }
    std::string DataText() const override { return std::to_string(data()); }
};

// The hosting device's proposal of the game's random seed.
using RandomSeedSynchronizationMessage = SeedMessage<NetworkMessageType::RandomSeedSynchronization>;
// The joining device's answer: it has seeded its generator with this seed.
using RandomSeedSynchronizedMessage = SeedMessage<NetworkMessageType::RandomSeedSynchronized>;

// One device's record of both fighters' positions in a frame, for the other to compare.
class SynchronizationMessage : public NetworkMessage<GameState> {
public:
    static constexpr NetworkMessageType kType = NetworkMessageType::Syncronization;

    SynchronizationMessage(std::int32_t playerIndex, std::int64_t frame, GameState data)
        : NetworkMessage(kType, playerIndex, frame, data) {}

    static SynchronizationMessage FromBytes(std::span<const std::uint8_t> bytes) {
        return ReadAs<SynchronizationMessage>(bytes);
    }
    static SynchronizationMessage FromBytes(const std::vector<std::uint8_t>* bytes) {
        return ReadAs<SynchronizationMessage>(bytes);
    }

protected:
    friend class NetworkMessage<GameState>;
    std::size_t PayloadSize() const override { return GameState::kSize; }
    void AddToStream(MessageWriter& writer, const GameState& state) const override { GameState::Write(writer, state); }
    static GameState ReadFromStream(MessageReader& reader) { return GameState::Read(reader); }
    std::string KindName() const override { return "SynchronizationMessage"; }
    std::string DataText() const override;
};

}  // namespace vorn
