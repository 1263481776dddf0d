// The vorn executable: picks the backends, reads a few flags and runs the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ContentCheck.h"
#include "platform/log/Log.h"

namespace {

struct QuietSink final : vorn::platform::LogSink {
    void Write(vorn::platform::LogLevel, std::string_view) override {}
};

// Prints every problem of the content under `dir` as "file: field: what"; non-zero when there is any.
int CheckContentCommand(const char* dir) {
    auto previous = vorn::platform::Log::SetSink(std::make_shared<QuietSink>());
    auto check = vorn::CheckContent(dir);
    vorn::platform::Log::SetSink(previous);
    for (const auto& issue : check.report.Issues()) {
        const char* kind = issue.level == vorn::platform::LogLevel::Error ? "error" : "warning";
        std::printf("%s: %s\n", kind, issue.Text().c_str());
    }
    std::printf("%zu error(s), %zu warning(s)\n", check.report.ErrorCount(),
                check.report.Issues().size() - check.report.ErrorCount());
    return check.report.Issues().empty() ? 0 : 1;
}

void PrintUsage() {
    std::printf(
        "usage: vorn [--version] [--check-content DIR]\n"
        "  --version             print the version\n"
        "  --check-content DIR   load and check every asset under DIR\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vorn %s\n", VORN_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--check-content") == 0) {
            if (i + 1 >= argc) {
                PrintUsage();
                return 2;
            }
            return CheckContentCommand(argv[i + 1]);
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage();
            return 0;
        }
    }
    std::printf("vorn %s: the game itself is not built yet; try --check-content content\n", VORN_VERSION);
    return 0;
}
