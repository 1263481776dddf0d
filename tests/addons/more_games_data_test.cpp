// The cross-promotion download with real libcurl against the loopback server: the version check, the pictures and
// their index, the links texts that are refused, and downloads that fail and leave the data folder as it was.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AddonsFixture.h"
#include "TempDir.h"
#include "addons/MoreGamesData.h"
#include "platform/http/Http.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/FileSettingsStore.h"
#include "support/LoopbackHttpServer.h"

namespace vorn {
namespace {

using platform::LogLevel;
using platform::Texture2D;
using platform::World;
using testing::HttpReply;

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Makes a small picture whose red depends on the seed: seed 1 gives 40, 120, 200 along a row and
// seed 2 gives 80, 160, 240. Two seeds therefore differ at each pixel, and mixed-up files show.
Texture2D Pattern(int seed) {
    Texture2D t(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t.SetPixel(x, y, platform::Color((x * 80 + seed * 40) % 256 / 255.0f, (y * 120) / 255.0f, 0.5f, 1.0f));
    return t;
}

std::string Jpeg(const Texture2D& picture) {
    // The surface borrows the picture's pixels without copying them, so the picture has to outlive
    // it. The row length is four bytes per pixel, matching the RGBA32 format.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels().data()),
                                                              picture.width(), picture.height(), 32,
                                                              picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<char> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SaveJPG_RW(surface, rw, 0, 95);
    // The write position after saving is the length of the JPEG. It has to be read before the
    // close frees the stream, which is why the save is told, with 0, to leave the stream open.
    const auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), static_cast<size_t>(size));
}

// A file that is missing or cannot be decoded gives an empty list, which fails a comparison with
// real pixels instead of crashing the test.
std::vector<std::uint8_t> PixelsOf(const std::string& file) {
    std::string error;
    auto picture = Texture2D::Load(file, error);
    return picture ? picture->pixels() : std::vector<std::uint8_t>{};
}

// JPEG loses detail, so a stored copy cannot be compared with the pattern it came from. Tests
// compare it with what the same JPEG bytes decode to.
std::vector<std::uint8_t> Decoded(const std::string& bytes) {
    std::string error;
    auto picture =
        Texture2D::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
    return picture ? picture->pixels() : std::vector<std::uint8_t>{};
}

// Runs the download component against a local server and a data folder of its own. A test scripts
// the replies, calls Restart to play one start of the game, then reads the outcome through Folder,
// Stored, the log and the server's request counts. The server lives through restarts, so its
// counts add up over a test.
class MoreGamesDownloadThreads : public testing::AddonsFixture {
protected:
    MoreGamesDownloadThreads() {
        platform::SetDataFolder(P);
        OpenStore();
        platform::Http::SetCurrent(http);
    }
    ~MoreGamesDownloadThreads() override {
        // The world goes first, while the HTTP client and data folder are still set: a component
        // destroyed in mid-download takes its marker back and drops its request.
        World::Reset();
        platform::Http::SetCurrent(nullptr);
        platform::SetDataFolder("");
    }

    // The settings file as the game opens it at start-up.
    void OpenStore() {
        // Puts a new store in files, so later reads show what settings.json holds and not what an
        // earlier store had in memory.
        files = std::make_shared<platform::FileSettingsStore>(P + "/settings.json");
        platform::SettingsStore::SetCurrent(files);
    }

    // Adds the component without running a frame; the caller follows with Run or its own Frame
    // calls.
    platform::Handle<MoreGamesData> Start(bool skip = false) {
        MoreGamesData::Settings s{skip, server.Url("/version.txt"), server.Url("/links.txt")};
        return World::CreateGameObject("MoreGames")->AddComponent<MoreGamesData>(s);
    }

