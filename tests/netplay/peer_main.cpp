// One device of a two-process network game, for tests: starts the headless manager with the network add-on on the
// shipped content, hosts or joins 127.0.0.1 on the given port over ENet, and plays a fixed pseudo-random input tape
// from its own generator. The character selection screen is a test screen: when the host's option arrives (in the
// same network frame on both devices) it starts the match of the configured fighters, as a network game does.
// One line per network frame played: the frame, a hash of both players' inputs, both fighters' positions ("-"
// before the match) and the state hash of the match.
// The after-battle screen is the stock one's choices without its input navigation: the host picks the same battle
// again, so a match that ends goes on into the next one on both devices (the tape would otherwise press its way to
// the main menu, which ends the network game on both, as it should).
// A join that fails (on a lossy link the handshake may be lost, and the join is given up after 5 s) is made again,
// up to four joins in all, each failure logged with its time after the first join.
// Exits 0 once the frames asked for have been played (lingering half a second for the other side), 2 once the
// connection-lost screen shows after the connection ended, 3 once the deadline has passed (60 s of wall time, or
// twice the paced time of the frames asked for plus 30 s), 4 once the game has gone back to the main menu without a
// lost connection. Before exiting 0 it prints the frames played per second of wall time, from the first network
// frame to the last ("frames/s 59.8").
//   netplay_peer host|join PORT [FRAMES] [--pace=N] [--deadline=SECONDS] [--round=SECONDS]
// --pace=N runs at most N loop passes (rendered frames) a second, as the window does at its display's rate;
// without it the loop runs as fast as it can, a millisecond's sleep apart. --round=SECONDS makes a match one round
// of that many seconds on the timer, so that it ends within the frames asked for.
// With VORN_DESYNC_AT=N this side moves player 1 by 1.0 along x after network frame N, which the other side's
// check must see as a lost synchronization. With VORN_VANISH_AT=N this side kills itself with SIGKILL after network
// frame N, at a point of the game chosen by frame rather than by time.
// bthost and btjoin play over the loopback Bluetooth package instead, as on Android: the host listens at the link
// path in VORN_BLUETOOTH_LINK, the joiner picks it from its device list. With VORN_BLUETOOTH_CUT_AT=N the host
// closes the link at frame N.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "core/MultiplayerAPI.h"
#include "core/Vorn.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "game/GameTypes.h"
#include "game/StateHash.h"
#include "netplay/LocalPlayerController.h"
#include "platform/bluetooth/LoopbackBluetoothPackage.h"
#include "platform/bluetooth/RuntimePlatform.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

namespace {

using namespace vorn;

// The tape: xorshift32 from a seed of this side's own, independent of the game's synchronised generator.
struct Tape {
    std::uint32_t state;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// The option the host picks on the character selection screen; any value starts the match.
constexpr int kStartMatchOption = 1;

// Stands in for the character selection screen. On the host it asks for the option in its first step; whichever
// device it runs on, the host's option starts the configured match.
class HostOptionStartsMatch : public CharacterSelectionScreen {
public:
    void DoFixedUpdate() override {
        if (requested_ || Vorn::GetLocalPlayer() != 1) return;
        requested_ = true;
        if (auto* local = dynamic_cast<LocalPlayerController*>(ManagerState::localPlayerController().Get()))
            local->RequestOptionSelection(kStartMatchOption);
    }

    void SelectOption(int option, int player) override {
        if (player != 1 || started_) return;
        started_ = true;
        std::fprintf(stderr, "option %d arrived at frame %lld\n", option,
                     static_cast<long long>(Vorn::currentNetworkFrame()));
        const auto& config = Vorn::config();
        Vorn::SetPlayer(1, config->p1CharStorage);
        Vorn::SetPlayer(2, config->p2CharStorage);
        if (!config->stages.empty()) Vorn::SetStage(config->stages.front());
        Vorn::StartLoadingBattleScreen();
    }

private:
    bool requested_ = false;
    bool started_ = false;
};

// The after-battle screen's network choice: the host asks for the same battle again in its first step, and
// whichever device it runs on, the option that arrives starts it.
class HostRepeatsBattle : public VersusModeAfterBattleScreen {
public:
    void DoFixedUpdate() override {
        VersusModeAfterBattleScreen::DoFixedUpdate();
        if (requested_ || Vorn::GetLocalPlayer() != 1) return;
        requested_ = true;
        RepeatBattle();
    }

