// The vorn executable: picks the backends, reads a few flags and runs the game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "Script.h"
#include "WindowScriptInput.h"
#include "game/Addons.h"
#include "game/ContentCheck.h"
#include "game/GameLoop.h"
#include "game/GameTypes.h"
#include "game/MatchView.h"
#include "game/QuickMatch.h"
#include "game/StateHash.h"
#include "core/Vorn.h"
#include "data/Loading.h"
#include "core/CameraFade.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/DrawSurface.h"
#include "data/Records.h"
#include "platform/ads/HouseAds.h"
#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/video/DecodedVideo.h"
#include "platform/time/Time.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/FileSettingsStore.h"

namespace {

using vorn::platform::LogLevel;

struct QuietSink final : vorn::platform::LogSink {
    void Write(LogLevel, std::string_view) override {}
};

// The headless game prints its log on standard output, as the run's record.
struct StdoutSink final : vorn::platform::LogSink {
    void Write(LogLevel level, std::string_view text) override {
        static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
        std::printf("%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }
};

struct Options {
    bool version = false;
    bool help = false;
    bool headless = false;
    const char* checkContent = nullptr;
    std::string content = "content";
    std::string dataDir;
    long long frames = 600;
    std::string shots;      // folder for PNG frames, empty: none
    long long every = 60;   // a picture every this many frames
    bool framesGiven = false;
    long long seed = 0;
    long long maxSteps = 40000;
    bool hash = false;
    // The computer players of both sides as --ai names them; unset: the configured engine (aiOptions.engine).
    std::optional<vorn::AIEngine> engine;
    bool cpu1 = false;
    std::string screenshot;  // the window's last frame, as a PNG
    const char* script = nullptr;
    bool bad = false;
};

// Digits only, as a count is written: no sign, no spaces, nothing after, and no more than an int holds.
bool ParseCount(const char* text, long long& count) {
    if (!*text) return false;
    count = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        count = count * 10 + (*c - '0');
        if (count > std::numeric_limits<int>::max()) return false;
    }
    return true;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        auto next = [&]() -> const char* {
            if (i + 1 < argc) return argv[++i];
            o.bad = true;
            return nullptr;
        };
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--version")) o.version = true;
        else if (!std::strcmp(arg, "--help")) o.help = true;
        else if (!std::strcmp(arg, "--headless")) o.headless = true;
        else if (!std::strcmp(arg, "--check-content")) o.checkContent = next();
        else if (!std::strcmp(arg, "--content")) { if (auto v = next()) o.content = v; }
        else if (!std::strcmp(arg, "--data-dir")) { if (auto v = next()) o.dataDir = v; }
        else if (!std::strcmp(arg, "--shots")) { if (auto v = next()) o.shots = v; }
        else if (!std::strcmp(arg, "--every")) {
            if (auto v = next()) {
                if (!ParseCount(v, o.every) || o.every < 1) o.bad = true;
            }
        }
        else if (!std::strcmp(arg, "--frames")) {
            o.framesGiven = true;
            if (auto v = next()) {
                if (!ParseCount(v, o.frames)) o.bad = true;
            }
        } else if (!std::strcmp(arg, "--seed")) {
            if (auto v = next()) {
                if (!ParseCount(v, o.seed)) o.bad = true;
            }
        } else if (!std::strcmp(arg, "--max-steps")) {
            if (auto v = next()) {
                if (!ParseCount(v, o.maxSteps)) o.bad = true;
            }
        } else if (!std::strcmp(arg, "--hash")) {
            o.hash = true;
        } else if (!std::strcmp(arg, "--ai")) {
            const char* v = next();
            if (v && !std::strcmp(v, "fuzzy"))
                o.engine = vorn::AIEngine::FuzzyAI;
            else if (v && !std::strcmp(v, "random"))
                o.engine = vorn::AIEngine::RandomAI;
            else
                o.bad = true;
        } else if (!std::strcmp(arg, "--cpu1")) {
            o.cpu1 = true;
        } else if (!std::strcmp(arg, "--script")) {
            o.script = next();
        } else if (!std::strcmp(arg, "--screenshot")) {
            if (auto v = next()) o.screenshot = v;
        } else {
            std::fprintf(stderr, "vorn: unknown option %s\n", arg);
            o.bad = true;
        }
    }
    return o;
}

void PrintUsage() {
    std::printf(
        "usage: vorn [options]\n"
        "  --version              print the version\n"
        "  --check-content DIR    load and check every asset under DIR\n"
        "  --headless             run without a window: CPU against CPU to the end of the game, printing the\n"
        "                         rounds and the winner (exit 0 at the game's end, 1 at the step bound)\n"
        "  --seed S               with --headless: the fight's random seed (default 0)\n"
        "  --max-steps N          with --headless: the step bound (default 40000)\n"
        "  --hash                 with --headless: print the state hash every 1000 steps and at the end; with\n"
        "                         --script: every 100 frames of a network game's fight\n"
        "  --ai random|fuzzy      with --headless: the computer players (fuzzy: the rule-based one; default: the\n"
        "                         configured engine, aiOptions.engine, which the shipped content sets to fuzzy)\n"
        "  --frames N             with --headless: only run N fixed steps and stop; in the window: N frames\n"
        "  --cpu1                 in the window: player 1 is a computer player too\n"
        "  --screenshot FILE      in the window: save the last frame as a PNG and print where the fighters are\n"
        "  --content DIR          the game data (default: content)\n"
        "  --data-dir DIR         where settings are kept (default: $XDG_DATA_HOME/vorn)\n"
        "  --shots DIR            with --headless: save a PNG of the frame into DIR every K frames\n"
        "  --every K              with --shots: K (default 60)\n"
        "  --script FILE          drive the game from FILE's commands (frames, steps, wait, key, pad, text, click,\n"
        "                         ko, shot, pace, quit), printing each screen change; in the window, or with\n"
        "                         --headless\n");
}

// Prints every problem of the content under `dir` as "file: field: what"; non-zero when there is any.
int CheckContentCommand(const char* dir) {
    auto previous = vorn::platform::Log::SetSink(std::make_shared<QuietSink>());
    auto check = vorn::CheckContent(dir);
    vorn::platform::Log::SetSink(previous);
    for (const auto& issue : check.report.Issues()) {
        const char* kind = issue.level == LogLevel::Error ? "error" : "warning";
        std::printf("%s: %s\n", kind, issue.Text().c_str());
    }
    std::printf("%zu error(s), %zu warning(s)\n", check.report.ErrorCount(),
                check.report.Issues().size() - check.report.ErrorCount());
    return check.report.Issues().empty() ? 0 : 1;
}

// The add-ons' scene under the manager's canvas, so that its panels are drawn and clicked with the menus.
void MakeUIScene() {
    auto canvas = vorn::Vorn::canvas();
    vorn::StartUIScene(canvas ? vorn::platform::Handle<vorn::platform::GameObject>(&canvas->gameObject())
                              : vorn::platform::Handle<vorn::platform::GameObject>{});
}

bool SaveShot(vorn::platform::DrawSurface& surface, const std::string& folder, long long frame) {
    vorn::DrawFrame(surface);
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png", frame);
    std::string error;
    if (surface.SavePng(std::filesystem::path(folder) / name, error)) return true;
    vorn::platform::Log::Error("Shots: " + error);
    return false;
}

// The engine reset, the settings store and the content's configuration; null (logged) without one.
vorn::Ref<vorn::GlobalInfo> StartEngine(const Options& o) {
    if (!o.dataDir.empty()) vorn::platform::SetDataFolder(o.dataDir);
    vorn::GameLoop::ResetEngine();
    vorn::RegisterGameTypes();
    vorn::platform::SettingsStore::SetCurrent(
        std::make_shared<vorn::platform::FileSettingsStore>(vorn::platform::FileSettingsStore::DefaultPath()));
    vorn::platform::Resources::SetRoot(o.content);
    auto config = vorn::platform::Resources::Load<vorn::GlobalInfo>("config.json");
    if (!config) vorn::platform::Log::Error("Cannot start: no configuration in " + o.content);
    return config;
}

// --frames N: exactly N fixed steps of whatever the configuration starts, then stop.
int RunFixedSteps(const Options& o) {
    vorn::platform::Log::SetSink(std::make_shared<StdoutSink>());
    auto config = StartEngine(o);
    if (!config) return 1;
    vorn::GameLoop loop(config);
    MakeUIScene();
    if (o.shots.empty()) {
        loop.FixedSteps(static_cast<int>(o.frames));
    } else {
        std::error_code ec;
        std::filesystem::create_directories(o.shots, ec);
        vorn::platform::OffscreenSurface surface(1280, 720);
        const long long target = loop.fixedSteps() + o.frames;
        while (loop.fixedSteps() < target && loop.frames() < 1000000) {
            loop.Frame();
            if (loop.frames() % o.every == 0 && !SaveShot(surface, o.shots, loop.frames())) break;
        }
    }
    vorn::Vorn::OnApplicationQuit();
    std::printf("ran %lld fixed steps in %lld frames\n", loop.fixedSteps(), loop.frames());
    vorn::GameLoop::ResetEngine();
    return 0;
}

// The script's commands; false, with the usage error printed, when the file cannot be read or a line is bad.
bool ReadScript(const char* file, std::vector<vorn::ScriptCommand>& commands) {
    std::ifstream in(file);
    std::string error;
    if (!in) error = "cannot be read";
    else if (!vorn::ParseScript(in, commands, error)) {}
    else return true;
    std::fprintf(stderr, "vorn: script %s: %s\n", file, error.c_str());
    PrintUsage();
    return false;
}

// What leaves the game from the window; the one place that decides it. Esc belongs to the menus (back) and to the
// house ads (skip).
bool IsQuitEvent(const SDL_Event& event) { return event.type == SDL_QUIT; }

// The window's events since the last frame: input to the input layer; a closed window asks the game to quit.
void PumpWindowEvents(vorn::platform::SdlInputSource& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (IsQuitEvent(event)) vorn::Vorn::Quit();
        else input.HandleEvent(event);
    }
}

