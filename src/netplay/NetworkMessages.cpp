/*
 * Turns the messages of a network game into bytes and back, and into text for logs. Serialize
 * sizes one array from the kind's PayloadSize, then AddToStream and the record Write functions
 * fill it through WriteBits; FromBytes takes the reverse path down to ReadBits, which holds the
 * bounds check. No byte marks a field, so a record's Write and Read must name the same fields in
 * the same order and widths, and its kSize must equal their sum.
 */
#include "netplay/NetworkMessages.h"

#include <array>
#include <bit>
#include <charconv>

#include "core/MultiplayerAPI.h"
#include "data/Exceptions.h"

namespace vorn {

// The two seed kinds, and a byte that names no type, give false.
bool IsSentEveryFrame(NetworkMessageType type) {
    return type == NetworkMessageType::InputBuffer || type == NetworkMessageType::Syncronization;
}

namespace {

// Bits 0 to 16, 0x1FFFF. It has to grow together with the name table and the loop bound in
// ToString.
constexpr std::uint32_t kNamedButtons = (1u << 17) - 1;

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // The shortest form of a float fits well within 32 characters, so the error code can be
    // ignored. to_chars writes no terminating zero, hence the string is built up to end.
    std::array<char, 32> text{};
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    (void)error;
    return std::string(text.data(), end);
}

// The index is not checked; ToString keeps it within 0 to 16.
const char* ButtonName(int bit) {
    static constexpr std::array<const char*, 17> names{
        "Forward", "Back",    "Up",      "Down",    "Button1",  "Button2",  "Button3",  "Button4", "Button5",
        "Button6", "Button7", "Button8", "Button9", "Button10", "Button11", "Button12", "Start"};
    return names[static_cast<std::size_t>(bit)];
}

}  // namespace

std::string ToString(NetworkMessageType type) {
    switch (type) {
        case NetworkMessageType::InputBuffer: return "InputBuffer";
        case NetworkMessageType::RandomSeedSynchronization: return "RandomSeedSynchronization";
        case NetworkMessageType::RandomSeedSynchronized: return "RandomSeedSynchronized";
        case NetworkMessageType::Syncronization: return "Syncronization";
    }
    // Reached by a cast byte outside the enum: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(InputButtons buttons) {
    const auto bits = static_cast<std::uint32_t>(buttons);
    if (bits == 0) return "None";
    // One unnamed bit turns the whole text into a signed number. Forward with Button1 is 17 and
    // prints as "Forward, Button1"; with bit 17 added it prints as "131089".
    if ((bits & ~kNamedButtons) != 0) return std::to_string(static_cast<std::int32_t>(bits));
    std::string text;
    for (int bit = 0; bit < 17; ++bit) {
        if ((bits & (1u << bit)) == 0) continue;
        if (!text.empty()) text += ", ";
        text += ButtonName(bit);
    }
    return text;
}

// --- Byte order -----------------------------------------------------------------------------------------------------

void MessageWriter::WriteBits(std::uint64_t bits, std::size_t size) {
    // Shifting makes the result independent of the host's byte order: the int32 0x01020304 goes
    // out as 04 03 02 01. There is no bounds check here, so the array must already have room for
    // size more bytes.
    for (std::size_t i = 0; i < size; ++i) out_[position_ + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    position_ += size;
}

void MessageWriter::WriteByte(std::uint8_t value) { WriteBits(value, 1); }
void MessageWriter::WriteInt32(std::int32_t value) { WriteBits(static_cast<std::uint32_t>(value), 4); }
void MessageWriter::WriteInt64(std::int64_t value) { WriteBits(static_cast<std::uint64_t>(value), 8); }
// The bit pattern is copied, not the number converted, so negative zero and NaN payloads go out as
// they are.
void MessageWriter::WriteFloat(float value) { WriteBits(std::bit_cast<std::uint32_t>(value), 4); }

std::uint64_t MessageReader::ReadBits(std::size_t size) {
    // Tested before position_ moves, so a failed read consumes nothing and remaining() can never
    // wrap below zero.
    if (remaining() < size) throw EndOfDataException();
    std::uint64_t bits = 0;
    // Widened before the shift: a byte would otherwise promote to int, too narrow for the shifts
    // of up to 56 that an int64 needs.
    for (std::size_t i = 0; i < size; ++i) bits |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
    position_ += size;
    return bits;
}

std::uint8_t MessageReader::ReadByte() { return static_cast<std::uint8_t>(ReadBits(1)); }
std::int32_t MessageReader::ReadInt32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadBits(4))); }
std::int64_t MessageReader::ReadInt64() { return static_cast<std::int64_t>(ReadBits(8)); }
float MessageReader::ReadFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBits(4))); }

// --- Records --------------------------------------------------------------------------------------------------------

void FrameInput::Write(MessageWriter& writer, const FrameInput& input) {
    // Six fields of 4 bytes make kSize, 24. The same constant sizes the outgoing array and limits
    // the count accepted in ReadFromStream.
    writer.WriteFloat(input.horizontalAxis);
    writer.WriteFloat(input.horizontalAxisRaw);
    writer.WriteFloat(input.verticalAxis);
    writer.WriteFloat(input.verticalAxisRaw);
    writer.WriteInt32(static_cast<std::int32_t>(input.buttons));
    writer.WriteInt32(input.selectedOption);
}

FrameInput FrameInput::Read(MessageReader& reader) {
    FrameInput input;
    input.horizontalAxis = reader.ReadFloat();
    input.horizontalAxisRaw = reader.ReadFloat();
    input.verticalAxis = reader.ReadFloat();
    input.verticalAxisRaw = reader.ReadFloat();
    // Unnamed bits are kept rather than rejected.
    input.buttons = static_cast<InputButtons>(static_cast<std::uint32_t>(reader.ReadInt32()));
    input.selectedOption = reader.ReadInt32();
    return input;
}

