/*
 * Keeps settings in memory and mirrors them to one JSON file, each value wrapped in an object that
 * names its type. Construction reads the file once: a missing one means defaults, an unusable one
 * is renamed to ".bad", and a single broken entry is dropped with a warning. Save goes the other
 * way, encoding the values, writing and syncing a ".tmp" file, renaming it over the real one and
 * syncing the folder. That order means a crash at any step leaves either the old file or the new
 * one under the real name.
 */
#include "platform/settings/FileSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/records/ParseJson.h"
#include "platform/settings/DataFolder.h"

namespace vorn::platform {
namespace {

using json = nlohmann::json;
using Value = MapSettingsStore::Value;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Appends to the file name itself, where the / operator would add a path component:
// "settings.json" becomes "settings.json.tmp". The result stays in the same folder, as a rename
// needs both names on one file system.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    auto with = path;
    with += suffix;
    return with;
}

// Must run straight after the failing call, before a close or another system call can overwrite
// errno. The text is fetched before the string is built for the same reason.
std::string ErrnoText(const char* step) {
    const char* why = std::strerror(errno);
    return std::string(step) + ": " + why;
}

// The file is untrusted: a broken entry may be of any size and nested to any depth. The excerpt stops descending
// once it holds kLimit characters, so neither its length nor its depth of recursion can exceed that.
constexpr size_t kExcerptLimit = 80;

// Each nested level adds at least its bracket before descending, which is what bounds the
// recursion: with a limit of 80, about 81 levels. Text may overshoot the limit by one item and
// brackets may stay unclosed; Bounded does the final cut.
void AppendExcerpt(const json& j, std::string& out) {
    if (out.size() > kExcerptLimit) return;
    // Writes the separator before every item but the first, then says whether there is still room
    // for the item.
    auto next = [&out, first = true]() mutable {
        if (!first) out += ", ";
        first = false;
        return out.size() <= kExcerptLimit;
    };
    if (j.is_object()) {
        out += '{';
        for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
            if (!next()) return;
            // Cutting by bytes can split a UTF-8 character, and dump would throw on the broken
            // half; the replace handler substitutes it instead.
            out += json(key.substr(0, kExcerptLimit)).dump(-1, ' ', false, json::error_handler_t::replace) + ": ";
            AppendExcerpt(value, out);
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        for (const auto& value : j) {
            if (!next()) return;
            AppendExcerpt(value, out);
        }
        out += ']';
    } else if (j.is_string()) {
        out += json(j.get_ref<const std::string&>().substr(0, kExcerptLimit))
                   .dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += j.dump();
    }
}

std::string Bounded(std::string text) { return text.size() <= kExcerptLimit ? text : text.substr(0, kExcerptLimit) + "..."; }

std::string Excerpt(const json& entry) {
    std::string text;
    AppendExcerpt(entry, text);
    return Bounded(std::move(text));
}

// ---- the stored form of one value

json EncodeFloat(float value) {
    // JSON has no number for NaN or the infinities, so they are stored as the strings DecodeFloat
    // recognises. Other values widen to double exactly and narrow back to the same float.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return static_cast<double>(value);
}

// The inner pair becomes a one-member object, such as {"int": 5}. The type name keeps the int 1
// and the float 1 apart after a reload.
json Encode(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) return {{"float", EncodeFloat(*f)}};
    return {{"string", std::get<std::string>(value)}};
}

std::optional<int> DecodeInt(const json& j) {
    // Unsigned comes first because is_number_integer is true for unsigned numbers as well. Read as
    // int64, 18446744073709551615 would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        auto n = j.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (j.is_number_integer()) {
        auto n = j.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    return std::nullopt;
}

std::optional<float> DecodeFloat(const json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    // Whole numbers are accepted too, so a hand-written {"float": 1} loads as 1.0.
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    // Beyond the float range the conversion is undefined, not infinity.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// The value of one entry, or nothing when it is not exactly one of the three typed forms.
std::optional<Value> Decode(const json& entry) {
    // Exactly one member is required, which also makes begin() valid below: {} and {"int": 1,
    // "float": 2} are both refused.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto& [kind, j] = *entry.get_ref<const json::object_t&>().begin();
    if (kind == "int") {
        if (auto i = DecodeInt(j)) return Value(*i);
    } else if (kind == "float") {
        if (auto f = DecodeFloat(j)) return Value(*f);
    } else if (kind == "string") {
        if (j.is_string()) return Value(j.get<std::string>());
    }
    return std::nullopt;
}

// ---- file steps

enum class ReadResult { Read, Missing, Failed };

// Sets error only for Failed, in which case text may already hold part of the file.
ReadResult ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: a part of the folder is a file, so there is no settings file either; Save reports it.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = ErrnoText("open");
        return ReadResult::Failed;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = ErrnoText("read");
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

bool MakeFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec) error = "create the folder: " + ec.message();
    return !ec;
}