    void SelectOption(int option, int player) override {
        std::fprintf(stderr, "after-battle option %d arrived at frame %lld\n", option,
                     static_cast<long long>(Vorn::currentNetworkFrame()));
        VersusModeAfterBattleScreen::SelectOption(option, player);
    }

private:
    bool requested_ = false;
};

template <class Screen>
Resource<platform::Template> ScreenTemplate(const std::string& name) {
    auto made = std::make_shared<platform::Template>();
    made->name = name;
    made->build = [name](platform::Handle<platform::GameObject> parent) {
        auto root = platform::World::CreateGameObject(name, parent);
        root->AddComponent<Screen>();
        return root;
    };
    return {name + ".json", made};
}

// Two human players on the test screens, the network game on the given port.
void ConfigurePeer(GlobalInfo& config, int port, double roundSeconds) {
    config.debugOptions->startGameImmediately = false;
    config.p1CPUControl = false;
    config.p2CPUControl = false;
    config.gameName = "Vorn";
    config.networkOptions->port = port;
    config.gameGUI->characterSelectionScreen = ScreenTemplate<HostOptionStartsMatch>("CharacterSelection");
    config.gameGUI->connectionLostScreen = ScreenTemplate<ConnectionLostScreen>("ConnectionLost");
    config.gameGUI->versusModeAfterBattleScreen = ScreenTemplate<HostRepeatsBattle>("AfterBattle");
    if (roundSeconds > 0) {
        config.roundOptions->totalRounds = 1;
        config.roundOptions->timer = static_cast<float>(roundSeconds);
    }
    // The game starts at a plain main menu, without the intro; each switch to either closes any network game.
    config.gameGUI->introScreen = {};
    config.gameGUI->mainMenuScreen = ScreenTemplate<MainMenuScreen>("MainMenu");
    // Menu switches of a quarter second each way: the frames here run faster than real time, but a lost connection
    // must still show its screen within the time the transport's own timeout leaves of two seconds.
    config.gameGUI->screenFadeDuration = 0.5f;
}

void AppendPosition(std::string& line, const platform::Handle<ControlsScript>& fighter) {
    char text[96];
    if (!fighter) {
        line += "\t-";
        return;
    }
    const platform::Vector3 p = fighter->transform().position();
    std::snprintf(text, sizeof text, "\t%.6f,%.6f,%.6f", p.x, p.y, p.z);
    line += text;
}

// FNV-1a over the bits of the inputs a controller played in the frame just stepped (its window's previous
// entry once the manager has moved on), in the order of its references.
std::uint32_t HashPlayedInputs(std::uint32_t hash, const platform::Handle<VornController>& controller) {
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    };
    const InputDictionary* played = controller ? controller->previousInputs() : nullptr;
    if (!played) return hash * 31u;
    for (const auto& reference : controller->inputReferences()) {
        const auto* value = played->Find(reference);
        const InputEvent event = value && *value ? **value : InputEvent();
        const float axis = event.axisRaw();
        const bool pressed = event.button();
        mix(&axis, sizeof axis);
        mix(&pressed, sizeof pressed);
    }
    return hash;
}

// The line of a network frame just played: frame, inputs' hash, both positions, the match's state hash.
void PrintPlayedFrame(std::int64_t played) {
    std::uint32_t hash = 2166136261u;
    hash = HashPlayedInputs(hash, Vorn::GetPlayer1Controller());
    hash = HashPlayedInputs(hash, Vorn::GetPlayer2Controller());
    char head[64];
    std::snprintf(head, sizeof head, "%lld\t%08x", static_cast<long long>(played), hash);
    std::string line = head;
    AppendPosition(line, Vorn::GetPlayer1ControlsScript());
    AppendPosition(line, Vorn::GetControlsScript(2));
    char tail[32];
    std::snprintf(tail, sizeof tail, "\t%016llx", static_cast<unsigned long long>(StateHash::OfMatch()));
    line += tail;
    std::printf("%s\n", line.c_str());
}

void Feed(testing::ScriptedInput& input, const std::vector<Ref<InputReferences>>& references, Tape& tape) {
    for (const auto& reference : references) {
        const std::uint32_t r = tape.Next() % 3;
        if (reference->inputType == InputReferenceType::Button)
            input.Set(reference, std::make_shared<const InputEvent>(r == 0));
        else
            input.Set(reference, std::make_shared<const InputEvent>(static_cast<float>(r) - 1.0f));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (mode != "host" && mode != "join" && mode != "bthost" && mode != "btjoin") {
        std::fprintf(stderr, "usage: netplay_peer host|join|bthost|btjoin PORT [FRAMES]\n");
        return 64;
    }
    const bool hosting = mode == "host" || mode == "bthost";
    const bool bluetooth = mode == "bthost" || mode == "btjoin";
    const char* link = std::getenv("VORN_BLUETOOTH_LINK");
    const char* cutAt = std::getenv("VORN_BLUETOOTH_CUT_AT");
    std::shared_ptr<platform::LoopbackBluetoothPackage> package;
    const int port = std::atoi(argv[2]);
    const long long frames = argc > 3 ? std::atoll(argv[3]) : 1200;
    double pace = 0;
    double deadlineSeconds = 0;
    double roundSeconds = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--pace=", 0) == 0) pace = std::atof(arg.c_str() + 7);
        else if (arg.rfind("--deadline=", 0) == 0) deadlineSeconds = std::atof(arg.c_str() + 11);
        else if (arg.rfind("--round=", 0) == 0) roundSeconds = std::atof(arg.c_str() + 8);
        else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 64;
        }
    }
    if (deadlineSeconds <= 0) deadlineSeconds = pace > 0 ? 2.0 * static_cast<double>(frames) / pace + 30 : 60;

