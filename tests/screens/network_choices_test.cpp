// The choices of a network game on the character selection, stage selection and after-battle screens: the local
// player's choice goes to its network controller by the named operation and is applied only when the controllers
// hand it back with SelectOption, on both devices in the same frame.
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/CharacterInfo.h"
#include "data/MoveInfo.h"
#include "data/ScreenRecords.h"
#include "netplay/NetplayFixture.h"
#include "platform/log/Log.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using platform::CapturedLog;
using platform::LogLevel;

// Plays one device of a network game by hand: a test makes a choice on a menu screen, reads what
// was asked for from `local->requestedOption`, and then plays the part of the controllers by
// calling SelectOption itself. Connect decides which player is local and has to come before the
// choice, and Shown makes the screen current without a real switch. Between request and delivery
// the tests check that nothing has changed yet. A derived fixture further down drops the hand
// delivery and lets real frames carry the choice to both players.
class NetworkChoices : public MenuTest {
public:
    // The config lists are filled before MenuTest::SetUp, while the transport and controllers are
    // fetched from ManagerState after it. Names follow the index, so option 1 shows up later as
    // "C1" or "S1".
    void SetUp() override {
        RegisterNetworkTypes();
        for (int i = 0; i < 3; ++i) {
            auto character = New<CharacterInfo>();
            character->characterName = "C" + std::to_string(i);
            h.config->characters.push_back(character);
            h.config->storyMode->selectableCharactersInVersusMode->push_back(i);
            auto stage = New<StageOptions>();
            stage->stageName = "S" + std::to_string(i);
            h.config->stages.push_back(stage);
        }
        h.config->gameGUI->versusModeAfterBattleScreen = MarkerScreen<VersusModeAfterBattleScreen>("AfterBattle");
        MenuTest::SetUp();
        transport = dynamic_cast<FakeTransport*>(ManagerState::networkAPI().Get());
        local = platform::HandleCast<LocalPlayerController>(ManagerState::localPlayerController());
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(transport && local && ManagerState::remotePlayerController());
    }
    // This device hosts (player 1 local) or joined (player 2 local).
    void Connect(int localPlayer) {
        transport->SetConnected(localPlayer == 1 ? ConnectionState::Server : ConnectionState::Client);
        local->SetPlayer(localPlayer);
        // The two controllers always hold different numbers: Connect(2) makes the local one player
        // 2 and the remote one player 1.
        ManagerState::remotePlayerController()->SetPlayer(localPlayer == 1 ? 2 : 1);
        ManagerState::gameMode() = GameMode::NetworkGame;
        ASSERT_EQ(Vorn::GetLocalPlayer(), localPlayer);
    }
    template <class Screen>
    Handle<Screen> Shown() {
        auto screen = Make<Screen>();
        // The condition depends on Screen, so for a screen type without a cancelSound member this
        // block is discarded instead of failing to compile.
        if constexpr (requires { screen->cancelSound; }) {
            screen->selectSound = Clip("select");
            screen->cancelSound = Clip("cancel");
        }
        ManagerState::currentScreen() = screen;
        screen->OnShow();
        // Drops any sound made by OnShow, so that Played() lists just what the test itself causes.
        Audio()->Clear();
        return screen;
    }
    static std::string Chosen(int player) {
        auto character = Vorn::GetPlayer(player);
        return character ? character->characterName : "none";
    }

    // A borrowed pointer: the transport belongs to ManagerState. The local controller is kept here
    // as well, so a test can take it out of ManagerState and put it back.
    FakeTransport* transport = nullptr;
    Handle<LocalPlayerController> local;
};

