// The vorn executable: picks the backends, reads a few flags and runs the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "Script.h"
#include "addons/Addons.h"
#include "core/ContentCheck.h"
#include "core/GameLoop.h"
#include "core/GameTypes.h"
#include "core/Vorn.h"
#include "data/Loading.h"
#include "fighter/CameraFade.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiDraw.h"
#include "data/Records.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/display/Screen.h"
#include "platform/resources/Resources.h"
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
        else if (!std::strcmp(arg, "--script")) o.script = next();
        else if (!std::strcmp(arg, "--every")) {
            if (auto v = next()) {
                if (!ParseCount(v, o.every) || o.every < 1) o.bad = true;
            }
        }
        else if (!std::strcmp(arg, "--frames")) {
            if (auto v = next()) {
                if (!ParseCount(v, o.frames)) o.bad = true;
            }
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
        "  --headless             run without a window and print the log\n"
        "  --frames N             with --headless: run N fixed steps (default 600)\n"
        "  --content DIR          the game data (default: content)\n"
        "  --data-dir DIR         where settings are kept (default: $XDG_DATA_HOME/vorn)\n"
        "  --shots DIR            with --headless: save a PNG of the frame into DIR every K frames\n"
        "  --every K              with --shots: K (default 60)\n"
        "  --script FILE          drive the game from FILE's commands (frames, wait, key, pad, text, click,\n"
        "                         ko, shot, quit), printing each screen change\n");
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

// One frame as the window shows it: the camera's background, the UI tree over the scene, the debug texts, and
// the screen fade over everything.
void DrawFrame(vorn::platform::DrawSurface& surface) {
    auto camera = vorn::platform::Camera::main();
    surface.Clear(camera ? camera->backgroundColor : vorn::platform::Color::black);
    if (auto canvas = vorn::Vorn::canvas(); canvas && canvas->gameObject().transform().parent())
        vorn::platform::UiDraw::Draw(surface, canvas->gameObject().transform().parent()->gameObject());
    vorn::platform::UiDraw::DrawLabels(surface);
    if (auto* fade = vorn::CameraFade::Existing())
        surface.FillRect({0, 0, static_cast<float>(surface.width()), static_cast<float>(surface.height())},
                         fade->m_CurrentScreenOverlayColor);
}

bool SaveShot(vorn::platform::DrawSurface& surface, const std::string& folder, long long frame) {
    DrawFrame(surface);
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png", frame);
    std::string error;
    if (surface.SavePng(std::filesystem::path(folder) / name, error)) return true;
    vorn::platform::Log::Error("Shots: " + error);
    return false;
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

int RunScript(vorn::GameLoop& loop, const std::vector<vorn::ScriptCommand>& commands,
              const std::shared_ptr<vorn::platform::ScriptedInputSource>& input) {
    vorn::platform::OffscreenSurface surface(vorn::platform::Screen::width(), vorn::platform::Screen::height());
    vorn::ScriptRunner::Hooks hooks;
    hooks.frame = [&loop] { loop.Frame(); };
    hooks.shot = [&surface](const std::string& file) {
        DrawFrame(surface);
        std::string error;
        if (surface.SavePng(file, error)) return true;
        vorn::platform::Log::Error("Shots: " + error);
        return false;
    };
    hooks.print = [](const std::string& text) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    };
    return vorn::ScriptRunner(input, std::move(hooks)).Run(commands);
}

int RunHeadless(const Options& o) {
    vorn::platform::Log::SetSink(std::make_shared<StdoutSink>());
    if (!o.dataDir.empty()) vorn::platform::SetDataFolder(o.dataDir);
    vorn::GameLoop::ResetEngine();
    vorn::RegisterGameTypes();
    std::vector<vorn::ScriptCommand> commands;
    if (o.script && !ReadScript(o.script, commands)) return 2;
    vorn::platform::SettingsStore::SetCurrent(
        std::make_shared<vorn::platform::FileSettingsStore>(vorn::platform::FileSettingsStore::DefaultPath()));
    vorn::platform::Resources::SetRoot(o.content);
    auto config = vorn::platform::Resources::Load<vorn::GlobalInfo>("config.json");
    if (!config) {
        vorn::platform::Log::Error("Cannot start: no configuration in " + o.content);
        return 1;
    }
    auto scripted = std::make_shared<vorn::platform::ScriptedInputSource>();
    if (o.script) vorn::platform::Input::SetSource(scripted);
    // The shipped configuration opens on the main menu; the headless demo goes straight to a match, a script
    // starts where the player does.
    if (!o.script) {
        config->debugOptions->startGameImmediately = true;
        if (!config->selectedStage && !config->stages.empty()) config->selectedStage = config->stages.front();
    }
    vorn::GameLoop loop(config);
    vorn::StartUIScene();
    if (o.script) {
        const int result = RunScript(loop, commands, scripted);
        vorn::Vorn::OnApplicationQuit();
        vorn::GameLoop::ResetEngine();
        return result;
    }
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
    if (o.headless || o.script) return RunHeadless(o);
    std::printf("vorn %s: the game itself is not built yet; try --headless or --check-content content\n",
                VORN_VERSION);
    return 0;
}
