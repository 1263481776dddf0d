#pragma once
// Where each player picks a fighter. CharacterSelectionScreen holds the rules: the characters of the game mode,
// one hover cursor per player, selecting and undoing, the hand-over of a choice to the network, and where the
// screen leads. DefaultCharacterSelectionScreen is the stock screen on those rules: a grid of character images,
// controller input, per-player names and portraits or animated models of the hovered characters, and cursor
// markers driven by animator parameters.
#include <vector>

#include "data/Forward.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/object/Template.h"
#include "platform/records/Record.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiElement.h"
#include "core/VornScreen.h"

namespace vorn {

class AbstractInputController;

class CharacterSelectionScreen : public VornScreen {
public:
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    int p1HoverIndex = 0;
    int p2HoverIndex = 0;
    bool closing = false;  // leaving: no selection or cursor change is accepted
    std::vector<Ref<CharacterInfo>> selectableCharacters;

    // Every selection and undo comes here; a negative index undoes the player's choice.
    virtual void TrySelectCharacter(int characterIndex, int player);
    virtual void SetHoverIndex(int player, int characterIndex);
    // Raises ArgumentOutOfRangeException("player") for a player other than 1 and 2.
    virtual int GetHoverIndex(int player);
    virtual int GetMaxCharacterIndex();
    virtual void OnCharacterSelectionAllowed(int characterIndex, int player);
    virtual void GoToPreviousScreen();
    virtual void GoToNextScreen();

    void SelectOption(int option, int player) override;
    void OnShow() override;

    // With the hover cursor of the player whose turn it is.
    void TrySelectCharacter();
    // The grid buttons' click: that index for the player whose turn it is.
    void TrySelectCharacter(int characterIndex);
    void TryDeselectCharacter();
    void TryDeselectCharacter(int player);

