// The add-ons in the game's window under Xvfb, clicked with xdotool: the cross-promotion panel filled from a
// download served by the loopback server, a spot's link handed to the system's opener, and the store's rewarded
// video shown in the window and skipped with Esc. The screen is read live from Xvfb's frame-buffer file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "VornProcess.h"
#include "platform/render/Texture2D.h"
#include "support/LoopbackHttpServer.h"
#include "tools/StoryVideos.h"

namespace vorn {
namespace {

using platform::Color;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The screen as Xvfb keeps it in its frame-buffer file (XWD: a big-endian header, a colour map, then the rows).
class FrameBuffer {
public:
    explicit FrameBuffer(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the screen as it is now; false while the file is not there or not whole.
    bool Grab() {
        bytes_ = ReadFile(file_);
        if (bytes_.size() < 100) return false;
        auto field = [&](int i) { return Word(static_cast<std::size_t>(i) * 4, false); };
        const std::size_t headerSize = field(0), colours = field(19);
        width_ = static_cast<int>(field(4));
        height_ = static_cast<int>(field(5));
        lsbFirst_ = field(7) == 0;
        bitsPerPixel_ = static_cast<int>(field(11));
        bytesPerLine_ = field(12);
        masks_[0] = field(14), masks_[1] = field(15), masks_[2] = field(16);
        start_ = headerSize + colours * 12;
        return bitsPerPixel_ == 32 && bytes_.size() >= start_ + bytesPerLine_ * static_cast<std::size_t>(height_);
    }
    int width() const { return width_; }
    int height() const { return height_; }

    // x from the left, y from the top.
    Color At(int x, int y) const {
        const std::uint32_t value = Word(start_ + static_cast<std::size_t>(y) * bytesPerLine_ + x * 4u, lsbFirst_);
        float rgb[3];
        for (int c = 0; c < 3; ++c) {
            std::uint32_t mask = masks_[c];
            int shift = 0;
            while (mask && !(mask & 1u)) mask >>= 1, ++shift;
            rgb[c] = mask ? static_cast<float>((value >> shift) & mask) / static_cast<float>(mask) : 0.0f;
        }
        return {rgb[0], rgb[1], rgb[2], 1};
    }

private:
    std::uint32_t Word(std::size_t at, bool lsbFirst) const {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes_[at + static_cast<std::size_t>(lsbFirst ? 3 - i : i)]);
            v = v << 8 | byte;
        }
        return v;
    }

    std::filesystem::path file_;
    std::string bytes_;
    int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
    bool lsbFirst_ = true;
    std::size_t bytesPerLine_ = 0, start_ = 0;
    std::uint32_t masks_[3] = {};
};

// A PNG of one colour.
std::string Picture(const Color& color) {
    platform::Texture2D texture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) texture.SetPixel(x, y, color);
    const auto bytes = texture.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

// The shipped game in a window of its own X server, on a copy of the content that a test may change first, with
// `bin/` of the test's folder first on PATH.
class XvfbGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(VORN_CONTENT, content, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir.path() / "bin");
        std::filesystem::create_directories(dir.path() / "data");
        std::filesystem::create_directories(dir.path() / "fb");
    }

    nlohmann::json ReadJson(const std::string& file) const { return nlohmann::json::parse(ReadFile(content / file)); }
    void WriteJson(const std::string& file, const nlohmann::json& json) const {
        std::ofstream(content / file) << json.dump(1);
    }

    void TearDown() override {
        Stop();
        if (game.joinable()) game.join();
    }

    // Starts the game; its output goes to `log`, and the shell leaves the display, its key and its pid in `env`.
    void Start() {
        const std::string command =
            "PATH='" + (dir.path() / "bin").string() + "':\"$PATH\" ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 " +
            testing::XvfbRun() + " -s '-screen 0 1280x720x24 -fbdir " + (dir.path() / "fb").string() + "' sh -c 'echo \"$DISPLAY $XAUTHORITY $$\" > " +
            (dir.path() / "env").string() + "; exec " + VORN_EXE + " --content " + content.string() +
            " --data-dir " + (dir.path() / "data").string() + arguments + "' > " + log.string() + " 2>&1";
        game = std::thread([this, command] { status = std::system(command.c_str()); });
        ASSERT_TRUE(Until([&] {
            std::istringstream words(ReadFile(dir.path() / "env"));
            return static_cast<bool>(words >> display >> authority >> pid);
        })) << "the game did not start: " << ReadFile(log);
    }

    void Stop() {
        if (pid > 0) kill(pid, SIGTERM);
        pid = 0;
    }

    // Polls until `done`, at most `seconds`.
    static bool Until(const std::function<bool()>& done, double seconds = 60) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    bool ScreenShows(int x, int y, const Color& colour) {
        return screen.Grab() && Near(screen.At(x, y), colour);
    }

    int XdoTool(const std::string& arguments) const {
        const std::string command =
            "DISPLAY=" + display + " XAUTHORITY=" + authority + " xdotool " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    // x from the left, y from the top of the 1280 × 720 window.
    void Click(int x, int y) const {
        ASSERT_EQ(XdoTool("mousemove " + std::to_string(x) + " " + std::to_string(y)), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(XdoTool("click 1"), 0);
    }

    std::string Describe(int x, int y) {
        if (!screen.Grab()) return "no screen";
        const Color c = screen.At(x, y);
        return "screen at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(c.r) + " " +
               std::to_string(c.g) + " " + std::to_string(c.b);
    }

    // The screen as a PNG beside the test's build, for a failure's message.
    std::string Save(const std::string& name) {
        if (!screen.Grab()) return " (no screen)";
        platform::Texture2D picture(screen.width(), screen.height());
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) picture.SetPixel(x, y, screen.At(x, y));
        const auto bytes = picture.EncodePng();
        const auto file = std::filesystem::current_path() / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return " (the screen: " + file.string() + ")";
    }

    bool Logged(const std::string& text) const { return ReadFile(log).find(text) != std::string::npos; }

    testing::TempDir dir;
    std::string arguments;  // for the game's command line, after the content and data folders
    const std::filesystem::path content = dir.path() / "content";
    const std::filesystem::path log = dir.path() / "log.txt";
    FrameBuffer screen{dir.path() / "fb" / "Xvfb_screen0"};
    std::thread game;
    int status = -1;
    std::string display, authority;
    pid_t pid = 0;
};