// The player's Esc skips a house ad.
void LetEscapeSkipAds() {
    vorn::platform::HouseAds::Shared()->SetEscapeQuery(
        [] { return vorn::platform::Input::GetKeyDown(vorn::platform::KeyCode::Escape); });
}

// --script FILE: the game from where the player starts, driven by the script's commands; headless, or in `window`
// when there is one, where the commands arrive as the window's own events and each frame is shown.
int RunScript(const Options& o, vorn::platform::WindowSurface* window) {
    vorn::platform::Log::SetSink(std::make_shared<StdoutSink>());
    // The script names screen classes, so the types are registered before it is read.
    vorn::GameLoop::ResetEngine();
    vorn::RegisterGameTypes();
    std::vector<vorn::ScriptCommand> commands;
    if (!ReadScript(o.script, commands)) return 2;
    auto config = StartEngine(o);
    if (!config) return 1;
    std::shared_ptr<vorn::platform::SdlInputSource> events;
    std::shared_ptr<vorn::ScriptInput> input;
    if (window) {
        events = std::make_shared<vorn::platform::SdlInputSource>();
        vorn::platform::Input::SetSource(events);
        input = std::make_shared<vorn::WindowScriptInput>(events);
        // Clips show in the window as a player sees them, on the real-time clock: a clip's screen lasts as many
        // frames as its pictures take, and the script's next wait absorbs them.
        vorn::platform::VideoPlayer::SetBackend(std::make_shared<vorn::platform::DecodedVideo>());
    } else {
        auto source = std::make_shared<vorn::platform::ScriptedInputSource>();
        vorn::platform::Input::SetSource(source);
        input = std::make_shared<vorn::ScriptedSourceInput>(source);
    }
    LetEscapeSkipAds();
    vorn::GameLoop loop(config);
    MakeUIScene();
    std::unique_ptr<vorn::platform::OffscreenSurface> offscreen;
    if (!window)
        offscreen = std::make_unique<vorn::platform::OffscreenSurface>(vorn::platform::Screen::width(),
                                                                       vorn::platform::Screen::height());
    vorn::platform::DrawSurface& surface = window ? static_cast<vorn::platform::DrawSurface&>(*window) : *offscreen;
    vorn::ScriptRunner::Hooks hooks;
    // With --hash, a network game's fight prints its state hash every 100 network frames: both devices print the
    // same line for the same frame.
    std::int64_t hashedFrame = -1;
    hooks.frame = [&] {
        if (window) PumpWindowEvents(*events);
        loop.Frame();
        if (window) {
            vorn::DrawFrame(*window);
            window->Present();
        }
        const std::int64_t frame = vorn::Vorn::currentNetworkFrame();
        if (!o.hash || !vorn::Vorn::gameRunning() || frame == hashedFrame || frame % 100 != 0) return;
        hashedFrame = frame;
        std::printf("state hash at network frame %lld: %016llx\n", static_cast<long long>(frame),
                    static_cast<unsigned long long>(vorn::StateHash::OfMatch()));
        std::fflush(stdout);
    };
    hooks.fixedSteps = [&loop] { return loop.fixedSteps(); };
    hooks.shot = [&](const std::string& file) {
        vorn::DrawFrame(surface);
        std::string error;
        const bool saved = surface.SavePng(file, error);
        surface.Present();
        if (!saved) vorn::platform::Log::Error("Shots: " + error);
        return saved;
    };
    hooks.print = [](const std::string& text) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    };
    const int result = vorn::ScriptRunner(input, std::move(hooks)).Run(commands);
    input.reset();  // the virtual controllers go before the window's input
    vorn::Vorn::OnApplicationQuit();
    vorn::GameLoop::ResetEngine();
    return result;
}

