/*
 * Downloads the cross-promotion data in a chain of requests: a version text, then a links text,
 * then the pictures, and last an index file that pairs picture names with links. Each step starts
 * from the result of the one before it, handed over by Fetch. The version and the downloaded mark
 * are set in the settings store before the data is there, so a failure has to undo them, which
 * FailDownload does while downloading_ is true. picturesPending_ counts the pictures still
 * awaited, and the index is written from FrameUpdate once enough of them are stored.
 */
#include "addons/MoreGamesData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <span>

#include "platform/log/Log.h"
#include "platform/object/Routines.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"

namespace vorn {

using platform::HttpBody;
using platform::HttpResult;
using platform::Log;

namespace {

// Keeps empty entries and returns at least one: "" gives one empty entry, and "a;b;" gives "a",
// "b" and an empty third.
std::vector<std::string> SplitAtSemicolons(std::string_view text) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        // At the last entry end is npos, and substr cuts the overlong count down to the rest of
        // the text.
        entries.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return entries;
        start = end + 1;
    }
}

// A decimal 32-bit number with an optional sign and white space around it.
std::optional<int> ParseVersion(std::string_view field) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!field.empty() && space(field.front())) field.remove_prefix(1);
    while (!field.empty() && space(field.back())) field.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a plus is removed by hand. What follows may
    // not be a second sign: "+7" is 7, "+-7" is refused.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
        if (field.empty() || field.front() == '+' || field.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the whole field and fit an int, so "12a", an empty field and
    // "99999999999" give no version.
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::shared_ptr<platform::SettingsStore> Store() { return platform::SettingsStore::Current(); }

}  // namespace

MoreGamesData::MoreGamesData(const Settings& settings)
    : skipMoreGamesDownloads(settings.skipMoreGamesDownloads),
      versionFileUrl(settings.versionFileUrl),
      linksFileUrl(settings.linksFileUrl) {}

void MoreGamesData::Start() {
    if (!instance) instance = platform::Handle<MoreGamesData>(this);
    SetFrameUpdates(true);
    StartTheCorouutine();
}

void MoreGamesData::StartTheCorouutine() {
    CheckVersionRoutine();
    Log::Info("INITIALIZATION : STARTED GRABING MORE GAMES DATA!");
}

// Takes what follows the last slash, up to a question mark: "host/p/a.png?v=2" gives "a.png". An
// address that ends in a slash gives an empty name, which ParseLinks rejects.
std::string MoreGamesData::GetFileNameFromUrl(std::string_view url) {
    const size_t slash = url.rfind('/');
    std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    return std::string(name.substr(0, name.find('?')));
}

// An entry with ".png" anywhere in it counts as a picture address, the others as links. Order is
// kept within each list, and ParseLinks relies on it to pair picture k with link k.
std::pair<std::vector<std::string>, std::vector<std::string>> MoreGamesData::SplitImageUrlsAndLinks(
    const std::vector<std::string>& entries) {
    std::pair<std::vector<std::string>, std::vector<std::string>> split;
    for (const auto& entry : entries)
        (entry.find(".png") != std::string::npos ? split.first : split.second).push_back(entry);
    return split;
}

void MoreGamesData::Fetch(const std::string& url, HttpBody kind, platform::Http::Process process,
                          std::function<void(HttpResult&&)> then) {
    // The slot is shared by the HTTP callback and the routine, so it stays valid for the callback
    // even if the routine has been stopped. The routine looks into it until a result is there and
    // then calls the next step.
    auto arrived = std::make_shared<std::optional<HttpResult>>();
    const auto id = platform::Http::Current().Get(
        url, kind, [arrived](HttpResult&& result) { *arrived = std::move(result); }, std::move(process));
    requests_.push_back(id);
    platform::Routines::Start(*this, [this, arrived, id, then] {
        if (!arrived->has_value()) return true;
        // Taken off the list before the next step runs, so that a FailDownload in that step
        // cancels just the requests still open.
        std::erase(requests_, id);
        then(std::move(**arrived));
        return false;
    });
}

void MoreGamesData::CheckVersionRoutine() {
    Log::Info("Started Getting More Games Data!");
    if (versionFileUrl.empty()) {
        // The shipped scene leaves the address empty on purpose: a game without cross-promotion fetches nothing.
        Log::Info("More games: no version address is set; nothing is checked");
        return;
    }
    Fetch(versionFileUrl, HttpBody::Text, {}, [this](HttpResult&& result) { TakeVersionText(std::move(result)); });
}