// The more-games download asks the loopback server, the rewarded video is on, a stub `xdg-open` writes down its
// arguments, and the player has 300 coins.
class WindowAddons : public XvfbGame {
protected:
    static constexpr int kGames = 5;

    void SetUp() override {
        XvfbGame::SetUp();
        nlohmann::json scene = ReadJson("UIScene.ui.json");
        for (auto& child : scene["children"]) {
            auto& component = child["components"][0];
            if (component["type"] == "MoreGamesData") {
                component["versionFileUrl"] = server.Url("/version.txt");
                component["linksFileUrl"] = server.Url("/links.txt");
            } else if (component["type"] == "AdsController") {
                component["useVideoAds"] = true;
            }
        }
        WriteJson("UIScene.ui.json", scene);

        // No ";" at the end: an empty last entry would count as a sixth link, and the index would wait for it.
        std::string links;
        for (int i = 0; i < kGames; ++i) {
            const std::string name = "/games/g" + std::to_string(i) + ".png";
            server.Script(name, testing::HttpReply(200, "image/png", Picture(colours[i])));
            links += (i ? ";" : "") + server.Url(name) + ";" + Link(i);
        }
        server.Script("/version.txt", testing::HttpReply(200, "text/plain", "true;1"));
        server.Script("/links.txt", testing::HttpReply(200, "text/plain", links));

        dir.Write("data/settings.json", R"({"coins": {"int": 300}})");
        dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + opened.string() + ".tmp'\nmv '" +
                                      opened.string() + ".tmp' '" + opened.string() + "'\n");
        std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
    }

    static std::string Link(int game) { return "https://games.example/game " + std::to_string(game) + "?from=vorn"; }

    testing::LoopbackHttpServer server;
    const std::filesystem::path opened = dir.path() / "opened.txt";
    const Color colours[kGames] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.1f, 0.3f, 0.9f, 1},
                                   {0.9f, 0.8f, 0.1f, 1}, {0.7f, 0.2f, 0.8f, 1}};
};