// The headless demo: CPU against CPU from the quick start to the end of the game.
int RunHeadless(const Options& o) {
    if (o.framesGiven) return RunFixedSteps(o);
    vorn::platform::Log::SetSink(std::make_shared<StdoutSink>());
    auto config = StartEngine(o);
    if (!config) return 1;
    vorn::HeadlessMatchOptions options;
    options.seed = static_cast<int>(o.seed);
    options.maxSteps = o.maxSteps;
    options.hashEvery = o.hash ? 1000 : 0;
    options.engine = o.engine.value_or(config->aiOptions->engine);
    vorn::HeadlessMatchHooks hooks;
    hooks.started = [] { MakeUIScene(); };
    std::unique_ptr<vorn::platform::OffscreenSurface> surface;
    bool shotsFailed = false;
    if (!o.shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.shots, ec);
        surface = std::make_unique<vorn::platform::OffscreenSurface>(1280, 720);
        hooks.afterFrame = [&](vorn::GameLoop& loop) {
            if (!shotsFailed && loop.frames() % o.every == 0)
                shotsFailed = !SaveShot(*surface, o.shots, loop.frames());
        };
    }
    const auto print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const auto result = vorn::RunHeadlessMatch(config, options, print, hooks);
    if (result.started && !result.gameEnded) std::printf("No winner: the step bound of %lld was reached\n", o.maxSteps);
    vorn::GameLoop::ResetEngine();
    return result.gameEnded ? 0 : 1;
}

