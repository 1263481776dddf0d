/*
 * Limits repeated log lines with one counter per address and reason. Write and Flush both settle
 * finished minutes through Close, whose result decides whether an entry lives on.
 */
#include "platform/log/CountedLog.h"

namespace vorn::platform {

void CountedLog::Write(LogLevel level, const std::string& address, std::string_view reason, std::string_view line) {
    const std::uint32_t now = clock_();
    Key key{address, std::string(reason)};
    // The limit counts address and reason pairs; once it is reached, new pairs with the same
    // reason share one entry.
    if (!entries_.contains(key) && entries_.size() >= kMaxAddresses) key.first = "other addresses";
    auto found = entries_.find(key);
    // A minute that is over is summed up first: this line belongs to the next one, or starts afresh.
    if (found != entries_.end() && !Close(found->first, found->second, now)) {
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        entries_.emplace(std::move(key), Entry{level, now, 0});
        Log::Write(level, line);
        return;
    }
    ++found->second.more;
}

void CountedLog::Flush() {
    if (entries_.empty()) return;
    const std::uint32_t now = clock_();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (Close(it->first, it->second, now))
            ++it;
        else
            it = entries_.erase(it);
    }
}

bool CountedLog::Close(const Key& key, Entry& entry, std::uint32_t now) {
    // Unsigned subtraction survives a clock wrap: since 4294967290 and now 10 give 16 ms.
    if (now - entry.since < kPeriodMs) return true;
    // A full minute without repeats ends the entry, and both callers then erase it.
    if (entry.more == 0) return false;
    Log::Write(entry.level, key.second + ": " + std::to_string(entry.more) + " more from " + key.first +
                                " in the last minute");
    entry.since = now;
    entry.more = 0;
    return true;
}

}  // namespace vorn::platform
