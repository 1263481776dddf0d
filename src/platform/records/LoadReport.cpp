/*
 * Error and Warning both pass through Add, which logs an issue and then stores it, so issues stay
 * in order of arrival.
 */
#include "platform/records/LoadReport.h"

namespace vorn::platform {

std::string LoadIssue::Text() const {
    std::string text = file;
    // An empty field drops its separator too: "a.json" with "bad" gives "a.json: bad".
    if (!field.empty()) text += ": " + field;
    return text + ": " + what;
}

void LoadReport::Error(std::string file, std::string field, std::string what) {
    Add(LogLevel::Error, std::move(file), std::move(field), std::move(what));
}

void LoadReport::Warning(std::string file, std::string field, std::string what) {
    Add(LogLevel::Warning, std::move(file), std::move(field), std::move(what));
}

size_t LoadReport::ErrorCount() const {
    size_t n = 0;
    // The comparison adds 1 for an error and 0 for a warning.
    for (auto& issue : issues_) n += issue.level == LogLevel::Error;
    return n;
}

void LoadReport::Add(LogLevel level, std::string file, std::string field, std::string what) {
    LoadIssue issue{level, std::move(file), std::move(field), std::move(what)};
    // Must come before the push below, which moves the strings out of the issue.
    if (logged_) Log::Write(level, issue.Text());
    issues_.push_back(std::move(issue));
}

}  // namespace vorn::platform
