// The loopback Bluetooth package: the link over a Unix stream socket, its service check, the UDP relay to the
// host's legacy server and back, and links that end.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "netplay/BluetoothLoopbackLink.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

using platform::BluetoothDevice;
namespace BluetoothMode = platform::BluetoothMode;
using Bytes = std::vector<std::uint8_t>;

// Updates both packages until the end has a datagram; none after a generous number of tries.
std::optional<std::pair<Bytes, std::uint16_t>> Await(testing::BluetoothLoopbackLink& link,
                                                     const testing::LoopbackUdpEnd& end) {
    // The datagram passes through several sockets, so one update may not bring it across. With
    // 2000 tries and 200 microseconds of sleep after each, giving up takes at least 0.4 seconds.
    for (int i = 0; i < 2000; ++i) {
        link.Update();
        if (auto got = end.Receive()) return got;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    // The values run 3, 10, 17 and so on, wrapping at 256, so entry 37 is 262 - 256 = 6. As 7 is
    // odd, they repeat only after 256 bytes, and bytes that were shifted or swapped on the way
    // show up in the comparison.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(BluetoothLoopback, EventsComeFromTheUpdateOnly) {
    testing::BluetoothLoopbackLink link;
    std::vector<std::string> heard;
    link.host->ListeningStarted.Add([&] { heard.push_back("listening"); });
    link.joiner->ConnectedToServer.Add([&](const BluetoothDevice& d) { heard.push_back("connected " + d.address); });
    link.joiner->DevicePicked.Add([&](const std::optional<BluetoothDevice>& d) {
        heard.push_back(d ? "picked " + d->address : "picked none");
    });
    link.host->Initialize("Vorn");
    link.joiner->Initialize("Vorn");
    link.host->StartServer(link.server.port());
    link.joiner->ShowDeviceList(false);
    // Both calls have had their effect by now, yet their events wait for the update. A caller can
    // therefore finish its own set-up before a handler runs.
    EXPECT_TRUE(heard.empty());
    link.Update();
    // The host is updated before the joiner, which fixes this order. The picked address is the
    // path of the host's socket, and it is what Connect takes next.
    EXPECT_EQ(heard, (std::vector<std::string>{"listening", "picked " + link.path}));
    link.joiner->Connect(link.path, link.clientPort);
    // Still the two earlier lines: Connect too leaves its result to the next update.
    EXPECT_EQ(heard.size(), 2u);
    link.Update();
    EXPECT_EQ(heard.back(), "connected " + link.path);
    EXPECT_EQ(link.host->CurrentMode(), BluetoothMode::Server);
    EXPECT_EQ(link.joiner->CurrentMode(), BluetoothMode::Client);
}

TEST(BluetoothLoopback, DatagramsCrossBothWaysUnchanged) {
    testing::BluetoothLoopbackLink link;
    link.Link();
    ASSERT_TRUE(link.host->linked());
    // Size 0 checks that an empty datagram still arrives as one and is not taken for silence, so
    // the frame on the stream has to carry a length of 0.
    for (const std::size_t size : {0u, 1u, 161u, 1400u}) {
        SCOPED_TRACE(size);
        const Bytes out = Pattern(size);
        // The game's client talks to a local port, where the joiner's relay picks the datagram up
        // for the link.
        link.client.SendTo(link.clientPort, out);
        const auto atServer = Await(link, link.server);
        ASSERT_TRUE(atServer);
        EXPECT_EQ(atServer->first, out);

        // The server answers whoever sent it: the host's relay socket.
        const Bytes back = Pattern(size + 5);
        link.server.SendTo(atServer->second, back);
        const auto atClient = Await(link, link.client);
        ASSERT_TRUE(atClient);
        EXPECT_EQ(atClient->first, back);
        // The answer comes from the port the client sent to. To the legacy client the relay
        // therefore looks like the server itself.
        EXPECT_EQ(atClient->second, link.clientPort);
    }
}

TEST(BluetoothLoopback, AnotherServiceIsRefusedAndTheHostGoesOnListening) {
    platform::CapturedLog log;
    testing::BluetoothLoopbackLink link;
    // The two ends name different services, so the host drops the link once it has read the
    // joiner's identifier.
    link.Link("Vorn", "Other");
    EXPECT_FALSE(link.host->linked());
    EXPECT_TRUE(log.Contains("refused a link for another service"));
    link.client.SendTo(link.clientPort, Pattern(10));
    // A fixed number of updates replaces Await here, because nothing is expected and Await would
    // run through all its tries.
    for (int i = 0; i < 20; ++i) link.Update();
    EXPECT_FALSE(link.server.Receive());

    // Only the joiner starts over. The host was not told to listen again, so linking now proves
    // that the refusal left its listening socket open.
    link.joiner->Initialize("Vorn");
    link.joiner->Connect(link.path, link.clientPort);
    for (int i = 0; i < 5; ++i) link.Update();
    EXPECT_TRUE(link.host->linked());
}

// Bad frames from the other end of the link, written straight to the host's socket.
TEST(BluetoothLoopback, ATruncatedOrTooLongFrameClosesTheLink) {
    struct Case {
        const char* name;
        Bytes after;  // what follows the identifier frame
        const char* logged;
    };
    // The first two bytes of a frame are its length, low byte first. 0xff, 0xff announces 65535
    // bytes, which is over the limit whatever follows. 10, 0 announces ten bytes, of which three
    // come.
    const Case cases[] = {
        {"too long", {0xff, 0xff, 1, 2, 3}, "is too long"},
        {"truncated", {10, 0, 1, 2, 3}, "a truncated frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::CapturedLog log;
        testing::BluetoothLoopbackLink link;
        link.host->Initialize("Vorn");
        link.host->StartServer(link.server.port());
        link.Update();
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed, and at most one byte less than the field is copied, so the path
        // stays terminated.
        std::strncpy(address.sun_path, link.path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // A valid identifier frame comes first, length 4 and then the name. Without it the service
        // check would end the link before the bad frame was looked at.
        Bytes bytes{4, 0, 'V', 'o', 'r', 'n'};
        bytes.insert(bytes.end(), c.after.begin(), c.after.end());
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // Bytes already written can still be read after the close. The close is what makes the
        // short frame truncated: with the socket open, the host could only wait for the other
        // seven bytes.
        close(fd);
        for (int i = 0; i < 5; ++i) link.Update();
        EXPECT_FALSE(link.host->linked());
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST(BluetoothLoopback, StopClosesTheLinkTheRelayAndTheListeningSocket) {
    testing::BluetoothLoopbackLink link;
    link.Link();
    ASSERT_TRUE(link.host->linked());
    EXPECT_TRUE(link.host->Stop());
    EXPECT_EQ(link.host->CurrentMode(), BluetoothMode::None);
    // A Unix socket leaves its file behind unless it is unlinked, and a leftover file would make a
    // later bind to the same path fail.
    EXPECT_FALSE(std::filesystem::exists(link.path));
    for (int i = 0; i < 5; ++i) link.Update();
    // The joining side hears the link end; its relay no longer carries anything.
    EXPECT_FALSE(link.joiner->linked());
    link.client.SendTo(link.clientPort, Pattern(3));
    // This waits through all the tries, since nothing may arrive.
    EXPECT_FALSE(Await(link, link.server));
}

TEST(BluetoothLoopback, TheAdapterAnswersAsSet) {
    struct Case {
        bool on;
        bool answer;
        const char* heard;
    };
    // The adapter is off in both cases, and only the answer to the request to enable it differs.
    // After the update the adapter state equals that answer.
    for (const Case c : {Case{false, false, "failed"}, Case{false, true, "enabled"}}) {
        platform::LoopbackBluetoothPackage package({"", c.on, c.answer, {}});
        std::string heard;
        package.AdapterEnabled.Add([&] { heard = "enabled"; });
        package.AdapterEnableFailed.Add([&] { heard = "failed"; });
        package.RequestEnableAdapter();
        package.Update();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(package.IsAdapterEnabled(), c.answer);
        // Never initialised: stop fails. An empty device list picks none.
        EXPECT_FALSE(package.Stop());
        // Starting from false, this becomes true only if the event came and carried no device.
        bool pickedNone = false;
        package.DevicePicked.Add([&](const std::optional<BluetoothDevice>& d) { pickedNone = !d; });
        package.ShowDeviceList(false);
        package.Update();
        EXPECT_TRUE(pickedNone);
    }
}

TEST(BluetoothLoopback, TheHeadlessDefaultHasNoAdapter) {
    // With no package set, Current supplies the default one. The same call at the end drops it
    // again, so a later test does not inherit this instance with its handlers.
    platform::BluetoothPackage::SetCurrent(nullptr);
    auto package = platform::BluetoothPackage::Current();
    EXPECT_FALSE(package->IsAdapterEnabled());
    bool failed = false;
    package->AdapterEnableFailed.Add([&] { failed = true; });
    package->RequestEnableAdapter();
    package->Update();
    EXPECT_TRUE(failed);
    platform::BluetoothPackage::SetCurrent(nullptr);
}

}  // namespace
}  // namespace vorn