    // Frames until no download is left.
    void Run() {
        // A deadline in real time, so that a download that hangs fails the test's checks instead
        // of blocking the run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The first frame comes before the first look at pending(), since nothing may be queued
        // until the component has run. The loop ends at the first frame that leaves no download,
        // so a follow-up has to be queued in the frame that finishes the one before it.
        do {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (http->pending() > 0 && std::chrono::steady_clock::now() < until);
        Frame();
    }

    // A whole run of the game: a fresh start with the data folder as the last one left it.
    void Restart(bool skip = false) {
        // The old components go before the store is swapped, so whatever they do on their way out
        // meets the store they ran with.
        World::Reset();
        OpenStore();
        Start(skip);
        Run();
    }

    // Maps each file name to its bytes. Comparing two of these maps catches a file added, removed
    // or changed, settings.json included. The folder has to exist, or the directory iterator
    // throws.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(P)) {
            std::ifstream in(entry.path(), std::ios::binary);
            found[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return found;
    }

    void ScriptVersion(const std::string& text) { server.Script("/version.txt", HttpReply(200, "text/plain", text)); }
    void ScriptLinks(const std::string& text) { server.Script("/links.txt", HttpReply(200, "text/plain", text)); }
    // An absent key gives nullopt, which keeps "no version stored" apart from a stored 0.
    std::optional<int> Stored(const char* key) const {
        return files->HasKey(key) ? std::optional<int>(files->GetInt(key)) : std::nullopt;
    }

    ::vorn::testing::TempDir dir;
    // Built from dir, so dir has to be declared before it. As it lies one level below, tests can
    // delete the whole data folder and leave the temporary one in place.
    const std::string P = (dir.path() / "data").string();
    testing::LoopbackHttpServer server;
    // The total limit of one second turns the stalling reply into a time-out, well within the ten
    // seconds that Run allows.
    std::shared_ptr<platform::Http> http =
        std::make_shared<platform::Http>(platform::HttpOptions{.connectTimeoutMs = 1000, .totalTimeoutMs = 1000});
    std::shared_ptr<platform::FileSettingsStore> files;
};

TEST_F(MoreGamesDownloadThreads, TheVersionTextDecidesWhetherTheDownloadStarts) {
    struct Case {
        std::optional<int> versionBefore;
        bool markerBefore;
        std::string text;
        std::optional<int> versionAfter;
        bool markerAfter;
        bool linksFetched;
    };
    // The first part has to be exactly "true" and the second an integer that fits an int; spaces
    // and a newline around the number are accepted and a third part is ignored. So "true; -2
    // ;extra" stores -2, while "True;3" and "true;99999999999" store nothing. The stored version 1
    // refuses another 1. A marker already present lets version 2 be stored but keeps the links
    // from being fetched.
    const std::vector<Case> cases = {
        {{}, false, "true;1", 1, true, true},
        {{}, false, "true;3\n", 3, true, true},
        {{}, false, "true; -2 ;extra", -2, true, true},
        {1, false, "true;1", 1, false, false},
        {1, true, "true;2", 2, true, false},
        {{}, false, "false;5", {}, false, false},
        {{}, false, "true", {}, false, false},
        {{}, false, "True;3", {}, false, false},
        {{}, false, "true;x", {}, false, false},
        {{}, false, "true;99999999999", {}, false, false},
        {{}, false, "", {}, false, false},
    };
    ScriptLinks("L1");
    for (const auto& c : cases) {
        files->DeleteAll();
        if (c.versionBefore) files->SetInt(MoreGamesData::versionKey, *c.versionBefore);
        if (c.markerBefore) files->SetInt(MoreGamesData::downloadedDataKey, 1);
        // Restart opens a new store from the file, so this case's starting state has to be on disk
        // by then.
        files->Save();
        log.Clear();
        ScriptVersion(c.text);
        // The server keeps counting over the cases, so the check below uses the difference.
        const int linksBefore = server.Hits("/links.txt");
        Restart();
        EXPECT_EQ(Stored(MoreGamesData::versionKey), c.versionAfter) << c.text;
        EXPECT_EQ(files->HasKey(MoreGamesData::downloadedDataKey), c.markerAfter) << c.text;
        EXPECT_EQ(server.Hits("/links.txt") - linksBefore, c.linksFetched ? 1 : 0) << c.text;
        const auto info = log.Texts(LogLevel::Info);
        ASSERT_GE(info.size(), 2u);
        EXPECT_EQ(info[0], "Started Getting More Games Data!");
        EXPECT_EQ(info[1], "INITIALIZATION : STARTED GRABING MORE GAMES DATA!");
        // An empty version text counts as a failed download: it logs an error and no state line.
        if (c.text.empty()) {
            EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Error! No Data has been downloaded"});
        } else {
            EXPECT_EQ(log.Count("Update State Info : " + c.text), 1u);
        }
        if (c.linksFetched) {
            EXPECT_EQ(log.Count("Downloaded Text: L1"), 1u);
        }
        // What the next start reads is what this one saved.
        OpenStore();
        EXPECT_EQ(Stored(MoreGamesData::versionKey), c.versionAfter) << c.text;
    }
}

TEST_F(MoreGamesDownloadThreads, PicturesAreStoredAsPngAndIndexedInTheOrderOfTheirAddresses) {
    const Texture2D a = Pattern(1), b = Pattern(2);
    const std::string jpeg = Jpeg(b);
    server.Script("/x/a.png", HttpReply(200, "image/png", Bytes(a.EncodePng())));
    server.Script("/x/b.png", HttpReply(200, "image/jpeg", jpeg));
    ScriptVersion("true;1");
    // The query is no part of the stored name: this address gives b.png.
    const std::string pa = server.Url("/x/a.png"), pb = server.Url("/x/b.png?raw=1");
    // The same addresses and links, once grouped and once interleaved. Each picture is paired with
    // the link of the same rank, so both orders have to give "a.png;L1;b.png;L2;".
    for (const std::string& links : {pa + ";" + pb + ";L1;L2", pa + ";L1;" + pb + ";L2"}) {
        std::filesystem::remove_all(P);
        OpenStore();
        log.Clear();
        ScriptLinks(links);
        Restart();
        EXPECT_EQ(PixelsOf(P + "/a.png"), a.pixels()) << links;
        EXPECT_EQ(PixelsOf(P + "/b.png"), Decoded(jpeg)) << links;
        // A PNG file has its name in bytes 1 to 3, after one non-text byte. The server sent a JPEG
        // for this one, so the check proves that it was encoded again.
        EXPECT_EQ(Folder()["b.png"].substr(1, 3), "PNG");
        EXPECT_EQ(Folder()["ImagesLinking.txt"], "a.png;L1;b.png;L2;");
        const auto info = log.Texts(LogLevel::Info);
        ASSERT_GE(info.size(), 3u);
        // The order matters: the index is written after both pictures have arrived, so it does not
        // name a file that is still to come.
        EXPECT_EQ(std::vector<std::string>(info.end() - 3, info.end()),
                  (std::vector<std::string>{"Got The Textures!", "Got The Textures!",
                                            "Text File Saved to : " + P + "/ImagesLinking.txt"}));
        EXPECT_EQ(log.Count("Downloaded Text: " + links), 1u);
        EXPECT_TRUE(files->HasKey(MoreGamesData::downloadedDataKey));
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

// A links text that arrives but cannot be turned into an index leaves no ImagesLinking.txt, yet
// the version and marker stay. A failed download, tested further down, takes both back.
TEST_F(MoreGamesDownloadThreads, LinksTextsThatCannotGiveAnIndexKeepTheMarker) {
    server.Script("/a.png", HttpReply(200, "image/png", Bytes(Pattern(1).EncodePng())));
    ScriptVersion("true;1");
    const std::string a = server.Url("/a.png");
    struct Case {
        std::string links;
        std::vector<std::string> stored;  // files besides settings.json
    };
    // Surplus links are noticed after the picture has been stored, whereas surplus pictures, a
    // repeated file name or an unusable name stop things before a picture is requested. In the
    // last address the text after the final slash is settings.json, the name of the settings file
    // in the same folder.
    const std::vector<Case> cases = {
        {a + ";L1;", {"a.png"}},  // two links (one empty), one picture
        {a + ";" + a + ";L1;L2", {}},
        {a + ";" + server.Url("/b.png") + ";L1", {}},
        {server.Url("/..png") + ";L1", {}},
        {server.Url("/a\\b.png") + ";L1", {}},
        {server.Url("/a b.png") + ";L1", {}},
        {server.Url("/.png") + ";L1", {}},
        {server.Url("/x.png?/settings.json") + ";L1", {}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(P);
        OpenStore();
        ScriptLinks(c.links);
        const size_t requestsBefore = server.Requests().size();
        Restart();
        auto folder = Folder();
        // Proves that the settings file is there and takes it off the list, which leaves just the
        // downloads.
        EXPECT_EQ(folder.erase("settings.json"), 1u) << c.links;
        std::vector<std::string> stored;
        for (const auto& [name, bytes] : folder) stored.push_back(name);
        EXPECT_EQ(stored, c.stored) << c.links;
        // Two requests for the version and links texts, plus one for each stored picture. A
        // refused text therefore costs exactly two.
        EXPECT_EQ(server.Requests().size() - requestsBefore, 2 + c.stored.size()) << c.links;
        EXPECT_TRUE(files->HasKey(MoreGamesData::downloadedDataKey)) << c.links;
        EXPECT_EQ(Stored(MoreGamesData::versionKey), 1) << c.links;
    }
}

TEST_F(MoreGamesDownloadThreads, SkippingDownloadsStillTakesTheVersionAndTheMarker) {
    ScriptVersion("true;4");
    Restart(true);
    EXPECT_EQ(Stored(MoreGamesData::versionKey), 4);
    EXPECT_TRUE(files->HasKey(MoreGamesData::downloadedDataKey));
    // The server's whole request list is compared, which shows that the links text was not asked
    // for.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/version.txt"});
}

// Each case runs a bad download from a known folder, then a good one. The first must leave version
// 1 and no marker behind; otherwise the second start would not take "true;2" as new and would skip
// the links.
TEST_F(MoreGamesDownloadThreads, AFailedDownloadLeavesTheDataFolderAsItWasAndIsTriedAgain) {
    const std::string png = Bytes(Pattern(1).EncodePng());
    // In a PNG the width and height follow the 8-byte signature and the 8 bytes of chunk length
    // and type, so they start at offset 16. The whole body is 224 bytes, yet it announces a
    // picture far too large to decode.
    std::string huge = png.substr(0, 24);  // signature and IHDR of 100,000 x 100,000
    const unsigned char size[8] = {0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0};
    huge.replace(16, 8, reinterpret_cast<const char*>(size), 8);
    huge += std::string(200, '\0');
    const std::string json = R"({"error":"not found"})";
    struct Case {
        std::string name;
        std::string path;  // of the bad download
        HttpReply reply;
        std::string reason;
        // False where the logged error carries no address, as for the empty links text.
        bool namesAddress = true;
    };
    // The reply cut short sends 5000 bytes while claiming 10000, which the client reports as
    // partial. The version text starts with a valid "true;9;", so it is refused for its size and
    // not for what it says.
    const std::vector<Case> cases = {
        {"JSON error body with 404", "/a.png", HttpReply(404, "application/json", json), "status 404"},
        {"JSON error body with 200", "/a.png", HttpReply(200, "application/json", json), "not a PNG or JPEG picture"},
        {"cut short", "/a.png", HttpReply(200, "image/png", png + std::string(5000 - png.size(), 'x')).Claiming(10000),
         "partial"},
        {"10 MiB version text", "/version.txt",
         HttpReply(200, "text/plain", "true;9;" + std::string(10 << 20, 'v')), "body over 65536 bytes"},
        {"huge header", "/a.png", HttpReply(200, "image/png", huge), "100000 x 100000"},
        {"stall", "/a.png", HttpReply(200, "image/png", png).Stalling(3), "time-out"},
        {"links text answered 404", "/links.txt", HttpReply(404, "text/plain", "gone"), "status 404"},
        {"empty links text", "/links.txt", HttpReply(200, "text/plain", ""), "Error! no text has been downloaded!",
         false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(P);
        OpenStore();
        // A value that has nothing to do with the download: taking the version and marker back
        // must not lose it.
        files->SetInt("coins", 5);
        files->SetInt(MoreGamesData::versionKey, 1);
        files->Save();
        // An older file under the name about to be downloaded, to show that a failure does not
        // overwrite it.
        platform::Files(P).Write("a.png", "an earlier picture");
        const auto before = Folder();
        log.Clear();
        ScriptVersion("true;2");
        ScriptLinks(server.Url("/a.png") + ";L1");
        // Scripted after the good replies, so that it replaces the one for the same path.
        server.Script(c.path, c.reply);
        Restart();
        // The comparison includes the bytes of settings.json, so it also covers the version, the
        // marker and the coins.
        EXPECT_EQ(Folder(), before) << c.name;
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        if (c.namesAddress) {
            EXPECT_NE(errors[0].find(server.Url(c.path)), std::string::npos) << errors[0];
        }
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

        // Puts good replies back on all three paths, whichever one the case had spoiled.
        ScriptVersion("true;2");
        ScriptLinks(server.Url("/a.png") + ";L1");
        server.Script("/a.png", HttpReply(200, "image/png", png));
        Restart();
        EXPECT_EQ(Folder()["ImagesLinking.txt"], "a.png;L1;") << c.name;
        EXPECT_EQ(Stored(MoreGamesData::versionKey), 2) << c.name;
    }
}

// The version and marker are taken up before the pictures arrive, so a component destroyed in
// between has to undo both.
TEST_F(MoreGamesDownloadThreads, DestroyedWhileDownloadingItTakesTheMarkerBack) {
    ScriptVersion("true;1");
    ScriptLinks(server.Url("/a.png") + ";L1");
    // The stall keeps the picture on its way long enough to destroy the component during the
    // transfer.
    server.Script("/a.png", HttpReply(200, "image/png", Bytes(Pattern(1).EncodePng())).Stalling(3));
    files->SetInt("coins", 5);
    files->Save();
    const auto before = Folder();
    // Frames are run by hand from here, because Run would wait until the download had ended.
    auto data = Start();
    while (server.Hits("/a.png") == 0) Frame();
    EXPECT_TRUE(data->downloading());
    World::Destroy(data);
    Frame();
    EXPECT_EQ(Folder(), before);
    EXPECT_FALSE(files->HasKey(MoreGamesData::downloadedDataKey));
    EXPECT_FALSE(files->HasKey(MoreGamesData::versionKey));
    // The request goes with its component, so no late reply can reach an object that is gone.
    EXPECT_EQ(http->pending(), 0u);
}

TEST_F(MoreGamesDownloadThreads, ALaterInstanceRunsItsOwnCheckAndLeavesTheFirst) {
    ScriptVersion("true;1");
    ScriptLinks("L1");
    auto first = Start();
    auto second = Start();
    Run();
    EXPECT_EQ(MoreGamesData::instance, first);
    EXPECT_EQ(server.Hits("/version.txt"), 2);
    // Both instances ask for the version, but the links are fetched once: after one has stored
    // version 1 and the marker, the same answer holds nothing new for the other.
    EXPECT_EQ(server.Hits("/links.txt"), 1);
    EXPECT_TRUE(second);

    log.Clear();
    // Empty settings hold no addresses. The component then logs one line at start and queues no
    // request.
    World::CreateGameObject("Unset")->AddComponent<MoreGamesData>(MoreGamesData::Settings{});
    World::StartPass();
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_EQ(log.Count("More games: no version address is set; nothing is checked"), 1u);
    EXPECT_EQ(http->pending(), 0u);
}

}  // namespace
}  // namespace vorn