    testing::Harness harness;
    RegisterGameTypes();
    platform::Resources::SetRoot(VORN_CONTENT);
    harness.config = platform::Resources::Load<GlobalInfo>("config.json");
    if (!harness.config) {
        std::fprintf(stderr, "the content's configuration did not load\n");
        return 64;
    }
    if (bluetooth) {
        if (!link) {
            std::fprintf(stderr, "VORN_BLUETOOTH_LINK is not set\n");
            return 64;
        }
        platform::SetCurrentPlatform(platform::RuntimePlatform::Android);
        package = std::make_shared<platform::LoopbackBluetoothPackage>(
            platform::LoopbackBluetoothSettings{hosting ? link : "", true, true, {link}});
        platform::BluetoothPackage::SetCurrent(package);
        harness.config->debugOptions->connectionLog = true;
    }
    ConfigurePeer(*harness.config, port, roundSeconds);
    const char* desyncAt = std::getenv("VORN_DESYNC_AT");
    const char* vanishAt = std::getenv("VORN_VANISH_AT");
    harness.Start();
    auto input = harness.ScriptInput(1);
    const auto& references = harness.config->player1_Inputs;
    Tape tape{hosting ? 0x1234567u : 0x7654321u};
    // As a player does, the game is hosted or joined from the main menu, once it shows.
    for (int i = 0; i < 600 && !platform::HandleCast<MainMenuScreen>(Vorn::currentScreen()); ++i) harness.loop().Frame();
    if (!platform::HandleCast<MainMenuScreen>(Vorn::currentScreen())) {
        std::fprintf(stderr, "the main menu did not show\n");
        return 64;
    }

