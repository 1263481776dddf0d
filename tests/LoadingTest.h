#pragma once
// A test that loads designer data from files it writes into a temporary content folder of its own.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/records/JsonReader.h"
#include "platform/records/LoadReport.h"
#include "platform/resources/Resources.h"

namespace vorn::testing {

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::Reset();
        platform::Resources::SetRoot(dir.path());
    }
    void TearDown() override { platform::Resources::Reset(); }

    // Writes `text` as `path` and loads it into a fresh cache, so each case of a table starts from nothing.
    template <class T>
    Ref<T> LoadFresh(const std::string& path, const std::string& text, platform::LoadReport& into) {
        platform::Resources::Reset();
        platform::Resources::SetRoot(dir.path());
        dir.Write(path, text);
        return platform::Resources::Load<T>(path, into);
    }

    TempDir dir;
    platform::CapturedLog log;
    platform::LoadReport report;
};

// Reads one record from a JSON text as if it stood in `file`.
template <class R>
void Read(const std::string& file, const std::string& text, R& record, platform::LoadReport& into) {
    platform::JsonReader reader(file, into);
    reader.ReadRecord(platform::Json::parse(text), record, "");
}

// Passes when the report holds exactly one issue, of this level and text.
inline ::testing::AssertionResult OnlyIssue(const platform::LoadReport& report, platform::LogLevel level,
                                            const std::string& text) {
    const auto& issues = report.Issues();
    if (issues.size() == 1 && issues[0].level == level && issues[0].Text() == text)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << issues.size() << " issue(s), expected one of level "
                                                 << static_cast<int>(level) << " \"" << text << "\"";
    for (const auto& issue : issues) failure << "\n  level " << static_cast<int>(issue.level) << ": " << issue.Text();
    return failure;
}

}  // namespace vorn::testing
