/*
 * Keeps one replaceable opener and starts the system's program as a child process. Open reports
 * only whether the start succeeded; a detached thread collects the child's exit.
 */
#include "platform/system/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace vorn::platform {

namespace {

std::shared_ptr<UrlOpener>& Slot() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<XdgUrlOpener>();
    return opener;
}

}  // namespace

// The reference holds no ownership, so it must not be kept across SetCurrent.
UrlOpener& UrlOpener::Current() { return *Slot(); }

void UrlOpener::SetCurrent(std::shared_ptr<UrlOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_shared<XdgUrlOpener>();
}

bool XdgUrlOpener::Open(const std::string& url) {
    std::string program = program_;
    // argv needs writable char pointers, hence the copies.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, so errno is not consulted.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("The link could not be opened: " + program + " did not start (" + std::strerror(error) + ")");
        return false;
    }
    // The opener's exit is of no interest; waiting for it keeps it from lingering as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace vorn::platform
