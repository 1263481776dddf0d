#pragma once
// Between character selection and loading the players choose the stage: the logic over config.stages, the stock
// screen that steps through them as a list, and a grid whose moves its template's controls call. These screens
// show no ads.
#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "core/VornScreen.h"

namespace vorn {

class StageSelectionScreen : public VornScreen {
public:
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    // True: the switch to loading fades over the configured time; false: it is instant.
    bool fadeBeforeGoingToLoadingBattleScreen = false;
    bool closing = false;  // leaving: choices and cursor moves are ignored
    int stageHoverIndex = 0;

    void SelectOption(int option, int player) override;
    void OnShow() override;

    virtual void GoToCharacterSelectionScreen();
    virtual void SetHoverIndex(int index);
    virtual void GoToLoadingBattleScreen();

    // index < 0 goes back (or clears a chosen stage).
    void TrySelectStage(int index);
    void TrySelectStage();
    void TryDeselectStage();
    void OnStageSelectionAllowed(int index);

protected:
    virtual void StartLoadingCharacterSelectionScreen();
    virtual void StartLoadingBattleScreen();
    static int StageCount();
};

class DefaultStageSelectionScreen : public StageSelectionScreen {
public:
    Resource<AudioClip> moveCursorSound;
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    UiElement<platform::Text> namePlayer1;
    UiElement<platform::Text> namePlayer2;
    UiElement<platform::Text> nameStage;
    UiElement<platform::Image> portraitPlayer1;
    UiElement<platform::Image> portraitPlayer2;
    UiElement<platform::Image> screenshotStage;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &DefaultStageSelectionScreen::canvasPreview);
        v("wrapInput", &DefaultStageSelectionScreen::wrapInput);
        v("selectSound", &DefaultStageSelectionScreen::selectSound);
        v("cancelSound", &DefaultStageSelectionScreen::cancelSound);
        v("fadeBeforeGoingToLoadingBattleScreen", &DefaultStageSelectionScreen::fadeBeforeGoingToLoadingBattleScreen);
        v("moveCursorSound", &DefaultStageSelectionScreen::moveCursorSound);
        v("onLoadSound", &DefaultStageSelectionScreen::onLoadSound);
        v("music", &DefaultStageSelectionScreen::music);
        v("namePlayer1", &DefaultStageSelectionScreen::namePlayer1);
        v("namePlayer2", &DefaultStageSelectionScreen::namePlayer2);
        v("nameStage", &DefaultStageSelectionScreen::nameStage);
        v("portraitPlayer1", &DefaultStageSelectionScreen::portraitPlayer1);
        v("portraitPlayer2", &DefaultStageSelectionScreen::portraitPlayer2);
        v("screenshotStage", &DefaultStageSelectionScreen::screenshotStage);
        v("stopPreviousSoundEffectsOnLoad", &DefaultStageSelectionScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultStageSelectionScreen::delayBeforePlayingMusic);
    }

    void OnShow() override;
    void DoFixedUpdate() override;
    void SetHoverIndex(int index) override;

    // Both wrap around the ends of the list; without stages they do nothing.
    virtual void NextStage();
    virtual void PreviousStage();

    using StageSelectionScreen::TryDeselectStage;
    using StageSelectionScreen::TrySelectStage;

protected:
    virtual void TryDeselectStage(const Ref<AudioClip>& sound);
    virtual void TrySelectStage(const Ref<AudioClip>& sound);
    // Only a vertical push acts: up is the previous stage, down the next.
    virtual void HighlightStage(float horizontalAxis, float verticalAxis, bool horizontalAxisDown,
                                bool verticalAxisDown, bool confirmButtonDown, bool cancelButtonDown,
                                const Ref<AudioClip>& sound);

private:
    void ShowStage(int index);
};

class GridStageSelectionScreen : public StageSelectionScreen {
public:
    Resource<AudioClip> moveCursorSound;
    int stagesPerRow = 4;

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &GridStageSelectionScreen::canvasPreview);
        v("wrapInput", &GridStageSelectionScreen::wrapInput);
        v("selectSound", &GridStageSelectionScreen::selectSound);
        v("cancelSound", &GridStageSelectionScreen::cancelSound);
        v("fadeBeforeGoingToLoadingBattleScreen", &GridStageSelectionScreen::fadeBeforeGoingToLoadingBattleScreen);
        v("moveCursorSound", &GridStageSelectionScreen::moveCursorSound);
        v("stagesPerRow", &GridStageSelectionScreen::stagesPerRow);
    }

    // Rows of stagesPerRow, the last one possibly short; 0 without stages or with stagesPerRow below 1.
    int numberOfRows() const;

    // Rows and columns wrap around. Without stages or with stagesPerRow below 1 they do nothing.
    virtual void MoveCursorUp();
    virtual void MoveCursorRight();
    virtual void MoveCursorLeft();
    virtual void MoveCursorDown();

protected:
    // Any cell of the grid, even one without a stage (confirming there chooses nothing).
    virtual void MoveCursor(int index);

private:
    bool HasGrid() const;
};

}  // namespace vorn