    if (hosting) {
        if (bluetooth)
            Vorn::HostBluetoothGame();
        else
            Vorn::HostGame();
        std::fprintf(stderr, "hosting on %d\n", port);
    } else if (bluetooth) {
        Vorn::JoinBluetoothGame();
    } else {
        Vorn::JoinGame("127.0.0.1");
    }
    // On a lossy link every try of the handshake may be lost, and the join then fails; as a player would from the
    // connection-lost screen, the joiner joins again, a few times.
    constexpr int kJoins = 4;
    int failedJoins = 0, joins = 1;
    const auto joinedAt = std::chrono::steady_clock::now();
    MultiplayerAPI::ServerConnectionErrorHandler joinFailed = [&](ConnectionError) {
        ++failedJoins;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - joinedAt);
        std::fprintf(stderr, "join %d failed %lld ms after the first\n", failedJoins, static_cast<long long>(ms.count()));
    };
    if (!hosting && !bluetooth)
        if (MultiplayerAPI* api = Vorn::multiplayerAPI()) api->OnServerConnectionError.Add(joinFailed);
    bool seedReported = false;
    bool closedReported = false;
    bool leftMainMenu = false;
    auto lostAt = std::chrono::steady_clock::now();

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadlineSeconds));
    const auto passTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace > 0 ? 1.0 / pace : 0.001));
    auto nextPass = Clock::now();
    auto firstFrameAt = Clock::now();
    auto lastFrameAt = firstFrameAt;
    std::int64_t played = Vorn::currentNetworkFrame();
    const std::int64_t startFrame = played;
    while (played < frames) {
        Feed(*input, references, tape);
        harness.loop().Frame();
        if (failedJoins == joins && joins < kJoins) {
            ++joins;
            std::fprintf(stderr, "joining again\n");
            Vorn::JoinGame("127.0.0.1");
        }
        if (!seedReported && Vorn::synchronizedRandomSeed()) {
            seedReported = true;
            std::fprintf(stderr, "seed agreed\n");
        }
        if (package && hosting && cutAt && played == std::atoll(cutAt)) {
            std::fprintf(stderr, "closing the link at frame %lld\n", static_cast<long long>(played));
            package->Stop();
            cutAt = nullptr;
        }
        if (ManagerState::networkConnectionClosed() && !closedReported) {
            closedReported = true;
            lostAt = std::chrono::steady_clock::now();
            std::fprintf(stderr, "connection lost at frame %lld\n", static_cast<long long>(played));
        }
        if (closedReported && platform::HandleCast<ConnectionLostScreen>(Vorn::currentScreen())) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lostAt);
            std::fprintf(stderr, "connection-lost screen shown %lld ms later\n", static_cast<long long>(ms.count()));
            return 2;
        }
        // The main menu again, with the connection not lost: the network game was left on purpose.
        const bool onMainMenu = static_cast<bool>(platform::HandleCast<MainMenuScreen>(Vorn::currentScreen()));
        if (!onMainMenu && Vorn::currentScreen()) leftMainMenu = true;
        if (leftMainMenu && onMainMenu) {
            std::fprintf(stderr, "back on the main menu at frame %lld\n", static_cast<long long>(played));
            return 4;
        }
        // A frame of one fixed step plays at most one network frame.
        if (Vorn::currentNetworkFrame() > played) {
            PrintPlayedFrame(played);
            if (desyncAt && played == std::atoll(desyncAt)) {
                if (auto p1 = Vorn::GetPlayer1ControlsScript()) {
                    p1->transform().SetPosition(p1->transform().position() + platform::Vector3{1.0f, 0, 0});
                    std::fprintf(stderr, "moved player 1 by 1.0 after frame %lld\n", static_cast<long long>(played));
                }
                desyncAt = nullptr;
            }
            if (vanishAt && *vanishAt && played == std::atoll(vanishAt)) {
                std::fflush(stdout);
                std::fprintf(stderr, "vanishing after frame %lld\n", static_cast<long long>(played));
                std::raise(SIGKILL);
            }
            if (played == startFrame) firstFrameAt = Clock::now();
            lastFrameAt = Clock::now();
            played = Vorn::currentNetworkFrame();
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "stalled at frame %lld\n", static_cast<long long>(played));
            return 3;
        }
        if (pace > 0) {
            // A fixed rate, as a display gives: a pass that ran late is not made up by running the next ones early.
            nextPass = std::max(nextPass + passTime, Clock::now());
            std::this_thread::sleep_until(nextPass);
        } else {
            std::this_thread::sleep_for(passTime);
        }
    }
    std::fflush(stdout);
    const double seconds = std::chrono::duration<double>(lastFrameAt - firstFrameAt).count();
    std::fprintf(stderr, "frames/s %.1f\n", seconds > 0 ? static_cast<double>(played - startFrame - 1) / seconds : 0.0);
    // The other side may be a frame or two behind and still needs this side's inputs for them: keep playing a
    // moment before closing.
    const auto linger = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < linger && !ManagerState::networkConnectionClosed()) {
        Feed(*input, references, tape);
        harness.loop().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Vorn::OnApplicationQuit();
    return 0;
}