// Expects a flag and a number, such as "true;5". With 4 stored, or no version stored, that starts
// a download; with 5 stored, or with the flag "false", nothing happens.
void MoreGamesData::TakeVersionText(HttpResult&& result) {
    if (!result.ok) {
        Log::Error("More games: the version text " + result.url + " was not downloaded: " + result.error);
        return;
    }
    const std::string& text = result.body;
    if (text.empty()) {
        Log::Error("Error! No Data has been downloaded");
        return;
    }
    Log::Info("Update State Info : " + text);
    const auto fields = SplitAtSemicolons(text);
    // The number is read before the flag: a text without a number ends the check either way.
    const std::optional<int> version = fields.size() >= 2 ? ParseVersion(fields[1]) : std::nullopt;
    if (!version) return;
    auto store = Store();
    if (fields[0] != "true" || (store->HasKey(versionKey) && store->GetInt(versionKey) >= *version)) return;
    // Remembered before it is overwritten, because FailDownload puts this value back. Empty means
    // that there was no version key.
    versionBefore_ = store->HasKey(versionKey) ? std::optional<int>(store->GetInt(versionKey)) : std::nullopt;
    store->SetInt(versionKey, *version);
    StartDataDownload();
    // While a download is running the save is left to the step that ends it: SaveImagesLinking,
    // Settle or FailDownload.
    if (!downloading_) store->Save();
}

// Runs when the downloaded mark is not yet set. With the mark present nothing is fetched, and
// TakeVersionText saves the new version by itself.
void MoreGamesData::StartDataDownload() {
    auto store = Store();
    if (store->HasKey(downloadedDataKey)) return;
    store->SetInt(downloadedDataKey, 1);
    downloading_ = true;
    cancelled_->store(false);
    // An empty list, not an absent one: FrameUpdate and Settle treat a list without a value as no
    // download begun.
    downloadedImageNames.emplace();
    if (skipMoreGamesDownloads)
        Settle();
    else
        DownloadLinksRoutine();
}

void MoreGamesData::DownloadLinksRoutine() {
    if (linksFileUrl.empty()) {
        Log::Error("More games: no links address is set");
        FailDownload();
        return;
    }
    Fetch(linksFileUrl, HttpBody::Text, {}, [this](HttpResult&& result) { TakeLinksText(std::move(result)); });
}

// A text that does not arrive, or arrives empty, undoes the download so that it can be tried
// again. A text that arrives but breaks the rules of ParseLinks is settled instead, and the
// version and mark stay.
void MoreGamesData::TakeLinksText(HttpResult&& result) {
    if (!result.ok) {
        Log::Error("More games: the links text " + result.url + " was not downloaded: " + result.error);
        FailDownload();
        return;
    }
    const std::string& text = result.body;
    Log::Info("Downloaded Text: " + text);
    if (text.empty()) {
        Log::Error("Error! no text has been downloaded!");
        FailDownload();
        return;
    }
    ParseLinks(text);
    if (!linksParsed) {
        Settle();  // a rejected text is not asked for again
        return;
    }
    DownloadImages(text);
}

void MoreGamesData::ParseLinks(const std::string& text) {
    const auto [pictures, links] = SplitImageUrlsAndLinks(SplitAtSemicolons(text));
    const auto reject = [this](const std::string& why) {
        // Pairs accepted before the bad entry are dropped too, so a rejected text leaves no
        // partial table.
        linksByImageName.clear();
        Log::Error("More games: the links text is rejected: " + why);
    };
    // This also keeps links[k] below within its range.
    if (pictures.size() > links.size()) return reject("more picture addresses than links");
    for (size_t k = 0; k < pictures.size(); ++k) {
        const std::string name = GetFileNameFromUrl(pictures[k]);
        // The name becomes a file of the data folder: a plain PNG file name only.
        if (!platform::Files::IsValidName(name) || !name.ends_with(".png") || name == indexFileName)
            return reject("\"" + name + "\" is not a picture file name");
        // Two addresses may differ and still end in the same name, as "x/a.png" and "y/a.png" do;
        // both pictures would be written to one file.
        const bool twice = std::any_of(linksByImageName.begin(), linksByImageName.end(),
                                       [&](const auto& entry) { return entry.first == name; });
        if (twice) return reject("\"" + name + "\" is named twice");
        linksByImageName.emplace_back(name, links[k]);
    }
    expectedImageCount = static_cast<int>(links.size());
    linksParsed = true;
}

void MoreGamesData::DownloadImages(const std::string& text) {
    const auto pictures = SplitImageUrlsAndLinks(SplitAtSemicolons(text)).first;
    for (const auto& url : pictures) {
        if (skipMoreGamesDownloads) break;
        DownloadImageRoutine(url);
    }
    // Without a picture request no TakePicture will follow to settle the download, so it is done
    // here.
    if (picturesPending_ == 0) Settle();
}