std::string FrameInput::ToString() const {
    return "[FrameInput | horizontalAxis = " + FloatText(horizontalAxis) +
           " | horizontalAxisRaw = " + FloatText(horizontalAxisRaw) + " | verticalAxis = " + FloatText(verticalAxis) +
           " | verticalAxisRaw = " + FloatText(verticalAxisRaw) + " | buttons = " + vorn::ToString(buttons) +
           " | selected option = " + std::to_string(selectedOption) + "]";
}

void GameState::Write(MessageWriter& writer, const GameState& state) {
    for (const platform::Vector3* v : {&state.p1Position, &state.p2Position}) {
        writer.WriteFloat(v->x);
        writer.WriteFloat(v->y);
        writer.WriteFloat(v->z);
    }
}

GameState GameState::Read(MessageReader& reader) {
    GameState state;
    for (platform::Vector3* v : {&state.p1Position, &state.p2Position}) {
        v->x = reader.ReadFloat();
        v->y = reader.ReadFloat();
        v->z = reader.ReadFloat();
    }
    return state;
}

std::int32_t GameState::GetHashCode() const {
    // Unsigned, because the sums may overflow and signed overflow is undefined.
    const auto h1 = static_cast<std::uint32_t>(p1Position.GetHashCode());
    const auto h2 = static_cast<std::uint32_t>(p2Position.GetHashCode());
    return static_cast<std::int32_t>(11u * h1 + 13u * h2);
}

std::string GameState::ToString() const {
    return "[GameState | p1Position = " + p1Position.ToString() + " | p2Position = " + p2Position.ToString() + "]";
}

// --- Button conversions ---------------------------------------------------------------------------------------------

InputButtons ButtonPressConversions::ToInputButtons(ButtonPress button) {
    const int n = static_cast<int>(button);
    // The range test guards the shift, which is undefined for a negative count or one of 32 and
    // more. Button4 has value 7 and gives 128.
    return n >= 0 && n <= 16 ? static_cast<InputButtons>(1u << n) : InputButtons::None;
}

InputButtons ButtonPressConversions::ToInputButtons(std::span<const ButtonPress> buttons) {
    InputButtons mask = InputButtons::None;
    // Duplicates merge, values out of range add nothing, and an empty span gives None.
    for (ButtonPress button : buttons) mask |= ToInputButtons(button);
    return mask;
}

std::vector<ButtonPress> ButtonPressConversions::ToButtonPresses(InputButtons buttons) {
    // This order is not the bit order: Forward with Up yields Up, Forward here, while ToString
    // names Forward first.
    static constexpr std::array<ButtonPress, 17> order{
        ButtonPress::Up,      ButtonPress::Down,     ButtonPress::Back,     ButtonPress::Forward, ButtonPress::Button1,
        ButtonPress::Button2, ButtonPress::Button3,  ButtonPress::Button4,  ButtonPress::Button5, ButtonPress::Button6,
        ButtonPress::Button7, ButtonPress::Button8,  ButtonPress::Button9,  ButtonPress::Button10,
        ButtonPress::Button11, ButtonPress::Button12, ButtonPress::Start};
    std::vector<ButtonPress> presses;
    for (ButtonPress button : order) {
        if ((buttons & ToInputButtons(button)) != InputButtons::None) presses.push_back(button);
    }
    return presses;
}

// --- Messages -------------------------------------------------------------------------------------------------------

void detail::CheckMessageType(NetworkMessageType read, NetworkMessageType own) {
    // Dispatch picks the kind by this same byte, so on that path the two agree; the check matters
    // to a caller that picks the kind some other way.
    if (read != own) {
        throw FormatException("The message type was " + vorn::ToString(read) + ", but it should have been " +
                              vorn::ToString(own) + ".");
    }
}

void detail::ThrowAbsentBytes() { throw ArgumentNullException("bytes"); }

void InputBufferMessage::AddToStream(MessageWriter& writer, const std::vector<FrameInput>& data) const {
    // The count takes the 4 bytes that PayloadSize adds to 24 per frame: two frames make 52, or 65
    // with the header.
    writer.WriteInt32(static_cast<std::int32_t>(data.size()));
    for (const FrameInput& input : data) FrameInput::Write(writer, input);
}

std::vector<FrameInput> InputBufferMessage::ReadFromStream(MessageReader& reader) {
    // With 50 bytes left after the count, 50 / 24 allows 2 frames: a count of 3 throws, a count of
    // 2 leaves 2 bytes unread. Dividing avoids a product that could overflow a narrow size_t.
    const std::int32_t count = reader.ReadInt32();
    // A peer's count is checked against what is left before anything is allocated for it.
    if (count < 0 || static_cast<std::size_t>(count) > reader.remaining() / FrameInput::kSize)
        throw EndOfDataException();
    std::vector<FrameInput> data;
    data.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) data.push_back(FrameInput::Read(reader));
    return data;
}

std::string InputBufferMessage::DataText() const {
    // An empty buffer gives "{}".
    std::string text = "{";
    for (std::size_t i = 0; i < data().size(); ++i) {
        if (i > 0) text += ", ";
        text += data()[i].ToString();
    }
    return text + "}";
}

std::string SynchronizationMessage::DataText() const {
    // Uses quoted keys in braces, unlike the bracketed form of GameState::ToString.
    return "{\"p1\"=\"" + data().p1Position.ToString() + "\", \"p2\"=\"" + data().p2Position.ToString() + "\"}";
}

}  // namespace vorn
