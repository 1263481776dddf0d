#pragma once
// Files the game keeps in its data folder (downloaded pictures, their index). Names are plain file names only,
// `[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}`, so none leaves the folder, hides or names a folder. A write goes to a
// temporary file in the same folder that is flushed and then renamed over the name, so a reader sees the old file or
// the new one, never half of one. Safe from any thread; two writes of one name leave one of them whole.
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

class Files {
public:
    // The root is used as given (no separator at its end); it is created on the first write.
    explicit Files(std::string root);
    // Rooted in DataFolder().
    static Files InDataFolder();

    static bool IsValidName(std::string_view name);

    const std::string& root() const { return root_; }
    // root + "/" + name; empty for a name that is not valid.
    std::string PathOf(std::string_view name) const;

    // False, with the reason in *error, when the name is not valid or the file could not be written; an earlier
    // file of that name is then left as it was.
    bool Write(std::string_view name, std::string_view bytes, std::string* error = nullptr) const;
    std::optional<std::string> Read(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // True when the file is gone afterwards.
    bool Remove(std::string_view name) const;

private:
    std::string root_;
};

}  // namespace vorn::platform