void MoreGamesData::DownloadImageRoutine(const std::string& url) {
    const std::string name = GetFileNameFromUrl(url);
    // On the worker: the body becomes a PNG file, or the result fails with the reason.
    auto store = [files = files_, name, cancelled = cancelled_](HttpResult& result) {
        std::string error;
        auto picture = platform::Texture2D::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(result.body.data()), result.body.size()), error);
        result.body.clear();
        // Failure is assumed from here on, so each early return reports one; a successful write
        // alone sets ok again.
        result.ok = false;
        if (!picture) {
            result.error = error;
            return;
        }
        const auto png = picture->EncodePng();
        if (png.empty()) {
            result.error = "cannot encode the picture as PNG";
            return;
        }
        // Asked right before the write, after the slow decoding and encoding, so a download given
        // up in the meantime adds no file.
        if (cancelled->load()) {
            result.error = "cancelled";
            return;
        }
        result.ok = files.Write(name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                &result.error);
    };
    // Counted before the request is made; TakePicture takes it off again whether the picture
    // succeeded or not.
    ++picturesPending_;
    Fetch(url, HttpBody::Picture, std::move(store),
          [this, name](HttpResult&& result) { TakePicture(name, std::move(result)); });
}

void MoreGamesData::TakePicture(const std::string& fileName, HttpResult&& result) {
    --picturesPending_;
    if (!downloading_) return;
    if (!result.ok) {
        Log::Error("More games: the picture " + result.url + " was not stored: " + result.error);
        FailDownload();
        return;
    }
    // These names are also the list of files that FailDownload removes.
    downloadedImageNames->push_back(fileName);
    Log::Info("Got The Textures!");
    if (picturesPending_ == 0) Settle();
}

void MoreGamesData::FrameUpdate() {
    if (linksParsed && downloadedImageNames &&
        static_cast<long long>(downloadedImageNames->size()) == expectedImageCount && !linkTableSaved) {
        // Set before the attempt, so a failed write is not repeated on each following frame.
        linkTableSaved = true;
        SaveImagesLinking();
    }
}

void MoreGamesData::SaveImagesLinking() {
    std::string index;
    // Name and link alternate, as in "a.png;L1;b.png;L2;", the order that
    // MoreGamesController::ParseImagesLinking takes apart.
    for (const auto& [name, link] : linksByImageName) index += name + ";" + link + ";";
    std::string error;
    if (!files_.Write(indexFileName, index, &error)) {
        Log::Error("More games: the index was not written: " + error);
        FailDownload();
        return;
    }
    Log::Info("Text File Saved to : " + files_.PathOf(indexFileName));
    // Cleared after the index is written and not before: FailDownload does nothing once this is
    // false, and a failed write could not be undone.
    downloading_ = false;
    Store()->Save();
}

void MoreGamesData::Settle() {
    // With every picture stored and counted, the per-frame call still has the index to write.
    const bool indexDue = linksParsed && downloadedImageNames &&
                          static_cast<long long>(downloadedImageNames->size()) == expectedImageCount;
    // With the index still due the download counts as running, so that SaveImagesLinking can still
    // fail and be undone.
    if (!indexDue) downloading_ = false;
    Store()->Save();
}

void MoreGamesData::FailDownload() {
    // With no download running there is nothing to undo; this also makes a second call harmless.
    if (!downloading_) return;
    downloading_ = false;
    // Raised before the requests are cancelled, for a worker that is already past its download and
    // about to write.
    cancelled_->store(true);
    for (auto id : requests_) platform::Http::Current().Cancel(id);
    requests_.clear();
    // Ends the routines that wait for results, so none of them hands on a picture of the abandoned
    // download.
    platform::Routines::StopAll(*this);
    picturesPending_ = 0;
    if (downloadedImageNames)
        for (const auto& name : *downloadedImageNames) files_.Remove(name);
    auto store = Store();
    store->DeleteKey(downloadedDataKey);
    // Had the version gone from 4 to 5, it is 4 again, and the next "true;5" counts as new.
    // Without an earlier version the key is removed.
    if (versionBefore_)
        store->SetInt(versionKey, *versionBefore_);
    else
        store->DeleteKey(versionKey);
    store->Save();
    Log::Warning("More games: the download did not complete; the next start tries again");
}

void MoreGamesData::OnDestroy() {
    FailDownload();
    // FailDownload returns early when no download is running, but the version request may still be
    // open then, so the requests are cancelled here as well.
    for (auto id : requests_) platform::Http::Current().Cancel(id);
    requests_.clear();
}

}  // namespace vorn
