/*
 * Stores whole files by name under one root folder, keeping nothing open between calls. One name
 * check guards each operation that takes a name, and paths are built only from names that pass it.
 * Writing stages the bytes under a hidden unique name and then renames; reading, testing and
 * deleting act on the final name directly and report failure through their return value.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/settings/DataFolder.h"

namespace vorn::platform {

namespace {

bool NameChar(char c, bool first) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           (!first && c == '.');
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Reads errno, so it has to run before another system call can overwrite the code of the one that
// failed.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

Files::Files(std::string root) : root_(std::move(root)) {}

Files Files::InDataFolder() { return Files(DataFolder()); }

bool Files::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (!NameChar(name[i], i == 0)) return false;
    return true;
}

std::string Files::PathOf(std::string_view name) const {
    return IsValidName(name) ? root_ + "/" + std::string(name) : std::string();
}

bool Files::Write(std::string_view name, std::string_view bytes, std::string* error) const {
    if (!IsValidName(name)) return Fail(error, "not a valid file name: \"" + std::string(name) + "\"");
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) return Fail(error, "cannot create " + root_ + ": " + ec.message());

    // A leading dot can start no valid name, so the temporary file never takes the place of another file.
    static std::atomic<unsigned> counter{0};
    const std::string target = PathOf(name);
    const std::string temporary = root_ + "/." + std::string(name) + "." + std::to_string(getpid()) + "-" +
                                  std::to_string(counter.fetch_add(1)) + ".tmp";
    // O_EXCL refuses a path that already exists; process id plus counter keep concurrent writers,
    // in threads or processes, on separate files.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, SystemError("cannot create " + temporary));
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        // A write may take fewer bytes than asked: of 100 bytes, a first call that stores 60
        // leaves the next to start at offset 60. EINTR, from a signal, just repeats the call.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool whole = written == bytes.size();
    std::string problem = whole ? std::string() : SystemError("cannot write " + temporary);
    // Flushing comes before the rename, so the name is not pointed at contents the disk may still
    // lack.
    if (whole && fsync(fd) != 0) problem = SystemError("cannot flush " + temporary);
    // The descriptor is closed after a failure too, and only the first problem is kept as the
    // reason.
    if (close(fd) != 0 && problem.empty()) problem = SystemError("cannot close " + temporary);
    if (problem.empty() && rename(temporary.c_str(), target.c_str()) != 0)
        problem = SystemError("cannot rename to " + target);
    if (!problem.empty()) {
        unlink(temporary.c_str());
        return Fail(error, problem);
    }
    return true;
}

std::optional<std::string> Files::Read(std::string_view name) const {
    if (!IsValidName(name)) return std::nullopt;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file yields an empty string, distinct from the nullopt of one that cannot be
    // opened.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Files::Exists(std::string_view name) const {
    std::error_code ec;
    return IsValidName(name) && std::filesystem::is_regular_file(PathOf(name), ec);
}

bool Files::Remove(std::string_view name) const {
    if (!IsValidName(name)) return false;
    std::error_code ec;
    // Removing a missing file sets no error, so that counts as success.
    std::filesystem::remove(PathOf(name), ec);
    return !ec;
}

}  // namespace vorn::platform