// The window's last frame and where each fighter is drawn in it, as "fighter N at X,Y colour R,G,B".
void SaveScreenshot(vorn::platform::DrawSurface& surface, const std::string& file) {
    std::string error;
    if (!surface.SavePng(file, error)) vorn::platform::Log::Error("Screenshot: " + error);
    const auto view = vorn::ViewProjection::OfMainCamera(surface.width(), surface.height());
    for (int player : {1, 2}) {
        auto at = vorn::FighterScreenPosition(player, view);
        if (!at) continue;
        const auto color = vorn::FighterColor(player);
        std::printf("fighter %d at %.0f,%.0f colour %.3f,%.3f,%.3f\n", player, static_cast<double>(at->x),
                    static_cast<double>(at->y), static_cast<double>(color.r), static_cast<double>(color.g),
                    static_cast<double>(color.b));
    }
    std::fflush(stdout);
}

// The game in a 1280x720 window: player 1 on the keyboard (or a computer player with --cpu1), real time pacing
// the fixed steps, until the window is closed (or --frames frames have been shown).
int RunWindow(const Options& o, std::unique_ptr<vorn::platform::WindowSurface> window) {
    auto config = StartEngine(o);
    if (!config) return 1;
    // Straight into a fight when the content asks for it or both sides are computer players; otherwise the menus.
    if (config->debugOptions->startGameImmediately || o.cpu1) vorn::PrepareQuickMatch(*config, o.cpu1, false);
    auto input = std::make_shared<vorn::platform::SdlInputSource>();
    vorn::platform::Input::SetSource(input);
    // Clips are decoded and shown on the real-time clock here; headless runs keep the recording player.
    vorn::platform::VideoPlayer::SetBackend(std::make_shared<vorn::platform::DecodedVideo>());
    LetEscapeSkipAds();
    vorn::GameLoop loop(config);
    MakeUIScene();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // Until the window is closed or the game quits (the main menu's Quit).
    bool running = true;
    while (running) {
        PumpWindowEvents(*input);
        if (vorn::Vorn::quitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        loop.Frame(seconds);
        vorn::DrawFrame(*window);
        const bool lastFrame = o.framesGiven && loop.frames() >= o.frames;
        if (lastFrame && !o.screenshot.empty()) SaveScreenshot(*window, o.screenshot);
        window->Present();
        if (lastFrame) running = false;
        // Frames no faster than the configured rate.
        const int fps = vorn::platform::Time::targetFrameRate();
        if (fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            const double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    vorn::Vorn::OnApplicationQuit();
    vorn::GameLoop::ResetEngine();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    if (o.bad) {
        PrintUsage();
        return 2;
    }
    if (o.help) {
        PrintUsage();
        return 0;
    }
    if (o.version) {
        std::printf("vorn %s\n", VORN_VERSION);
        return 0;
    }
    if (o.checkContent) return CheckContentCommand(o.checkContent);
    if (o.script && o.headless) return RunScript(o, nullptr);
    if (o.headless) return RunHeadless(o);
    std::string error;
    auto window = vorn::platform::WindowSurface::Open("Vorn", 1280, 720, error);
    if (!window) {
        std::printf("vorn: no window (%s); running the headless game\n", error.c_str());
        return o.script ? RunScript(o, nullptr) : RunHeadless(o);
    }
    if (o.script) return RunScript(o, window.get());
    return RunWindow(o, std::move(window));
}
