/*
 * Picks the storage folder: one set by SetDataFolder wins, otherwise the environment is read
 * afresh on each call. The mutex covers only the chosen folder, which is copied out while it is
 * held.
 */
#include "platform/settings/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

namespace vorn::platform {
namespace {

std::mutex& FolderMutex() {
    static std::mutex m;
    return m;
}

std::optional<std::string>& ChosenFolder() {
    static std::optional<std::string> folder;
    return folder;
}

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Strips before adding the one separator: "/data//" gives "/data/vorn", and "/", which is never
// stripped to nothing, gives "/vorn".
std::string Join(std::string base, const char* name) {
    base = WithoutTrailingSeparators(std::move(base));
    if (base != "/") base += '/';
    return base + name;
}

}  // namespace

std::string DataFolder() {
    {
        std::lock_guard lock(FolderMutex());
        if (ChosenFolder()) return *ChosenFolder();
    }
    // Relative XDG paths are to be ignored, as every other program on the desktop does.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Join(xdg, "vorn");
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return Join(home, ".local/share/vorn");
    // With neither variable usable, the folder is relative to the working directory.
    return "vorn";
}

void SetDataFolder(std::string path) {
    std::lock_guard lock(FolderMutex());
    if (path.empty())
        ChosenFolder().reset();
    else
        ChosenFolder() = WithoutTrailingSeparators(std::move(path));
}

}  // namespace vorn::platform
