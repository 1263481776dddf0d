/*
 * Routes log lines to one process-wide sink that can be swapped at run time. Log::Write and
 * SetSink reach it under a shared mutex, while each sink here guards its own output with another.
 * CapturedLog installs a sink that stores lines, and its searches run on copies taken under that
 * sink's lock.
 */
#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>

namespace vorn::platform {
namespace {

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        // Indexed by the level's value, so the order must match LogLevel.
        static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
        std::lock_guard lock(mutex_);
        // The precision bounds the read, since a string_view need not end in a null.
        std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
    }

private:
    std::mutex mutex_;
};

std::shared_ptr<LogSink> DefaultSink() {
    static auto sink = std::make_shared<StderrSink>();
    return sink;
}

std::shared_ptr<LogSink>& CurrentSink() {
    static std::shared_ptr<LogSink> sink = DefaultSink();
    return sink;
}

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::shared_ptr<LogSink> sink;
    {
        // Only the pointer is copied under the lock. The copy keeps the sink alive if SetSink
        // replaces it meanwhile, so a line may still reach the old sink after the swap.
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    sink->Write(level, text);
}

std::shared_ptr<LogSink> Log::SetSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(SinkMutex());
    auto previous = CurrentSink();
    CurrentSink() = sink ? std::move(sink) : DefaultSink();
    return previous;
}

struct CapturedLog::Sink final : LogSink {
    void Write(LogLevel level, std::string_view text) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(text)});
    }
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

CapturedLog::CapturedLog() : sink_(std::make_shared<Sink>()) { previous_ = Log::SetSink(sink_); }

// Nested captures must end in reverse order, or an outer one would uninstall the inner one's sink
// early.
CapturedLog::~CapturedLog() { Log::SetSink(previous_); }

std::vector<CapturedLog::Line> CapturedLog::Lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
}

std::vector<std::string> CapturedLog::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& line : Lines())
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool CapturedLog::Contains(std::string_view text) const {
    for (auto& line : Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

size_t CapturedLog::Count(std::string_view text) const {
    size_t n = 0;
    for (auto& line : Lines()) n += line.text == text;
    return n;
}

void CapturedLog::Clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->lines.clear();
}

}  // namespace vorn::platform
