#pragma once
// Warnings about what remote devices send that is refused or dropped. A hostile or broken peer may send thousands a
// second; each remote address and reason is logged once, then counted: while it goes on, one line a minute says how
// many more came ("Dropped a malformed remote call: 1200 more from 10.0.0.2 in the last minute"). An address and
// reason that stay quiet for a whole minute are forgotten, so the next one is logged in full again.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"

namespace vorn::platform {

class CountedLog {
public:
    // Milliseconds of any clock that moves forward; it may wrap around.
    using Clock = std::function<std::uint32_t()>;
    static constexpr std::uint32_t kPeriodMs = 60000;
    // Past this many addresses, new ones are counted together as "other addresses".
    static constexpr size_t kMaxAddresses = 256;

    explicit CountedLog(Clock clock) : clock_(std::move(clock)) {}

    // Logs line the first time for this address and reason, else counts it. reason names the kind of line in the
    // summary ("Dropped a malformed remote call"), which has the level of the first line.
    void Write(LogLevel level, const std::string& address, std::string_view reason, std::string_view line);
    void Warning(const std::string& address, std::string_view reason, std::string_view line) {
        Write(LogLevel::Warning, address, reason, line);
    }
    // Writes the summary of each address and reason whose minute is over. Call it regularly (once a frame).
    void Flush();

private:
    struct Entry {
        LogLevel level = LogLevel::Warning;
        std::uint32_t since = 0;  // start of the current minute
        std::uint64_t more = 0;   // counted since then, not logged
    };
    using Key = std::pair<std::string, std::string>;

    // Writes the entry's summary when its minute is over; false when the entry is to be forgotten.
    bool Close(const Key& key, Entry& entry, std::uint32_t now);

    Clock clock_;
    std::map<Key, Entry> entries_;
};

}  // namespace vorn::platform
