/*
 * Lets two players choose characters and then leads to the next or previous screen. The
 * TrySelectCharacter and TryDeselectCharacter overloads work out which player is meant; offline
 * the choice applies directly, while in a network game it is sent and returns through
 * SelectOption. Both ways end in OnCharacterSelectionAllowed, where a negative index means taking
 * a choice back. Once the screen is to be left, closing blocks further choices while the delayed
 * action waits.
 */
#include "screens/CharacterSelectionScreen.h"

#include "addons/AdsController.h"
#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "data/Exceptions.h"
#include "screens/NetworkChoice.h"

namespace vorn {

using platform::Handle;

namespace {

// The leaving delay, on the synchronised list so that both devices of a network game leave in the same frame.
constexpr float kLeavingDelay = 0.8f;

bool IsPlayer(int player) { return player == 1 || player == 2; }

}  // namespace

bool CharacterSelectionScreen::HasCharacter(int player) { return Vorn::GetPlayer(player) != nullptr; }

// The list is filled before the hover indices are set, because SetHoverIndex checks against its
// size. Clearing both players makes HasCharacter false for a new round of choices.
void CharacterSelectionScreen::OnShow() {
    VornScreen::OnShow();
    switch (Vorn::gameMode()) {
        case GameMode::StoryMode: selectableCharacters = Vorn::GetStoryModeSelectableCharacters(); break;
        case GameMode::TrainingRoom: selectableCharacters = Vorn::GetTrainingRoomSelectableCharacters(); break;
        default: selectableCharacters = Vorn::GetVersusModeSelectableCharacters(); break;
    }
    Vorn::SetPlayer1(nullptr);
    Vorn::SetPlayer2(nullptr);
    SetHoverIndex(1, 0);
    // Player 2 starts at the far end: index 7 of eight characters. With an empty list the maximum
    // is -1 and both hover calls are ignored.
    SetHoverIndex(2, GetMaxCharacterIndex());
}

int CharacterSelectionScreen::GetMaxCharacterIndex() { return static_cast<int>(selectableCharacters.size()) - 1; }

int CharacterSelectionScreen::GetHoverIndex(int player) {
    if (player == 1) return p1HoverIndex;
    if (player == 2) return p2HoverIndex;
    throw ArgumentOutOfRangeException("player");
}

// Bad indices and unknown players are ignored without a word, whereas GetHoverIndex throws for an
// unknown player.
void CharacterSelectionScreen::SetHoverIndex(int player, int characterIndex) {
    if (closing || characterIndex < 0 || characterIndex > GetMaxCharacterIndex()) return;
    if (player == 1) p1HoverIndex = characterIndex;
    else if (player == 2) p2HoverIndex = characterIndex;
}

// In a network game only the local player's own choices are sent; they come back through SelectOption.
void CharacterSelectionScreen::TrySelectCharacter(int characterIndex, int player) {
    // Offline there is no other device to agree with, so the choice takes effect within this call.
    if (!Vorn::isConnected()) return OnCharacterSelectionAllowed(characterIndex, player);
    const int local = Vorn::GetLocalPlayer();
    // A connection without a local player warns and sends nothing.
    if (player == local || !IsPlayer(local)) RequestOptionSelection(local, characterIndex);
}

// Confirms whatever is hovered. Offline, player 1 chooses first and the next call serves player 2.
void CharacterSelectionScreen::TrySelectCharacter() {
    if (Vorn::isConnected()) {
        const int local = Vorn::GetLocalPlayer();
        // Without a local player, player 1's index merely fills the argument; the overload still
        // makes the request that warns.
        TrySelectCharacter(IsPlayer(local) ? GetHoverIndex(local) : p1HoverIndex, local);
    } else if (!HasCharacter(1)) {
        TrySelectCharacter(p1HoverIndex, 1);
    } else if (!HasCharacter(2)) {
        TrySelectCharacter(p2HoverIndex, 2);
    }
}

void CharacterSelectionScreen::TrySelectCharacter(int characterIndex) {
    if (Vorn::isConnected()) {
        TrySelectCharacter(characterIndex, Vorn::GetLocalPlayer());
    } else if (!HasCharacter(1)) {
        // Offline the first free player gets the character; in story mode player 1's choice is the
        // only one taken.
        TrySelectCharacter(characterIndex, 1);
    } else if (!HasCharacter(2) && Vorn::gameMode() != GameMode::StoryMode) {
        TrySelectCharacter(characterIndex, 2);
    }
}

void CharacterSelectionScreen::TryDeselectCharacter() {
    if (Vorn::isConnected()) return TryDeselectCharacter(Vorn::GetLocalPlayer());
    // Offline, player 2's choice is undone before player 1's, unless GetCPU(2) is true or this is
    // story mode. With nobody chosen this gives player 1, and the cancel then leaves the screen.
    const bool player2 = HasCharacter(2) && Vorn::gameMode() != GameMode::StoryMode && !Vorn::GetCPU(2);
    TryDeselectCharacter(player2 ? 2 : 1);
}

// Taking back uses the same route as choosing, so in a network game it is also sent first.
void CharacterSelectionScreen::TryDeselectCharacter(int player) { TrySelectCharacter(-1, player); }

// Applies the option directly; going through TrySelectCharacter would send it again.
void CharacterSelectionScreen::SelectOption(int option, int player) { OnCharacterSelectionAllowed(option, player); }

void CharacterSelectionScreen::OnCharacterSelectionAllowed(int characterIndex, int player) {
    // Options can still arrive during the leaving delay and must not alter the players or schedule
    // a second exit.
    if (closing) return;
    if (characterIndex >= 0) {
        // A player who already has a character must take it back before choosing another.
        if (characterIndex > GetMaxCharacterIndex() || !IsPlayer(player) || HasCharacter(player)) return;
        SetHoverIndex(player, characterIndex);
        const Ref<CharacterInfo>& character = selectableCharacters[characterIndex];
        Vorn::PlaySound(selectSound);
        // A list entry can be null, in which case there is no selection sound to play.
        if (character) Vorn::PlaySound(character->selectionSound);
        Vorn::SetPlayer(player, character);
        // Versus play waits for both players, in whichever order they choose; story mode moves on
        // with player 1 alone.
        if (HasCharacter(1) && (HasCharacter(2) || Vorn::gameMode() == GameMode::StoryMode)) GoToNextScreen();
        return;
    }
    // Cancelling with no character chosen leaves the screen, whichever player asked. If just the
    // other player has one, nothing happens.
    if (!HasCharacter(1) && !HasCharacter(2)) return GoToPreviousScreen();
    if (IsPlayer(player) && HasCharacter(player)) {
        Vorn::PlaySound(cancelSound);
        Vorn::SetPlayer(player, nullptr);
    }
}

void CharacterSelectionScreen::GoToNextScreen() {
    AdsController::ShowAds();
    // Set now rather than when the delay ends, so that both choices stay fixed in between.
    closing = true;
    Vorn::DelaySynchronizedAction(
        Vorn::Action::Of<&CharacterSelectionScreen::LeaveForNextScreen>(Handle<CharacterSelectionScreen>(this)),
        kLeavingDelay);
}

void CharacterSelectionScreen::GoToPreviousScreen() {
    closing = true;
    Vorn::DelaySynchronizedAction(
        Vorn::Action::Of<&CharacterSelectionScreen::LeaveForPreviousScreen>(Handle<CharacterSelectionScreen>(this)),
        kLeavingDelay);
}

// The mode is read when the delay has run out, not when the action was scheduled.
void CharacterSelectionScreen::LeaveForNextScreen() {
    if (Vorn::gameMode() == GameMode::StoryMode)
        StartStoryMode();
    else
        GoToStageSelectionScreen();
}

void CharacterSelectionScreen::LeaveForPreviousScreen() {
    const GameMode mode = Vorn::gameMode();
    // Versus mode returns to its own screen only if there is one; otherwise, like story mode and
    // training, it falls back to the main menu.
    if (mode == GameMode::VersusMode && Vorn::GetVersusModeScreen())
        GoToVersusModeScreen();
    else if (mode == GameMode::NetworkGame)
        GoToNetworkGameScreen();
    else
        GoToMainMenuScreen();
}

void CharacterSelectionScreen::StartStoryMode() {
    AdsController::ShowAds();
    // Set here as well, so a direct call that skips the delay also stops further choices; the
    // methods below do the same.
    closing = true;
    Vorn::StartStoryModeOpeningScreen();
}

void CharacterSelectionScreen::GoToStageSelectionScreen() {
    AdsController::ShowAds();
    closing = true;
    Vorn::StartStageSelectionScreen();
}

void CharacterSelectionScreen::GoToVersusModeScreen() {
    AdsController::ShowAds();
    closing = true;
    Vorn::StartVersusModeScreen();
}

void CharacterSelectionScreen::GoToNetworkGameScreen() {
    AdsController::ShowAds();
    closing = true;
    Vorn::StartNetworkGameScreen();
}

void CharacterSelectionScreen::GoToMainMenuScreen() {
    AdsController::ShowAds();
    closing = true;
    Vorn::StartMainMenuScreen();
}

}  // namespace vorn