TEST_F(NetworkChoices, ACharacterIsRequestedByTheLocalPlayerAndAppliedOnlyWhenItArrives) {
    Connect(2);
    auto selection = Shown<CharacterSelectionScreen>();
    selection->TrySelectCharacter(1, 1);
    EXPECT_FALSE(local->requestedOption) << "the remote player's confirm does nothing here";
    // Arguments are the option and then the player. Index 1 is requested for player 2, yet player
    // 2 still has no character until SelectOption(1, 2) runs below.
    selection->TrySelectCharacter(1, 2);
    EXPECT_EQ(local->requestedOption, 1);
    EXPECT_EQ(Chosen(2), "none");
    selection->SelectOption(1, 2);
    EXPECT_EQ(Chosen(2), "C1");
    selection->TryDeselectCharacter(2);
    EXPECT_EQ(local->requestedOption, -1) << "an undo travels as -1";
    EXPECT_EQ(Chosen(2), "C1");
    selection->SelectOption(-1, 2);
    EXPECT_EQ(Chosen(2), "none");
    // The other device's choice arrives the same way.
    selection->SelectOption(2, 1);
    EXPECT_EQ(Chosen(1), "C2");
}

TEST_F(NetworkChoices, OnlyPlayerOneChoosesTheStageAndEitherMayGoBack) {
    Connect(2);
    auto stages = Shown<StageSelectionScreen>();
    // The local player is 2 here, so a stage index leaves no request behind, while -1, the way
    // back, is passed on.
    stages->TrySelectStage(2);
    EXPECT_FALSE(local->requestedOption);
    stages->TrySelectStage(-1);
    EXPECT_EQ(local->requestedOption, -1);

    {
        CapturedLog log;
        stages->SelectOption(1, 2);  // from player 2's frames: dropped on both devices alike
        EXPECT_EQ(h.config->selectedStage, nullptr);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    }
    stages->fadeBeforeGoingToLoadingBattleScreen = true;
    // The same screen still takes player 1's choice after dropping player 2's, so a dropped choice
    // does not use up the screen's one decision.
    stages->SelectOption(2, 1);
    EXPECT_EQ(h.config->selectedStage, h.config->stages[2]);
    EXPECT_EQ(Current(), "LoadingBattle");
}

TEST_F(NetworkChoices, AStageChosenWithoutTheFadeStartsLoadingAtOnce) {
    Connect(1);
    h.config->gameGUI->screenFadeDuration = 1.0f;  // a switch with the configured fade would not be done yet
    auto stages = Shown<StageSelectionScreen>();
    stages->fadeBeforeGoingToLoadingBattleScreen = false;
    stages->TrySelectStage(2);
    EXPECT_EQ(local->requestedOption, 2);
    // No frame runs between this call and the check, so the whole switch has to finish inside
    // SelectOption.
    stages->SelectOption(2, 1);
    EXPECT_EQ(Current(), "LoadingBattle");
}

TEST_F(NetworkChoices, GoingBackToCharacterSelectionGoesThroughTheRequestAndSoundsOnBothDevices) {
    for (int player : {1, 2}) {
        SCOPED_TRACE(player);
        Connect(player);
        auto stages = Shown<StageSelectionScreen>();
        stages->GoToCharacterSelectionScreen();
        EXPECT_EQ(local->requestedOption, -1);
        EXPECT_EQ(Current(), "Screen under test");
        // Clears the request of this pass. Left in place, its -1 would satisfy the next pass even
        // if nothing had been requested there.
        local->requestedOption.reset();
        // Delivered from either device's frames, on this one and on the other.
        stages->SelectOption(-1, 3 - player);
        // The choice came from player 3 - player, so 1 gives 2 and 2 gives 1. The cancel sound
        // must play although the other player's frames delivered it.
        EXPECT_EQ(Played(), std::vector<std::string>{"cancel"});
        EXPECT_EQ(Current(), "CharacterSelection");
    }
}

TEST_F(NetworkChoices, AfterBattleTheFirstDeliveredChoiceWinsSoBothDevicesFollowPlayerOne) {
    Connect(2);
    auto after = Shown<VersusModeAfterBattleScreen>();
    after->RepeatBattle();
    EXPECT_EQ(local->requestedOption, 0);
    EXPECT_EQ(Current(), "Screen under test");
    // The manager steps player 1's controller before player 2's on both devices, so in one frame player 1's
    // choice is delivered first.
    after->SelectOption(1, 1);
    // Option 1 has already led to the character selection, so this 3, which would lead to the main
    // menu, must change nothing.
    after->SelectOption(3, 2);
    EXPECT_EQ(Current(), "CharacterSelection");
}

