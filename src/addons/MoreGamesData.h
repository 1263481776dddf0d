#pragma once
// Fetches the cross-promotion data by itself when it is made: a remote version text that enables the feature with a
// version number, and, once per installation, a links text naming the maker's other games (a picture address and a
// link for each) and those pictures. It stores the pictures as PNG files in the data folder and writes the index
// "ImagesLinking.txt" that pairs each picture's file name with its link; the cross-promotion panel reads them.
//
// The marker "Downloaded_Data" stops later runs from downloading again, so a download that does not complete (a
// request or a picture failed, or the component went away while it ran) takes the marker back and restores
// "More_Games_Version" as it was: the next start tries again. Decoding, encoding and writing a picture run on the
// download worker; everything else runs on the main thread, in routines resumed once per frame and in the per-frame
// call, which writes the index once every picture is stored.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/Files.h"
#include "platform/http/Http.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"

namespace vorn {

class MoreGamesData : public platform::Component {
public:
    struct Settings {
        bool skipMoreGamesDownloads = false;
        std::string versionFileUrl;
        std::string linksFileUrl;
    };

    static constexpr const char* versionKey = "More_Games_Version";
    static constexpr const char* downloadedDataKey = "Downloaded_Data";
    static constexpr const char* indexFileName = "ImagesLinking.txt";

    MoreGamesData() = default;
    explicit MoreGamesData(const Settings& settings);

    // The settings that scene data gives.
    template <class V>
    static void Fields(V& v) {
        v("skipMoreGamesDownloads", &MoreGamesData::skipMoreGamesDownloads);
        v("versionFileUrl", &MoreGamesData::versionFileUrl);
        v("linksFileUrl", &MoreGamesData::linksFileUrl);
    }

    // The first live instance; later ones leave it alone and still run their own check.
    static inline platform::Handle<MoreGamesData> instance;
    bool skipMoreGamesDownloads = false;
    std::string versionFileUrl;
    std::string linksFileUrl;
    // Picture file name -> link, in the order of the links text.
    std::vector<std::pair<std::string, std::string>> linksByImageName;
    // Created when the download starts; a name is added once its file is written.
    std::optional<std::vector<std::string>> downloadedImageNames;
    int expectedImageCount = 1000;
    bool linksParsed = false;
    bool linkTableSaved = false;

    void StartTheCorouutine();

    // The part after the last "/", cut before the first "?".
    static std::string GetFileNameFromUrl(std::string_view url);
    // Entries holding ".png" are picture addresses, the rest links; both keep their order.
    static std::pair<std::vector<std::string>, std::vector<std::string>> SplitImageUrlsAndLinks(
        const std::vector<std::string>& entries);

    // True from the start of a download until its index is written, or it is known that none will be.
    bool downloading() const { return downloading_; }

protected:
    // Its creation's work (the instance, the version check) runs in the start pass, once scene data has set the
    // fields.
    void Start() override;
    void FrameUpdate() override;
    void OnDestroy() override;

private:
    void CheckVersionRoutine();
    void TakeVersionText(platform::HttpResult&& result);
    void StartDataDownload();
    void DownloadLinksRoutine();
    void TakeLinksText(platform::HttpResult&& result);
    void ParseLinks(const std::string& text);
    void DownloadImages(const std::string& text);
    void DownloadImageRoutine(const std::string& url);
    void TakePicture(const std::string& fileName, platform::HttpResult&& result);
    void SaveImagesLinking();

    // Starts a GET and a routine that waits for it, then hands the result on.
    void Fetch(const std::string& url, platform::HttpBody kind, platform::Http::Process process,
               std::function<void(platform::HttpResult&&)> then);
    // The download stays as it is: the marker is kept and the store saved.
    void Settle();
    // The download did not complete: requests cancelled, stored pictures removed, marker and version restored.
    void FailDownload();

    platform::Files files_ = platform::Files::InDataFolder();
    bool downloading_ = false;
    std::optional<int> versionBefore_;  // "More_Games_Version" before this download took its number
    int picturesPending_ = 0;
    std::vector<platform::Http::Id> requests_;
    // Read by the worker before it writes a picture.
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace vorn
