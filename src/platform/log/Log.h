#pragma once
// The game's log. The system's own texts go through it as they stand; tests capture them.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::platform {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink (stderr by default); null restores stderr. Returns the previous sink.
    static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
};

// Keeps every line written while it is installed; restores the previous sink when destroyed.
class CapturedLog {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;  // any line holding text
    size_t Count(std::string_view text) const;   // lines equal to text
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<LogSink> previous_;
};

}  // namespace vorn::platform
