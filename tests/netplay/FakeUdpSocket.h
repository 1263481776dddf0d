/*
 * Lets code that takes a UdpSocketFactory run without touching a network. The sockets made by
 * Factory hold a reference to one FakeUdpNetwork, which must outlive them and the factory. Their
 * calls end up as text lines in its journal, while Push fills the queue that Receive empties. One
 * mutex guards journal, queue and open count, so a thread can wait in Receive while the test
 * pushes.
 */
#pragma once
// UDP sockets that a test scripts: every operation goes into one journal shared by the sockets of a factory, with
// the fake clock's time on sends; datagrams that the test pushes are what Receive returns; a bind can be made to
// fail as a port in use does.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/udp/UdpSocket.h"

namespace vorn::testing {

struct FakeUdpNetwork {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> journal;
    std::deque<platform::Datagram> incoming;  // for whichever socket receives
    // Read without the mutex, as bindFails is, so set both before another thread uses the sockets.
    std::function<double()> clock = [] { return 0.0; };
    bool bindFails = false;
    int opened = 0;

    // Takes the mutex itself, so it must not be called with the mutex held.
    void Write(std::string line) {
        std::lock_guard lock(mutex);
        journal.push_back(std::move(line));
    }
    // Returns a copy, which stays unchanged while sockets go on writing.
    std::vector<std::string> Journal() {
        std::lock_guard lock(mutex);
        return journal;
    }
    void Push(std::string payload, std::string from) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back({std::vector<std::uint8_t>(payload.begin(), payload.end()), {std::move(from), 5100}});
        }
        // Wakes every waiting socket, but only one gets the datagram; the others find the queue
        // empty and wait on.
        arrived.notify_all();
    }
    platform::UdpSocketFactory Factory();
};

class FakeUdpSocket : public platform::UdpSocket {
public:
    explicit FakeUdpSocket(FakeUdpNetwork& net) : net_(net) {}

    bool Bind(const platform::UdpEndpoint& local) override {
        // Written before the outcome is decided, so a failed attempt is in the journal too.
        net_.Write("bind " + Text(local));
        if (net_.bindFails) error_ = "bind failed (" + Text(local) + "): Address already in use";
        return !net_.bindFails;
    }
    bool SetBroadcast(bool allowed) override {
        net_.Write(allowed ? "broadcast on" : "broadcast off");
        return true;
    }
    bool Connect(const platform::UdpEndpoint& remote) override {
        connected_ = remote;
        net_.Write("connect " + Text(remote));
        return true;
    }
    bool Send(std::span<const std::uint8_t> bytes) override { return SendTo(bytes, connected_); }
    bool SendTo(std::span<const std::uint8_t> bytes, const platform::UdpEndpoint& remote) override {
        std::string hex;
        for (const auto b : bytes) {
            static const char* digits = "0123456789ABCDEF";
            // A space goes before each byte but the first: bytes 10 and 255 become "0A FF".
            hex += hex.empty() ? "" : " ";
            hex += digits[b >> 4];
            hex += digits[b & 15];
        }
        // The time is cut to a whole number, so 1.9 is written as 1.
        net_.Write("send [" + hex + "] to " + Text(remote) + " at " + std::to_string(int(net_.clock())));
        return true;
    }
    bool JoinMulticast(const std::string& group) override {
        net_.Write("join " + group);
        return true;
    }
    std::optional<platform::Datagram> Receive(int timeoutMs) override {
        std::unique_lock lock(net_.mutex);
        // The queue is looked at before waiting, so a queued datagram is returned even with a
        // timeout of 0. The wait releases the mutex, without which Push could not get in.
        if (!net_.arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !net_.incoming.empty(); }))
            return std::nullopt;
        auto datagram = std::move(net_.incoming.front());
        net_.incoming.pop_front();
        return datagram;
    }
    // Only recorded: a Receive that is waiting still waits out its timeout.
    void Close() override { net_.Write("close"); }
    const std::string& error() const override { return error_; }

private:
    static std::string Text(const platform::UdpEndpoint& e) { return e.address + ":" + std::to_string(e.port); }

    FakeUdpNetwork& net_;
    platform::UdpEndpoint connected_;
    std::string error_;
};

// Defined down here because make_unique needs the complete FakeUdpSocket.
inline platform::UdpSocketFactory FakeUdpNetwork::Factory() {
    return [this] {
        {
            std::lock_guard lock(mutex);
            ++opened;
        }
        return std::make_unique<FakeUdpSocket>(*this);
    };
}

}  // namespace vorn::testing