TEST_F(WindowAddons, ThePanelShowsTheDownloadedGamesAndTheStoresVideoIsSkippedWithEsc) {
    Start();
    // The main menu's More games button sits at the lower left; the menu is there once the button is drawn.
    const Color buttonColour{0.22f, 0.25f, 0.34f, 1};
    ASSERT_TRUE(Until([&] { return Logged("Text File Saved to") && ScreenShows(180, 663, buttonColour); }))
        << ReadFile(log) << Describe(180, 663) << std::filesystem::exists(dir.path() / "data/ImagesLinking.txt");
    Click(180, 663);
    // Each spot shows its game's picture, in the order of the download.
    const auto spotX = [](int spot) { return 640 - 440 + 220 * spot; };
    ASSERT_TRUE(Until([&] {
        if (!screen.Grab()) return false;
        for (int i = 0; i < kGames; ++i)
            if (!Near(screen.At(spotX(i), 360), colours[i])) return false;
        return true;
    }, 20)) << ReadFile(log) << Describe(spotX(0), 360) << Describe(spotX(2), 360) << Save("panel.png");
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    Click(spotX(2), 360);
    ASSERT_TRUE(Until([&] { return std::filesystem::exists(opened); }, 20)) << ReadFile(log);
    EXPECT_EQ(ReadFile(opened), "1\n" + Link(2) + "\n");

    // Back to the menu, then the store's button at the bottom right and its rewarded video.
    Click(640, 630);
    ASSERT_TRUE(Until([&] { return ScreenShows(180, 663, buttonColour); }, 20));
    Click(1190, 680);
    // The store is open once its first item's frame shows at the upper left, where the main menu has nothing: the
    // reward button's colour alone is also the colour of the menu's Quit button there.
    const Color rewardColour{0.25f, 0.25f, 0.3f, 1}, itemColour{0.3f, 0.35f, 0.5f, 1};
    ASSERT_TRUE(Until([&] { return ScreenShows(35, 240, itemColour) && ScreenShows(440, 630, rewardColour); }, 20))
        << ReadFile(log) << Describe(35, 240) << Save("store.png");
    Click(440, 630);
    // The house video: a black screen with its countdown in white in the middle.
    ASSERT_TRUE(Until([&] {
        if (!screen.Grab() || !Near(screen.At(5, 5), Color::black, 0.01f)) return false;
        int white = 0;
        for (int x = 440; x < 840; ++x)
            if (Near(screen.At(x, 360), Color::white, 0.1f)) ++white;
        return white > 0;
    }, 20)) << ReadFile(log) << Save("video.png");
    ASSERT_EQ(XdoTool("key Escape"), 0);
    ASSERT_TRUE(Until([&] { return Logged("The ad was skipped before reaching the end."); }, 20)) << ReadFile(log);
    EXPECT_FALSE(Logged("The ad was successfully shown."));

    Stop();
    game.join();
    EXPECT_EQ(status, 0) << ReadFile(log);
    const auto stored = nlohmann::json::parse(ReadFile(dir.path() / "data/settings.json"));
    EXPECT_EQ(stored["coins"]["int"], 300) << stored.dump();
}


// The store as a player with 100 coins meets it in the window: the not-enough-coins message of each panel shows in
// its own band below the panel's title, and the four power tiles stand whole inside the screen's edges.
class WindowStore : public XvfbGame {
protected:
    void SetUp() override {
        XvfbGame::SetUp();
        dir.Write("data/settings.json", R"({"coins": {"int": 100}})");
    }
    // Pixels of the colour in the rows from `top` to `bottom` (from the top of the window), every second column.
    int Count(const Color& colour, int top, int bottom) {
        if (!screen.Grab()) return 0;
        int found = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < screen.width(); x += 2) found += Near(screen.At(x, y), colour, 0.04f);
        return found;
    }
    // The message shows, all of it below the title's band (rows 30 to 110).
    void ExpectMessageBelowTheTitle(const std::string& panel) {
        SCOPED_TRACE(panel);
        const Color message{1.0f, 0.4f, 0.4f, 1};
        ASSERT_TRUE(Until([&] { return Count(message, 0, 720) > 20; }, 10)) << Save(panel + "-no-message.png");
        EXPECT_EQ(Count(message, 0, 112), 0) << "the message runs into the title" << Save(panel + "-message.png");
    }
};

TEST_F(WindowStore, ItsMessagesAndPowerTilesStayInsideThePanelsAndTheScreen) {
    Start();
    ASSERT_TRUE(Until([&] { return ScreenShows(180, 663, {0.22f, 0.25f, 0.34f, 1}); })) << ReadFile(log);
    Click(1190, 680);
    const Color tile{0.3f, 0.35f, 0.5f, 1};
    ASSERT_TRUE(Until([&] { return ScreenShows(35, 240, tile); }, 20)) << Save("store.png");
    Click(140, 338);  // the first item's Buy
    ExpectMessageBelowTheTitle("store");
    Click(840, 640);  // Power levels
    ASSERT_TRUE(Until([&] { return ScreenShows(490, 250, tile); }, 20)) << Save("levels.png");
    // The outer tiles end inside the screen: the panel shows at both edges, a tile just inside them.
    EXPECT_FALSE(ScreenShows(20, 250, tile) || ScreenShows(1260, 250, tile)) << Save("levels-edges.png");
    EXPECT_TRUE(ScreenShows(60, 250, tile) && ScreenShows(1220, 250, tile)) << Save("levels-tiles.png");
    Click(190, 460);  // the first power's Buy
    ExpectMessageBelowTheTitle("levels");
}

