#pragma once
// What loading designer data found wrong, as "file: field: what". Every issue is logged when it is added, unless
// the report was made unlogged.
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace vorn::platform {

struct LoadIssue {
    LogLevel level;
    std::string file;
    std::string field;  // dotted path inside the file, empty for the whole file
    std::string what;

    std::string Text() const;
};

class LoadReport {
public:
    LoadReport() = default;
    // Unlogged: keeps its issues quietly, for a second read of data whose problems were reported when it loaded.
    explicit LoadReport(bool logged) : logged_(logged) {}

    void Error(std::string file, std::string field, std::string what);
    void Warning(std::string file, std::string field, std::string what);

    const std::vector<LoadIssue>& Issues() const { return issues_; }
    size_t ErrorCount() const;
    bool HasErrors() const { return ErrorCount() > 0; }

private:
    void Add(LogLevel level, std::string file, std::string field, std::string what);
    std::vector<LoadIssue> issues_;
    bool logged_ = true;
};

}  // namespace vorn::platform