    // Each counts an ad request, starts closing, then starts its screen.
    void StartStoryMode();
    void GoToStageSelectionScreen();
    void GoToVersusModeScreen();
    void GoToNetworkGameScreen();
    void GoToMainMenuScreen();

protected:
    static bool HasCharacter(int player);

private:
    // The leaving targets, queued bound to this screen: a screen replaced first starts nothing.
    void LeaveForNextScreen();
    void LeaveForPreviousScreen();
};

enum class CharacterDisplayMode : int { CharacterPortrait = 0, CharacterGameObject = 1 };
VORN_ENUM_RANGE(CharacterDisplayMode, 0, 1)

class DefaultCharacterSelectionScreen : public CharacterSelectionScreen {
public:
    Resource<AudioClip> moveCursorSound;
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound
    UiElement<platform::Text> namePlayer1;
    UiElement<platform::Text> namePlayer2;
    CharacterDisplayMode displayMode = CharacterDisplayMode::CharacterPortrait;
    UiElement<platform::Image> portraitPlayer1;
    UiElement<platform::Image> portraitPlayer2;
    Resource<Template> background3dPrefab;
    Vector3 positionPlayer1{-4.0f, 0.0f, 0.0f};
    Vector3 positionPlayer2{4.0f, 0.0f, 0.0f};
    std::vector<UiElement<platform::Image>> characters;  // image i shows selectable character i
    UiElement<platform::UiAnimator> hudPlayer1;
    UiElement<platform::UiAnimator> hudPlayer2;
    UiElement<platform::UiAnimator> hudBothPlayers;  // when both cursors are on one character
    Resource<platform::Sprite> noCharacterSprite;
    int defaultCharacterPlayer1 = 0;
    int defaultCharacterPlayer2 = 999;  // clamped to the last character
    std::vector<platform::Selectable*> characterButtonsWhiteList;  // the grid's buttons, made on show
    platform::Handle<platform::GameObject> background;
    platform::Handle<platform::GameObject> gameObjectPlayer1;
    platform::Handle<platform::GameObject> gameObjectPlayer2;

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &DefaultCharacterSelectionScreen::canvasPreview);
        v("wrapInput", &DefaultCharacterSelectionScreen::wrapInput);
        v("selectSound", &DefaultCharacterSelectionScreen::selectSound);
        v("cancelSound", &DefaultCharacterSelectionScreen::cancelSound);
        v("moveCursorSound", &DefaultCharacterSelectionScreen::moveCursorSound);
        v("onLoadSound", &DefaultCharacterSelectionScreen::onLoadSound);
        v("music", &DefaultCharacterSelectionScreen::music);
        v("stopPreviousSoundEffectsOnLoad", &DefaultCharacterSelectionScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultCharacterSelectionScreen::delayBeforePlayingMusic);
        v("namePlayer1", &DefaultCharacterSelectionScreen::namePlayer1);
        v("namePlayer2", &DefaultCharacterSelectionScreen::namePlayer2);
        v("displayMode", &DefaultCharacterSelectionScreen::displayMode);
        v("portraitPlayer1", &DefaultCharacterSelectionScreen::portraitPlayer1);
        v("portraitPlayer2", &DefaultCharacterSelectionScreen::portraitPlayer2);
        v("background3dPrefab", &DefaultCharacterSelectionScreen::background3dPrefab);
        v("positionPlayer1", &DefaultCharacterSelectionScreen::positionPlayer1);
        v("positionPlayer2", &DefaultCharacterSelectionScreen::positionPlayer2);
        v("characters", &DefaultCharacterSelectionScreen::characters);
        v("hudPlayer1", &DefaultCharacterSelectionScreen::hudPlayer1);
        v("hudPlayer2", &DefaultCharacterSelectionScreen::hudPlayer2);
        v("hudBothPlayers", &DefaultCharacterSelectionScreen::hudBothPlayers);
        v("noCharacterSprite", &DefaultCharacterSelectionScreen::noCharacterSprite);
        v("defaultCharacterPlayer1", &DefaultCharacterSelectionScreen::defaultCharacterPlayer1);
        v("defaultCharacterPlayer2", &DefaultCharacterSelectionScreen::defaultCharacterPlayer2);
    }

    void OnShow() override;
    void OnHide() override;
    void DoFixedUpdate() override;
    void SetHoverIndex(int player, int characterIndex) override;
    int GetMaxCharacterIndex() override;
    void OnCharacterSelectionAllowed(int characterIndex, int player) override;

    using CharacterSelectionScreen::TryDeselectCharacter;
    using CharacterSelectionScreen::TrySelectCharacter;

    // One directional step of a player's cursor over the grid's buttons.
    virtual void MoveCursor(int player, float horizontalAxis, float verticalAxis, bool horizontalAxisDown,
                            bool verticalAxisDown, bool confirmButtonDown, bool cancelButtonDown,
                            const Ref<AudioClip>& sound);
    virtual void TrySelectCharacter(const Ref<AudioClip>& sound);
    // The same step from the controller's raw axes, over every control; nothing in the game calls these two.
    virtual void MoveCursor(AbstractInputController& controller, int player);
    virtual void UpdateHud();
    // Plays moveCursorSound when the cursor really moved.
    virtual void MoveCursor(int player, int characterIndex);
    virtual void TryDeselectCharacter(const Ref<AudioClip>& sound);
    virtual void MoveCursor(AbstractInputController& controller);

private:
    void PlaceCamera();
    void BuildGrid();
    void ShowHovered(int player, int characterIndex);
    void ShowModel(int player, const Ref<CharacterInfo>& character);
    void MoveMarkers();
    int ImageIndexOf(const platform::GameObject* object) const;
    void StepCursor(int player, const Vector3& direction, bool fromControllerAxes);

    std::vector<const CharacterInfo*> withoutModel_;  // logged once each

    // The navigation's callbacks, each for one player or for the one whose turn it is.
    void MoveCursorPlayer1(float h, float v, bool hDown, bool vDown, bool confirm, bool cancel,
                           const Ref<AudioClip>& sound);
    void MoveCursorPlayer2(float h, float v, bool hDown, bool vDown, bool confirm, bool cancel,
                           const Ref<AudioClip>& sound);
    void MoveCursorInTurn(float h, float v, bool hDown, bool vDown, bool confirm, bool cancel,
                          const Ref<AudioClip>& sound);
    void ConfirmPlayer1(const Ref<AudioClip>&) { TrySelectCharacter(p1HoverIndex, 1); }
    void ConfirmPlayer2(const Ref<AudioClip>&) { TrySelectCharacter(p2HoverIndex, 2); }
    void CancelPlayer1(const Ref<AudioClip>&) { TrySelectCharacter(-1, 1); }
    void CancelPlayer2(const Ref<AudioClip>&) { TrySelectCharacter(-1, 2); }
};

}  // namespace vorn