TEST_F(NetworkChoices, WithoutALocalPlayerOrItsOperationAChoiceIsOneWarningAndDropped) {
    struct Case {
        const char* name;
        bool noLocalPlayer;
    };
    for (const Case c : {Case{"no local player", true}, Case{"controller without the operation", false}}) {
        SCOPED_TRACE(c.name);
        Connect(2);
        if (c.noLocalPlayer) {
            ManagerState::localPlayerController() = {};
        } else {
            // A plain VornController fills the local slot but lacks the operation that
            // LocalPlayerController offers, so the choice has nowhere to go.
            auto plain = ManagerState::managerObject()->AddComponent<VornController>();
            ManagerState::localPlayerController() = plain;
        }
        auto after = Shown<VersusModeAfterBattleScreen>();
        auto stages = Shown<StageSelectionScreen>();
        auto selection = Shown<CharacterSelectionScreen>();
        const std::vector<std::function<void()>> choices = {
            [&] { after->GoToMainMenu(); }, [&] { stages->TrySelectStage(-1); },
            [&] { selection->TrySelectCharacter(0); }};
        for (const auto& choose : choices) {
            // A new log for each choice makes the count of one hold for every screen separately,
            // not for the three together.
            CapturedLog log;
            choose();
            EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        }
        // The original controller is out of ManagerState but still reachable through the fixture,
        // which shows that no choice slipped through to it.
        EXPECT_FALSE(local->requestedOption);
        EXPECT_EQ(Chosen(1), "none");
        EXPECT_EQ(Chosen(2), "none");
        // Puts the original controller back, so the next case starts from the state SetUp left.
        ManagerState::localPlayerController() = local;
    }
}

// One device plays both sides: its own remote controller receives its window, so each choice comes back from both
// players' frames, a few frames after it was made.
class FakeNetworkChoices : public NetworkChoices {
public:
    void SetUp() override {
        // Set before the base SetUp, so the option is already in the config when the game starts.
        h.config->networkOptions->fakeNetwork = true;
        NetworkChoices::SetUp();
        // Stands in for a real server start: the state changes and the started event is raised
        // within the same call, so HostGame needs no socket.
        transport->onStartServer = [](FakeTransport& api) {
            api.connectionState = ConnectionState::Server;
            api.RaiseServerStarted();
        };
        Vorn::HostGame();
        // The frame limit turns a menu that never arrives into a failed assertion below instead of
        // an endless loop.
        for (int i = 0; i < 120 && Current() != "CharacterSelection"; ++i) h.loop().Frame();
        ASSERT_EQ(Current(), "CharacterSelection");
        ASSERT_EQ(Vorn::GetLocalPlayer(), 1);
    }
    template <class Screen>
    Handle<Screen> CurrentAs() {
        return platform::HandleCast<Screen>(Vorn::currentScreen());
    }
};

TEST_F(FakeNetworkChoices, ChoicesArriveThroughTheFramesOfBothSides) {
    auto selection = CurrentAs<CharacterSelectionScreen>();
    ASSERT_TRUE(selection);
    selection->TrySelectCharacter(1, 1);
    EXPECT_EQ(Chosen(1), "none");
    // Thirty frames leave room for the delay between making a choice and receiving it. Before them
    // player 1 has no character, after them both players have C1.
    h.loop().Frames(30);
    EXPECT_EQ(Chosen(1), "C1");
    EXPECT_EQ(Chosen(2), "C1") << "the same frame, from this device's remote side";

    // No input is given here: once both players have a character, the game moves on to the stage
    // selection by itself.
    for (int i = 0; i < 240 && Current() != "StageSelection"; ++i) h.loop().Frame();
    auto stages = CurrentAs<StageSelectionScreen>();
    ASSERT_TRUE(stages);
    // Opened before the choice so that it also covers player 2's copy. Such a copy arriving before
    // a stage was chosen would be dropped with a warning.
    CapturedLog log;
    stages->TrySelectStage(2);
    h.loop().Frames(30);
    EXPECT_EQ(h.config->selectedStage, h.config->stages[2]);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "player 2's copy comes after the choice and is not warned";
}

}  // namespace
}  // namespace vorn::testing
