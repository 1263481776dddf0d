/*
 * Turns menu input into a stage choice kept in the shared configuration's selectedStage, or into a
 * step back. Cursor moves change stageHoverIndex; confirming passes it to TrySelectStage, and
 * cancelling passes -1. Offline the choice is applied directly, while a connected game sends it as
 * a request that returns through SelectOption; both ways end in OnStageSelectionAllowed. Starting
 * a transition sets closing, which blocks further choices until OnShow clears it.
 */
#include "screens/StageSelectionScreen.h"

#include <string>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "screens/NetworkChoice.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenPictures.h"
#include "screens/ScreenSounds.h"

namespace vorn {

using platform::Handle;

namespace {

// The configuration must exist before any method here runs, as the pointer is dereferenced
// untested.
GlobalInfo& Config() { return *Vorn::config(); }

}  // namespace

int StageSelectionScreen::StageCount() { return static_cast<int>(Config().stages.size()); }

void StageSelectionScreen::OnShow() {
    VornScreen::OnShow();
    // A stage kept from an earlier visit would make the first cancel clear it instead of leaving
    // the screen.
    Config().selectedStage = nullptr;
    closing = false;
}

// A choice from the other device's frames is checked like one made here: only player 1 chooses the stage, so a
// stage from player 2 is dropped on both devices alike and they stay in step. Going back is open to both.
void StageSelectionScreen::SelectOption(int option, int player) {
    if (closing) return;
    if (option >= 0 && player != 1) {
        platform::Log::Warning("Stage selection: only player 1 chooses the stage; player " + std::to_string(player) +
                               "'s choice is ignored");
        return;
    }
    OnStageSelectionAllowed(option);
}

void StageSelectionScreen::OnStageSelectionAllowed(int index) {
    if (closing) return;
    GlobalInfo& config = Config();
    if (index >= 0) {
        // Also covers confirming with no stages: index 0 is not below a count of 0, so nothing
        // happens and no sound plays.
        if (index >= StageCount()) return;
        Vorn::PlaySound(selectSound);
        // Must come before StartLoadingBattleScreen, which sets closing and so makes SetHoverIndex
        // ignore the index. For a choice that arrives from the other device, this moves the cursor
        // to it.
        SetHoverIndex(index);
        config.selectedStage = config.stages[index];
        StartLoadingBattleScreen();
    } else if (!config.selectedStage) {
        // With no stage chosen, going back leaves the screen; with one chosen, the last branch
        // only undoes the choice and stays.
        Vorn::PlaySound(cancelSound);
        StartLoadingCharacterSelectionScreen();
    } else {
        Vorn::PlaySound(cancelSound);
        config.selectedStage = nullptr;
    }
}

// In a network game only player 1 chooses; either player may go back. The choice comes back through SelectOption.
void StageSelectionScreen::TrySelectStage(int index) {
    if (!Vorn::isConnected()) return OnStageSelectionAllowed(index);
    const int local = Vorn::GetLocalPlayer();
    // Tests for 2 rather than for "not 1", so that a missing local player still reaches the
    // request and its warning.
    if (index >= 0 && local == 2) return;
    RequestOptionSelection(local, index);  // a connection without a local player warns and sends nothing
}

void StageSelectionScreen::TrySelectStage() { TrySelectStage(stageHoverIndex); }
void StageSelectionScreen::TryDeselectStage() { TrySelectStage(-1); }

void StageSelectionScreen::GoToCharacterSelectionScreen() {
    if (Vorn::gameMode() == GameMode::NetworkGame) {
        // Cleared first so that -1 takes the leaving branch of OnStageSelectionAllowed instead of
        // merely undoing the choice.
        Config().selectedStage = nullptr;
        TrySelectStage(-1);
    } else {
        StartLoadingCharacterSelectionScreen();
    }
}

void StageSelectionScreen::SetHoverIndex(int index) {
    if (index >= 0 && !closing && index < StageCount()) stageHoverIndex = index;
}

void StageSelectionScreen::GoToLoadingBattleScreen() { StartLoadingBattleScreen(); }

void StageSelectionScreen::StartLoadingCharacterSelectionScreen() {
    closing = true;
    Vorn::StartCharacterSelectionScreen();
}

void StageSelectionScreen::StartLoadingBattleScreen() {
    closing = true;
    if (fadeBeforeGoingToLoadingBattleScreen)
        Vorn::StartLoadingBattleScreen();
    else
        Vorn::StartLoadingBattleScreen(0);
}

// The stock screen.

void DefaultStageSelectionScreen::OnShow() {
    StageSelectionScreen::OnShow();
    QueueShowSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
    ShowFighter(Config().player1Character, namePlayer1, portraitPlayer1);
    ShowFighter(Config().player2Character, namePlayer2, portraitPlayer2);
    // Set directly because SetHoverIndex would reject 0 when there are no stages and keep the old
    // cursor.
    stageHoverIndex = 0;
    // Without stages there is nothing to show; the cursor stays on 0, where confirming chooses nothing.
    if (StageCount() > 0) ShowStage(0);
}

void DefaultStageSelectionScreen::SetHoverIndex(int index) {
    // Repeats the base class's tests because ShowStage indexes the list unchecked.
    if (index < 0 || index >= StageCount() || closing) return;
    StageSelectionScreen::SetHoverIndex(index);
    ShowStage(index);
}

void DefaultStageSelectionScreen::ShowStage(int index) {
    const Ref<StageOptions>& stage = Config().stages[index];
    // An empty entry leaves the name and picture shown before it.
    if (!stage) return;
    ShowText(nameStage, stage->stageName);
    ShowPicture(screenshotStage, stage->screenshot);
}

void DefaultStageSelectionScreen::NextStage() {
    const int n = StageCount();
    if (n == 0) return;
    Vorn::PlaySound(moveCursorSound);
    // Wraps past the end: with 5 stages, 4 gives (4 + 1) % 5 = 0.
    SetHoverIndex((stageHoverIndex + 1) % n);
}

void DefaultStageSelectionScreen::PreviousStage() {
    const int n = StageCount();
    if (n == 0) return;
    Vorn::PlaySound(moveCursorSound);
    // Adding n keeps the left side of % from going negative: with 5 stages, 0 gives (5 + 0 - 1) %
    // 5 = 4, whereas -1 % 5 is -1 in C++.
    SetHoverIndex((n + stageHoverIndex - 1) % n);
}

void DefaultStageSelectionScreen::DoFixedUpdate() {
    StageSelectionScreen::DoFixedUpdate();
    const Handle<DefaultStageSelectionScreen> self(this);
    // The callbacks carry empty sounds because the methods they lead to play their own.
    const MoveCursorCallback move(MoveCursorHandler::Of<&DefaultStageSelectionScreen::HighlightStage>(self), {});
    // The cast picks the overload that takes a sound, as the handler type requires.
    const ActionCallback confirm(ActionHandler::Of<static_cast<void (DefaultStageSelectionScreen::*)(
                                     const Ref<AudioClip>&)>(&DefaultStageSelectionScreen::TrySelectStage)>(self),
                                 {});
    const ActionCallback cancel(ActionHandler::Of<static_cast<void (DefaultStageSelectionScreen::*)(
                                    const Ref<AudioClip>&)>(&DefaultStageSelectionScreen::TryDeselectStage)>(self),
                                {});
    ScreenNavigation::SpecialNavigation(*this, move, confirm, cancel);
}

void DefaultStageSelectionScreen::HighlightStage(float, float verticalAxis, bool, bool verticalAxisDown, bool, bool,
                                                 const Ref<AudioClip>&) {
    // Reacts only in the step where the axis leaves zero, so holding the stick moves one stage.
    if (!verticalAxisDown) return;
    if (verticalAxis > 0)
        PreviousStage();
    else if (verticalAxis < 0)
        NextStage();
}

void DefaultStageSelectionScreen::TrySelectStage(const Ref<AudioClip>&) { TrySelectStage(); }
void DefaultStageSelectionScreen::TryDeselectStage(const Ref<AudioClip>&) { TryDeselectStage(); }

// The grid.

bool GridStageSelectionScreen::HasGrid() const { return StageCount() > 0 && stagesPerRow >= 1; }

int GridStageSelectionScreen::numberOfRows() const {
    if (!HasGrid()) return 0;
    const int n = StageCount();
    // Rounds up to count a partly filled last row: 7 stages in rows of 3 give 2 + 1 = 3.
    return n / stagesPerRow + (n % stagesPerRow != 0 ? 1 : 0);
}

void GridStageSelectionScreen::MoveCursorUp() {
    // Without this test a row length or row count of 0 would be a divisor below.
    if (!HasGrid()) return;
    const int k = stagesPerRow, rows = numberOfRows(), r = stageHoverIndex / k, c = stageHoverIndex % k;
    // Keeps the column and wraps the row: with 7 stages in rows of 3, up from 0 gives 3 * ((0 + 3
    // - 1) % 3) + 0 = 6.
    MoveCursor(k * ((r + rows - 1) % rows) + c);
}

void GridStageSelectionScreen::MoveCursorDown() {
    if (!HasGrid()) return;
    const int k = stagesPerRow, rows = numberOfRows(), r = stageHoverIndex / k, c = stageHoverIndex % k;
    MoveCursor(k * ((r + 1) % rows) + c);
}

void GridStageSelectionScreen::MoveCursorLeft() {
    if (!HasGrid()) return;
    const int k = stagesPerRow, c = stageHoverIndex % k;
    // Wraps within the row: in rows of 3, left from 3 gives 3 - 0 + (0 + 3 - 1) % 3 = 5.
    MoveCursor(stageHoverIndex - c + (c + k - 1) % k);
}

void GridStageSelectionScreen::MoveCursorRight() {
    if (!HasGrid()) return;
    const int k = stagesPerRow, c = stageHoverIndex % k;
    MoveCursor(stageHoverIndex - c + (c + 1) % k);
}

// Takes the index without a range test, so the cursor can rest on an empty cell of the last row:
// with 7 stages in rows of 3, up from 1 gives 7. Confirming there chooses nothing, as
// OnStageSelectionAllowed drops it.
void GridStageSelectionScreen::MoveCursor(int index) {
    Vorn::PlaySound(moveCursorSound);
    stageHoverIndex = index;
}

}  // namespace vorn