// Straight into a CPU-against-CPU fight: the Store button of the menus is not drawn over it, and a click where it
// stands on the menus opens no store over the running match.
class WindowStoreInAFight : public XvfbGame {
protected:
    void SetUp() override {
        XvfbGame::SetUp();
        arguments = " --cpu1";
    }
};

TEST_F(WindowStoreInAFight, AClickWhereTheStoreButtonStandsOnTheMenusOpensNothing) {
    Start();
    const Color life{1.0f, 0.8f, 0.1f, 1};  // both life bars, full as the fight begins
    ASSERT_TRUE(Until([&] { return ScreenShows(100, 60, life) && ScreenShows(1180, 60, life); }))
        << ReadFile(log) << Describe(100, 60) << Save("fight.png");
    const Color button{0.25f, 0.25f, 0.3f, 1};
    EXPECT_FALSE(ScreenShows(1116, 680, button) && ScreenShows(1264, 680, button))
        << "the Store button is drawn over the fight" << Save("fight-store-button.png");
    Click(1190, 680);
    // The store's Close button, its first item and its reward button, all at once, are the open store.
    const Color item{0.3f, 0.35f, 0.5f, 1};
    const bool opened = Until([&] {
        return ScreenShows(25, 70, button) && ScreenShows(35, 240, item) && ScreenShows(440, 630, button);
    }, 3);
    EXPECT_FALSE(opened) << "the store opened over the fight" << Save("fight-store.png");
    EXPECT_TRUE(Until([&] {
        return ScreenShows(100, 60, life) || ScreenShows(568, 60, life) || ScreenShows(712, 60, life) ||
               ScreenShows(1180, 60, life);
    }, 1))
        << "the fight is no longer on screen" << Save("fight-after-click.png");
}


// The intro made a video intro that plays a clip encoded here: two seconds of night blue, then two of dawn gold,
// decoded and shown in the window on the real-time clock, then the main menu.
class WindowVideo : public XvfbGame {
protected:
    void SetUp() override {
        XvfbGame::SetUp();
        std::vector<tools::Rgb> pictures(50, night);
        pictures.resize(100, dawn);
        std::string error;
        ASSERT_TRUE(tools::EncodeColourClip(content / "intro.mp4", pictures, 25, 320, 180, error)) << error;
        nlohmann::json intro = ReadJson("screens/intro.ui.json");
        intro["components"] =
            nlohmann::json::array({{{"type", "VideoIntroScreen"}, {"mobilePlatformsPath", "intro.mp4"}}});
        WriteJson("screens/intro.ui.json", intro);
    }
    static Color ColourOf(const tools::Rgb& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

    static constexpr tools::Rgb night{20, 30, 90}, dawn{235, 180, 30};
};

TEST_F(WindowVideo, TheClipFillsTheWindowPictureByPictureAndLeadsOnAtItsEnd) {
    Start();
    const Color menuButton{0.22f, 0.25f, 0.34f, 1};
    const auto title = nlohmann::json::parse(ReadFile(content / "screens/main-menu.ui.json"))["children"][0];
    ASSERT_EQ(title["name"], "Title");
    const auto rgba = title["image"]["color"];
    const Color menuTitle{rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(), 1};
    // The clip covers the whole window: a corner shows what the middle shows.
    std::optional<Clock::time_point> firstNight, firstDawn;
    ASSERT_TRUE(Until([&] {
        if (!screen.Grab()) return false;
        const Color middle = screen.At(640, 360), corner = screen.At(2, 2);
        if (Near(middle, ColourOf(night)) && Near(corner, ColourOf(night)) && !firstNight) firstNight = Clock::now();
        if (Near(middle, ColourOf(dawn)) && Near(corner, ColourOf(dawn)) && !firstDawn) firstDawn = Clock::now();
        return Near(screen.At(180, 663), menuButton) && Near(screen.At(12, 12), menuTitle);
    }, 60)) << ReadFile(log) << Save("video-end.png");
    ASSERT_TRUE(firstNight) << "the clip's first half was not seen";
    ASSERT_TRUE(firstDawn) << "the clip's second half was not seen";
    EXPECT_GT(*firstDawn - *firstNight, std::chrono::milliseconds(1000)) << "the pictures did not keep their times";
    EXPECT_EQ(ReadFile(log).find("Video"), std::string::npos) << ReadFile(log);
}

}  // namespace
}  // namespace vorn
