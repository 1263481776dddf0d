#pragma once
// The game run as its own process, as a player or a script starts it: in a shell, its output and exit status
// gathered.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vorn::testing {

// Runs `command` in a shell; `status` is the raw status pclose gives.
inline std::string Shell(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    status = pclose(pipe);
    return output;
}

// The exit code of a finished command, -1 when it did not exit on its own.
inline int ExitCode(int status) { return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The prefix that runs a command in a 1280×720 X server of its own.
// xvfb-run -a looks for a free display from the one given; tests started together would all try the same first one
// and race for it, so each begins its search at a display of its own process.
inline std::string XvfbRun() { return "xvfb-run -a -n " + std::to_string(100 + getpid() % 5000); }

inline std::string InXvfb() {
    return "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 " + XvfbRun() + " -s '-screen 0 1280x720x24'";
}

}  // namespace vorn::testing
