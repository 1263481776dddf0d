#pragma once
// After every game of versus mode and of a network game: fight the same battle again, back to character or stage
// selection, or the main menu, each after an ad request. In a network game a choice travels to both devices, which
// leave together. The stock screen pays 200 coins whenever it is made.
#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "core/VornScreen.h"

namespace vorn {

class VersusModeAfterBattleScreen : public VornScreen {
public:
    enum class Option : int { RepeatBattle = 0, CharacterSelectionScreen = 1, StageSelectionScreen = 2, MainMenu = 3 };

    // Starts the next screen of the option; anything outside 0 to 3 does nothing. The first option that arrives
    // wins: later ones, from either device, are ignored while the screen leaves.
    void SelectOption(int option, int player) override;

    virtual void GoToMainMenu();
    virtual void GoToStageSelectionScreen();
    virtual void RepeatBattle();
    virtual void GoToCharacterSelectionScreen();

protected:
    // Outside a network game the choice acts at once; in one, the local player's choice goes to its controller,
    // which delivers it on both devices in the same network frame.
    virtual void TrySelectOption(int option, int player);

private:
    void Choose(Option option);
    bool closing_ = false;
};

class DefaultVersusModeAfterBattleScreen : public VersusModeAfterBattleScreen {
public:
    static constexpr int kRewardCoins = 200;

    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    Resource<AudioClip> moveCursorSound;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("onLoadSound", &DefaultVersusModeAfterBattleScreen::onLoadSound);
        v("music", &DefaultVersusModeAfterBattleScreen::music);
        v("selectSound", &DefaultVersusModeAfterBattleScreen::selectSound);
        v("cancelSound", &DefaultVersusModeAfterBattleScreen::cancelSound);
        v("moveCursorSound", &DefaultVersusModeAfterBattleScreen::moveCursorSound);
        v("stopPreviousSoundEffectsOnLoad", &DefaultVersusModeAfterBattleScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultVersusModeAfterBattleScreen::delayBeforePlayingMusic);
    }

    // Nothing is highlighted: the navigation starts from the first control at the first move.
    void OnShow() override;
    // Cancel leaves for the main menu, with its ad request.
    void DoFixedUpdate() override;

protected:
    // The reward, whoever won: once, when the manager makes the screen, before it is shown.
    void OnEnable() override;
};

}  // namespace vorn
