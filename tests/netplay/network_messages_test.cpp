/*
 * Checks the byte format of the netplay messages, the errors that bad arrays raise, the text
 * forms, and the button and game state types the messages carry. A message starts with 13 bytes,
 * one for the type, four for the player index and eight for the frame, followed by its data.
 * Serialize writes this and FromBytes reads it back. The tests compare exact bytes and round trips
 * first, then damage a good array and look at the error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Exceptions.h"
#include "netplay/FakeTransport.h"
#include "netplay/NetworkMessages.h"
#include "platform/object/World.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Steps three characters at a time, two digits and one space, so the text needs exactly one
// separator between bytes, also where two literals join. The last pair needs no space after it.
Bytes Hex(const std::string& text) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3) bytes.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// A fraction, a negative option and two button bits, so that a swapped field or a lost sign shows
// in the bytes: 0.5 is 00 00 00 3F and -2 is FE FF FF FF.
const FrameInput kElement{0.5f, 1, 0, 0, InputButtons::Forward | InputButtons::Button1, -2};

// --- Bytes of each kind -----------------------------------------------------------------------------------------

TEST(NetworkMessages, InputBufferIsLittleEndianByteForByte) {
    // 41 bytes in all: the 13-byte header, a count of four bytes and one element of six four-byte
    // fields.
    const Bytes bytes = InputBufferMessage(1, -1, {kElement}).Serialize();
    EXPECT_EQ(bytes, Hex("00 01 00 00 00 FF FF FF FF FF FF FF FF 01 00 00 00 00 00 00 3F 00 00 80 3F 00 00 00 00 "
                         "00 00 00 00 11 00 00 00 FE FF FF FF"));
    const auto read = InputBufferMessage::FromBytes(bytes);
    EXPECT_EQ(read.playerIndex(), 1);
    EXPECT_EQ(read.frame(), -1);
    EXPECT_EQ(read.data(), std::vector<FrameInput>{kElement});
}

TEST(NetworkMessages, EveryKindReadsBackWhatItWrote) {
    const Bytes empty = InputBufferMessage(2, 7, {}).Serialize();
    // The header and the count, 13 + 4; the count is written even when it is zero.
    EXPECT_EQ(empty.size(), 17u);
    EXPECT_EQ(Bytes(empty.end() - 4, empty.end()), Hex("00 00 00 00"));
    EXPECT_TRUE(InputBufferMessage::FromBytes(empty).data().empty());

    const Bytes seed = RandomSeedSynchronizationMessage(1, -1, -1).Serialize();
    EXPECT_EQ(seed, Hex("01 01 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF"));
    EXPECT_EQ(RandomSeedSynchronizationMessage::FromBytes(seed).data(), -1);
    // 2 to the power 40 does not fit in 32 bits, so a frame cut to four bytes would fail here.
    const Bytes answer = RandomSeedSynchronizedMessage(2, 1LL << 40, 123456789).Serialize();
    EXPECT_EQ(answer.size(), 17u);
    EXPECT_EQ(RandomSeedSynchronizedMessage::FromBytes(answer).frame(), 1LL << 40);
    EXPECT_EQ(RandomSeedSynchronizedMessage::FromBytes(answer).data(), 123456789);

    const GameState state{{1, 2, 3}, {4, 5, 6}};
    const Bytes sync = SynchronizationMessage(2, 10, state).Serialize();
    // The state follows the header without a count: 13 bytes plus six floats of four bytes.
    EXPECT_EQ(sync.size(), 37u);
    EXPECT_TRUE(SynchronizationMessage::FromBytes(sync).data().Equals(state));
}

TEST(NetworkMessages, ATransportSendsTheSerialisedMessage) {
    // This test has no fixture, so it resets the world itself, on entry and again at the end.
    platform::World::Reset();
    auto transport = platform::World::CreateGameObject("Manager")->AddComponent<FakeTransport>();
    const RandomSeedSynchronizationMessage proposal(1, -1, -1);
    EXPECT_TRUE(transport->SendNetworkMessage(proposal));
    EXPECT_EQ(transport->sent, std::vector<Bytes>{proposal.Serialize()});
    platform::World::Reset();
}

// --- Malformed arrays -------------------------------------------------------------------------------------------

enum class Failure { None, EndOfData, Argument, Format };

// Turns the outcome of a read into a value that tests can compare. The pointer form lets an absent
// array be passed as null; exception types not caught here pass through and fail the test.
template <class Kind>
Failure ReadFailure(const Bytes* bytes) {
    try {
        Kind::FromBytes(bytes);
        return Failure::None;
    } catch (const EndOfDataException&) {
        return Failure::EndOfData;
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "bytes");
        return Failure::Argument;
    } catch (const FormatException&) {
        return Failure::Format;
    }
}

TEST(NetworkMessages, MalformedArraysFailWithTheirOwnError) {
    // Twelve bytes are one short of the header. Each kind reports EndOfData for all four type
    // values, so a cut header is reported ahead of a wrong type.
    const Bytes twelve(12, 0);
    for (std::uint8_t type = 0; type < 4; ++type) {
        Bytes header = twelve;
        header[0] = type;
        EXPECT_EQ(ReadFailure<InputBufferMessage>(&header), Failure::EndOfData) << int(type);
        EXPECT_EQ(ReadFailure<RandomSeedSynchronizationMessage>(&header), Failure::EndOfData) << int(type);
        EXPECT_EQ(ReadFailure<RandomSeedSynchronizedMessage>(&header), Failure::EndOfData) << int(type);
        EXPECT_EQ(ReadFailure<SynchronizationMessage>(&header), Failure::EndOfData) << int(type);
    }
    EXPECT_EQ(ReadFailure<InputBufferMessage>(nullptr), Failure::Argument);
    EXPECT_EQ(ReadFailure<SynchronizationMessage>(nullptr), Failure::Argument);

    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        Failure expected;
    };
    const Case cases[] = {
        {"count -1", [](Bytes& b) { b[13] = b[14] = b[15] = b[16] = 0xFF; }, Failure::EndOfData},
        {"count 2 with one element", [](Bytes& b) { b[13] = 2; }, Failure::EndOfData},
        // 48 GiB announced: refused before anything is allocated.
        {"count 0x7FFFFFFF", [](Bytes& b) { b[13] = b[14] = b[15] = 0xFF; b[16] = 0x7F; }, Failure::EndOfData},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, Failure::EndOfData},
        {"three junk bytes after", [](Bytes& b) { b.insert(b.end(), {1, 2, 3}); }, Failure::None},
        {"a state type byte", [](Bytes& b) { b[0] = 3; }, Failure::Format},
    };
    // Each case damages a fresh 41-byte message, in which the count lies at indices 13 to 16. A
    // count of 2 would need 17 + 48 = 65 bytes and so runs out of data, while surplus bytes at the
    // end are ignored.
    for (const Case& c : cases) {
        Bytes bytes = InputBufferMessage(1, -1, {kElement}).Serialize();
        c.change(bytes);
        EXPECT_EQ(ReadFailure<InputBufferMessage>(&bytes), c.expected) << c.name;
    }
}

TEST(NetworkMessages, TheFormatErrorNamesBothTypes) {
    auto message = [](const Bytes& bytes) {
        try {
            RandomSeedSynchronizedMessage::FromBytes(bytes);
        } catch (const FormatException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    Bytes sync = SynchronizationMessage(2, 10, {{1, 2, 3}, {4, 5, 6}}).Serialize();
    EXPECT_EQ(message(sync), "The message type was Syncronization, but it should have been RandomSeedSynchronized.");
    Bytes seed = RandomSeedSynchronizedMessage(1, 0, 0).Serialize();
    // The value 200 has no name, so the error text shows the number in its place.
    seed[0] = 200;
    EXPECT_EQ(message(seed), "The message type was 200, but it should have been RandomSeedSynchronized.");
}

// --- Text forms -------------------------------------------------------------------------------------------------

TEST(NetworkMessages, TextForms) {
    EXPECT_EQ(InputBufferMessage(1, -1, {kElement}).ToString(),
              "[InputBufferMessage | messageType = InputBuffer | playerIndex = 1 | currentFrame = -1 | data = "
              "{[FrameInput | horizontalAxis = 0.5 | horizontalAxisRaw = 1 | verticalAxis = 0 | verticalAxisRaw = 0 "
              "| buttons = Forward, Button1 | selected option = -2]}]");
    EXPECT_EQ(InputBufferMessage(2, 3, {}).ToString(),
              "[InputBufferMessage | messageType = InputBuffer | playerIndex = 2 | currentFrame = 3 | data = {}]");
    EXPECT_EQ(RandomSeedSynchronizedMessage(2, 0, -7).ToString(),
              "[RandomSeedSynchronizedMessage | messageType = RandomSeedSynchronized | playerIndex = 2 | "
              "currentFrame = 0 | data = -7]");
    EXPECT_EQ(SynchronizationMessage(1, 11, {{1, 2, 3}, {4, 5, 6}}).ToString(),
              "[SynchronizationMessage | messageType = Syncronization | playerIndex = 1 | currentFrame = 11 | data = "
              "{\"p1\"=\"(1.00, 2.00, 3.00)\", \"p2\"=\"(4.00, 5.00, 6.00)\"}]");
    EXPECT_EQ(GameState({1, 2, 3}, {4, 5, 6}).ToString(),
              "[GameState | p1Position = (1.00, 2.00, 3.00) | p2Position = (4.00, 5.00, 6.00)]");

    // A single bit without a name turns the whole mask into its decimal value, named bits
    // included: 1048576 + 1 = 1048577.
    const std::pair<InputButtons, std::string> masks[] = {
        {InputButtons::None, "None"},
        {InputButtons::Start | InputButtons::Up, "Up, Start"},
        {static_cast<InputButtons>(1u << 20 | 1u), "1048577"},
    };
    for (const auto& [mask, text] : masks) EXPECT_EQ(ToString(mask), text);
}

// --- Conversions and state records ------------------------------------------------------------------------------

TEST(ButtonPressConversions, MaskAndButtonsConvertBothWays) {
    // Start is bit 16, which is 65536. The values 17 and -1 match no button and give an empty mask
    // instead of being used as shift counts.
    EXPECT_EQ(ButtonPressConversions::ToInputButtons(ButtonPress::Start), static_cast<InputButtons>(65536));
    EXPECT_EQ(ButtonPressConversions::ToInputButtons(static_cast<ButtonPress>(17)), InputButtons::None);
    EXPECT_EQ(ButtonPressConversions::ToInputButtons(static_cast<ButtonPress>(-1)), InputButtons::None);
    const ButtonPress sequence[] = {ButtonPress::Up, ButtonPress::Up, ButtonPress::Button2};
    // Bits are combined with or, not added: 36 is 4 + 32, so the second Up changes nothing.
    EXPECT_EQ(ButtonPressConversions::ToInputButtons(sequence), static_cast<InputButtons>(36));
    EXPECT_EQ(ButtonPressConversions::ToInputButtons(std::span<const ButtonPress>()), InputButtons::None);

    EXPECT_EQ(ButtonPressConversions::ToButtonPresses(InputButtons::Forward | InputButtons::Up | InputButtons::Start),
              (std::vector<ButtonPress>{ButtonPress::Up, ButtonPress::Forward, ButtonPress::Start}));
    // Bits 17 to 31 belong to no button and are skipped.
    EXPECT_TRUE(ButtonPressConversions::ToButtonPresses(static_cast<InputButtons>(0xFFFE0000u)).empty());
}

TEST(GameState, EqualityIsExactAndTheHashWraps) {
    const GameState a{{1, 2, 3}, {4, 5, 6}};
    EXPECT_TRUE(a.Equals(GameState{{1, 2, 3}, {4, 5, 6}}));
    // Equals allows no tolerance: a difference of 0.00001 in one coordinate already makes it
    // false.
    EXPECT_FALSE(a.Equals(GameState{{1, 2.00001f, 3}, {4, 5, 6}}));
    EXPECT_FALSE(a.Equals(GameState{{1, 2, 3}, {4, 5, 6.00001f}}));
    const GameState big{{1e30f, -7, 3}, {0.1f, 1e-30f, -1e30f}};
    // Unsigned arithmetic wraps modulo 2^32 by definition, while signed overflow is undefined, so
    // the expected hash is computed unsigned and cast to signed only at the end.
    const auto h1 = static_cast<std::uint32_t>(big.p1Position.GetHashCode());
    const auto h2 = static_cast<std::uint32_t>(big.p2Position.GetHashCode());
    EXPECT_EQ(big.GetHashCode(), static_cast<std::int32_t>(h1 * 11u + h2 * 13u));
}

}  // namespace
}  // namespace vorn