// Writes and syncs a fresh file. A leftover from an earlier crash is removed first rather than written through,
// in case it is not a plain file.
bool WriteNewFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = ErrnoText("remove the leftover temporary file");
        return false;
    }
    // O_EXCL makes the call fail if anything, even a symbolic link, has appeared under this name
    // since the unlink.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("create the temporary file");
        return false;
    }
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText("write the temporary file");
            ::close(fd);
            return false;
        }
        // A write may take fewer bytes than offered; the next round continues with the rest.
        text.remove_prefix(static_cast<size_t>(n));
    }
    // The contents must reach the disk before the rename does, or a crash could leave the real
    // name pointing at an empty or partial file.
    if (::fsync(fd) != 0) {
        error = ErrnoText("sync the temporary file");
        ::close(fd);
        return false;
    }
    // Some file systems report a delayed write error only here, so a failed close counts as a
    // failed write.
    if (::close(fd) != 0) {
        error = ErrnoText("close the temporary file");
        return false;
    }
    return true;
}

// On POSIX the replacement is atomic: whoever opens the target finds the whole old file or the
// whole new one.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = ErrnoText("rename the temporary file over the file");
    return false;
}

// Makes the rename itself durable.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("open the folder");
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); there is nothing more to do on those.
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    if (!synced) error = ErrnoText("sync the folder");
    ::close(fd);
    return synced;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path path) : path_(std::move(path)) { Load(); }

std::filesystem::path FileSettingsStore::DefaultPath() {
    return std::filesystem::path(DataFolder()) / "settings.json";
}

// Runs from the constructor and takes no lock, as no other thread can hold the store yet. Each
// early return leaves the values empty, so callers get their defaults.
void FileSettingsStore::Load() {
    std::string text, error;
    switch (ReadFile(path_, text, error)) {
        case ReadResult::Missing: return;
        case ReadResult::Failed: return KeepAside("cannot be read (" + error + ")");
        case ReadResult::Read: break;
    }

    JsonSyntaxError syntax;
    auto doc = ParseJson(text, syntax);
    if (!doc)
        return KeepAside("is not valid JSON (line " + std::to_string(syntax.line) + ": " + syntax.what + ")");
    if (!doc->is_object())
        return KeepAside(std::string("holds a JSON ") + doc->type_name() + ", not an object of settings");

    try {
        // A bad entry costs only itself. Since Save writes nothing but the values in memory, the
        // dropped entry vanishes from the file at the next successful save.
        for (const auto& [key, entry] : doc->get_ref<const json::object_t&>()) {
            if (auto value = Decode(entry))
                values_.insert_or_assign(key, std::move(*value));
            else
                Log::Warning("settings file " + Quoted(path_) + ": entry \"" + Bounded(key) + "\" is " +
                             Excerpt(entry) + ", not {\"int\": n}, {\"float\": x} or {\"string\": s}; dropped");
        }
    } catch (const json::exception& e) {
        // Entries decoded before the exception are discarded too, so the store never starts half
        // filled from a file it has set aside.
        values_.clear();
        return KeepAside(std::string("cannot be read (") + e.what() + ")");
    }
}

// Moving the file away keeps the next Save from overwriting it. An earlier ".bad" file is
// replaced, so only the latest is kept.
void FileSettingsStore::KeepAside(const std::string& problem) {
    auto bad = WithSuffix(path_, ".bad");
    std::string kept = "kept as " + Quoted(bad);
    if (std::rename(path_.c_str(), bad.c_str()) != 0) {
        std::string why = ErrnoText("rename");
        kept = "could not be " + kept + " (" + why + ")";
    }
    Log::Error("settings file " + Quoted(path_) + " " + problem + "; " + kept + "; starting from defaults");
}

bool FileSettingsStore::Save() {
    // Held through the file steps as well, so that two saves of this store cannot interleave on
    // the same temporary file.
    std::lock_guard lock(mutex_);
    json doc = json::object();
    for (const auto& [key, value] : values_) doc[key] = Encode(value);
    // Invalid UTF-8 in a key or string would make dump throw; with replace the save succeeds, but
    // that text reads back altered.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    auto folder = path_.parent_path();
    // A bare file name has an empty parent path, which could not be opened for the folder sync.
    if (folder.empty()) folder = ".";
    auto tmp = WithSuffix(path_, ".tmp");
    std::string error;
    // The chain stops at the first failure, so error describes that step. The rename comes last,
    // which is why the previous file is still intact here.
    if (!MakeFolder(folder, error) || !WriteNewFile(tmp, text, error) || !RenameOver(tmp, path_, error)) {
        ::unlink(tmp.c_str());
        Log::Error("settings file " + Quoted(path_) + " not saved: cannot " + error + "; the previous file is kept");
        return false;
    }
    // False here does not mean the old contents remain: the new file is already in place, only its
    // survival of a crash is in doubt.
    if (!SyncFolder(folder, error)) {
        Log::Error("settings file " + Quoted(path_) + " written, but cannot " + error +
                   "; a crash now may bring back the previous file");
        return false;
    }
    return true;
}

}  // namespace vorn::platform
