/*
 * Runs the stock fighter selection: it builds a clickable grid, turns input into cursor steps and
 * shows the hovered character of each player. Input arrives in DoFixedUpdate and goes through a
 * MoveCursor overload to StepCursor, which asks ScreenNavigation for the neighbouring control; the
 * result ends in SetHoverIndex, which refreshes name, picture or model, markers and HUD. Selecting
 * and undoing go to the base class instead. Image i and selectable character i share one index
 * throughout, so both lists must keep their order while the screen is shown. Models and background
 * are held in handles that OnHide destroys and clears.
 */
#include <algorithm>
#include <string>

#include "input/AbstractInputController.h"
#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "fighter/AnimationDrivers.h"
#include "fighter/HitBoxesScript.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/CharacterSelectionScreen.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenPictures.h"
#include "screens/ScreenSounds.h"

namespace vorn {

using platform::GameObject;
using platform::Handle;
using platform::World;

namespace {

// Below 0 first, then above the last: with no character at all the result is -1, which no rule accepts.
int ClampIndex(int index, int last) {
    if (index < 0) index = 0;
    if (index > last) index = last;
    return index;
}

bool IsPlayer(int player) { return player == 1 || player == 2; }

// The character's own selection animation wins; otherwise the first idle clip of its first move
// set is used. A gap anywhere along that chain gives null, which the legacy branch of ShowModel
// checks before playing.
Ref<AnimationClip> PreviewClip(const CharacterInfo& character) {
    if (character.selectionAnimation) return character.selectionAnimation.asset;
    if (character.moves.empty() || !character.moves[0] || !character.moves[0]->basicMoves) return nullptr;
    const Ref<BasicMoveInfo>& idle = character.moves[0]->basicMoves->idle;
    return idle ? idle->clip1.asset : nullptr;
}

}  // namespace

int DefaultCharacterSelectionScreen::GetMaxCharacterIndex() {
    // An index counts only if it has both a character and an image: 8 characters on 6 images give
    // 5. The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number.
    return static_cast<int>(std::min(selectableCharacters.size(), characters.size())) - 1;
}

void DefaultCharacterSelectionScreen::OnShow() {
    PlaceCamera();
    if (displayMode == CharacterDisplayMode::CharacterGameObject) {
        if (background3dPrefab) background = platform::Instantiate(*background3dPrefab.asset);
        if (auto canvas = Vorn::canvas()) {
            // The models and the background stand in the 3D scene, so the canvas is drawn by the
            // main camera on a plane 0.1 in front of it. OnHide switches it back to overlay.
            canvas->renderMode = platform::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = platform::Camera::main();
            canvas->planeDistance = 0.1f;
        }
    }
    CharacterSelectionScreen::OnShow();
    // Pairs images with selectableCharacters, so the list has to be complete by now.
    BuildGrid();
    QueueShowSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);

    // With six characters last is 5, so the default of 999 for player 2 becomes 5.
    const int last = static_cast<int>(selectableCharacters.size()) - 1;
    SetHoverIndex(1, ClampIndex(defaultCharacterPlayer1, last));
    // In story mode the second fighter stays unknown: a placeholder name, no portrait and no hover
    // for player 2.
    if (Vorn::gameMode() == GameMode::StoryMode) {
        ShowText(namePlayer2, "???");
        if (portraitPlayer2) portraitPlayer2->gameObject().SetActive(false);
        UpdateHud();
    } else {
        SetHoverIndex(2, ClampIndex(defaultCharacterPlayer2, last));
        // Brings back a portrait that the story branch may have hidden on an earlier show.
        if (portraitPlayer2) portraitPlayer2->gameObject().SetActive(true);
    }
}

// Applies the configured start view in both display modes. initialDistance is a full position
// here, not a length. Without a main camera nothing happens, but the config must have
// cameraOptions.
void DefaultCharacterSelectionScreen::PlaceCamera() {
    auto camera = platform::Camera::main();
    if (!camera) return;
    const CameraOptions& options = *Vorn::config()->cameraOptions;
    camera->transform().SetPosition(options.initialDistance);
    camera->transform().SetRotation(Quaternion::Euler(options.initialRotation));
    camera->fieldOfView = options.initialFieldOfView;
}

void DefaultCharacterSelectionScreen::BuildGrid() {
    // The list holds raw pointers to the buttons, so each show starts it afresh.
    characterButtonsWhiteList.clear();
    const Handle<DefaultCharacterSelectionScreen> self(this);
    const std::size_t shown = std::min(selectableCharacters.size(), characters.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const UiElement<platform::Image>& image = characters[i];
        // A missing image is skipped without shifting the others: image 3 still stands for
        // character 3 when image 2 is empty.
        if (!image) continue;
        image->gameObject().SetActive(true);
        if (selectableCharacters[i]) ShowPicture(image, selectableCharacters[i]->profilePictureSmall);
        // A button already on the image is reused, and one is added only where there is none.
        Handle<platform::Button> button = image->gameObject().GetComponent<platform::Button>();
        if (!button) button = image->gameObject().AddComponent<platform::Button>();
        button->targetGraphic = image.handle;
        const int index = static_cast<int>(i);
        // The click captures the index by value and the screen as a handle, so a click after the
        // screen is gone does nothing. The selection goes to the player whose turn it is.
        button->onClick.Add(Vorn::Action([self, index] {
            if (self) self->TrySelectCharacter(index);
        }));
        characterButtonsWhiteList.push_back(button.Get());
    }
    // Images beyond the last character: with 6 characters and 8 images, 6 and 7 show the
    // placeholder sprite or are switched off. They are not put on the white list, so the axis form
    // of StepCursor cannot land on them.
    for (std::size_t i = selectableCharacters.size(); i < characters.size(); ++i) {
        const UiElement<platform::Image>& image = characters[i];
        if (!image) continue;
        if (noCharacterSprite) {
            image->sprite = noCharacterSprite.asset;
            image->gameObject().SetActive(true);
        } else {
            image->gameObject().SetActive(false);
        }
    }
}

void DefaultCharacterSelectionScreen::OnHide() {
    // Goes through pointers to the members, so that the handles themselves are emptied and not
    // copies of them.
    for (Handle<GameObject>* owned : {&gameObjectPlayer1, &gameObjectPlayer2, &background}) {
        if (*owned) World::Destroy(*owned);
        *owned = {};
    }
    if (auto canvas = Vorn::canvas()) {
        canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
        canvas->worldCamera = {};
    }
    CharacterSelectionScreen::OnHide();
}

void DefaultCharacterSelectionScreen::SetHoverIndex(int player, int characterIndex) {
    if (closing) return;
    const int last = GetMaxCharacterIndex();
    // Both stored cursors are brought into range, not just the one that moves, because MoveMarkers
    // places both. A stored 7 with last 5 becomes 5.
    p1HoverIndex = ClampIndex(p1HoverIndex, last);
    p2HoverIndex = ClampIndex(p2HoverIndex, last);
    CharacterSelectionScreen::SetHoverIndex(player, characterIndex);
    // ShowHovered indexes the list without a check of its own, so an index out of range must stop
    // here. Names, pictures and marker positions then stay as they were.
    if (characterIndex < 0 || characterIndex > last) return UpdateHud();
    if (IsPlayer(player)) ShowHovered(player, characterIndex);
    MoveMarkers();
    UpdateHud();
}

void DefaultCharacterSelectionScreen::ShowHovered(int player, int characterIndex) {
    const Ref<CharacterInfo>& character = selectableCharacters[characterIndex];
    // An empty entry leaves the previous name and picture in place.
    if (!character) return;
    ShowText(player == 1 ? namePlayer1 : namePlayer2, character->characterName);
    if (displayMode == CharacterDisplayMode::CharacterPortrait)
        ShowPicture(player == 1 ? portraitPlayer1 : portraitPlayer2, character->profilePictureBig);
    else
        ShowModel(player, character);
}

// The preview shows exactly the character the player's name shows, the one a confirm would select.
void DefaultCharacterSelectionScreen::ShowModel(int player, const Ref<CharacterInfo>& character) {
    // A reference to the member, so the new model lands in the handle that OnHide cleans up. The
    // old model goes first, even when no new one follows, so a player never keeps the model of
    // another character.
    Handle<GameObject>& model = player == 1 ? gameObjectPlayer1 : gameObjectPlayer2;
    if (model) World::Destroy(model);
    model = {};
    if (player == 2 && Vorn::gameMode() == GameMode::StoryMode) return;
    if (!character->characterPrefab) {
        // Hovering comes back to the same character often; the list keeps the warning to one per
        // character.
        if (std::find(withoutModel_.begin(), withoutModel_.end(), character.get()) == withoutModel_.end()) {
            withoutModel_.push_back(character.get());
            platform::Log::Warning("Character selection: \"" + character->characterName +
                                   "\" has no characterPrefab; only its name is shown");
        }
        return;
    }
    model = platform::Instantiate(*character->characterPrefab.asset);
    if (!model) return;
    model->transform().SetPosition(player == 1 ? positionPlayer1 : positionPlayer2);
    // Player 2's model gets a quarter turn about the vertical axis, whichever animation type it
    // uses.
    if (player == 2) model->transform().localRotation = Quaternion::Euler(0.0f, -90.0f, 0.0f);
    model->transform().SetParent(&transform(), true);

    // Sets the objects of the hit boxes to their default visibility, leaving out those without a
    // body part.
    if (auto hitBoxes = model->GetComponentInChildren<HitBoxesScript>(true)) {
        for (const Ref<HitBox>& hitBox : hitBoxes->hitBoxes)
            if (hitBox && hitBox->bodyPart != BodyPart::none && hitBox->position)
                hitBox->position->SetActive(hitBox->defaultVisibility);
    }

    const Ref<AnimationClip> clip = PreviewClip(*character);
    if (character->animationType == AnimationType::Mecanim) {
        auto animator = model->GetComponent<platform::Animator>();
        if (!animator) animator = model->AddComponent<platform::Animator>();
        // The name is both the slot that receives the clip and the state that is played, so the
        // two uses must agree. Each player has a state of its own.
        const char* state = player == 1 ? "State2" : "State3";
        // A new override controller for each model, so that setting the clip does not touch the
        // other player's preview.
        auto controller = std::make_shared<platform::AnimatorOverrideController>(
            platform::AnimatorController::Load("MC_Controller"));
        controller->Set(state, clip);
        animator->applyRootMotion = character->applyRootMotion;
        animator->SetOwnUpdate(true);
        animator->SetController(controller);
        animator->Play(state);
    } else {
        auto legacy = model->GetComponent<platform::LegacyAnimation>();
        if (!legacy) legacy = model->AddComponent<platform::LegacyAnimation>();
        // Only the legacy branch mirrors player 2, by negating the x scale on top of the turn
        // above.
        if (player == 2) model->transform().localScale.x = -model->transform().localScale.x;
        legacy->wrapMode = platform::WrapMode::Loop;
        legacy->SetOwnUpdate(true);
        if (clip) {
            // A model that carries its own legacy driver gets the clip through it, so that the driver starts with
            // it; the driver registers it on the player as well.
            if (auto driver = model->GetComponent<LegacyControl>())
                driver->AddClip(clip, "Idle");
            else
                legacy->AddClip(clip, "Idle");
            // The name must match the one the clip was added under in both branches above.
            legacy->Play("Idle");
        }
    }
}

void DefaultCharacterSelectionScreen::MoveMarkers() {
    auto place = [this](const UiElement<platform::UiAnimator>& marker, int index) {
        if (!marker || index < 0 || index >= static_cast<int>(characters.size()) || !characters[index]) return;
        const GameObject& image = characters[index]->gameObject();
        // The anchored position is copied when both sides have a RectTransform. It is relative to
        // parent and anchors, so marker and image need matching ones to line up; otherwise the
        // world position is used.
        auto markerRect = marker->gameObject().GetComponent<platform::RectTransform>();
        auto imageRect = image.GetComponent<platform::RectTransform>();
        if (markerRect && imageRect)
            markerRect->anchoredPosition = imageRect->anchoredPosition;
        else
            marker->transform().SetPosition(image.transform().position());
    };
    place(hudPlayer1, p1HoverIndex);
    place(hudPlayer2, p2HoverIndex);
    // This marker is shown only while both cursors have the same index, so either player's index
    // would place it.
    place(hudBothPlayers, p2HoverIndex);
}

// Two cursors on one character are replaced by the shared marker: with both at 2 the single
// markers are hidden and the shared one is visible, with 2 and 3 it is the reverse. The shared
// marker counts as selected only once both players have chosen. Story mode shows player 1's marker
// alone.
void DefaultCharacterSelectionScreen::UpdateHud() {
    const bool story = Vorn::gameMode() == GameMode::StoryMode;
    const bool same = p1HoverIndex == p2HoverIndex;
    const bool chosen1 = HasCharacter(1), chosen2 = HasCharacter(2);
    auto set = [](const UiElement<platform::UiAnimator>& marker, bool hidden, bool selected) {
        if (!marker) return;
        marker->SetBool("IsHidden", hidden);
        marker->SetBool("IsSelected", selected);
    };
    set(hudPlayer1, story ? false : same, chosen1);
    set(hudPlayer2, story ? true : same, chosen2);
    set(hudBothPlayers, story ? true : !same, chosen1 && chosen2);
}

void DefaultCharacterSelectionScreen::OnCharacterSelectionAllowed(int characterIndex, int player) {
    CharacterSelectionScreen::OnCharacterSelectionAllowed(characterIndex, player);
    // UpdateHud reads HasCharacter, so it has to follow the base call that handles the choice.
    UpdateHud();
}

// Input.

void DefaultCharacterSelectionScreen::DoFixedUpdate() {
    CharacterSelectionScreen::DoFixedUpdate();
    using Self = DefaultCharacterSelectionScreen;
    const Handle<Self> self(this);
    // Two humans: each player has a navigation of their own, and its confirm and cancel name that
    // player outright, so the two can choose in any order.
    if (Vorn::gameMode() != GameMode::StoryMode && !Vorn::GetCPU(2)) {
        ScreenNavigation::SpecialNavigation(*this, 1, {MoveCursorHandler::Of<&Self::MoveCursorPlayer1>(self), {}},
                                            {ActionHandler::Of<&Self::ConfirmPlayer1>(self), {}},
                                            {ActionHandler::Of<&Self::CancelPlayer1>(self), {}});
        ScreenNavigation::SpecialNavigation(*this, 2, {MoveCursorHandler::Of<&Self::MoveCursorPlayer2>(self), {}},
                                            {ActionHandler::Of<&Self::ConfirmPlayer2>(self), {}},
                                            {ActionHandler::Of<&Self::CancelPlayer2>(self), {}});
        return;
    }
    // One human picks both fighters in turn.
    using Action = void (Self::*)(const Ref<AudioClip>&);
    // The casts pick the overloads that take a sound; both names are overloaded, so a bare member
    // pointer would be ambiguous.
    ScreenNavigation::SpecialNavigation(
        *this, 1, {MoveCursorHandler::Of<&Self::MoveCursorInTurn>(self), {}},
        {ActionHandler::Of<static_cast<Action>(&Self::TrySelectCharacter)>(self), {}},
        {ActionHandler::Of<static_cast<Action>(&Self::TryDeselectCharacter)>(self), {}});
}

void DefaultCharacterSelectionScreen::MoveCursorPlayer1(float h, float v, bool hDown, bool vDown, bool confirm,
                                                        bool cancel, const Ref<AudioClip>& sound) {
    MoveCursor(1, h, v, hDown, vDown, confirm, cancel, sound);
}

void DefaultCharacterSelectionScreen::MoveCursorPlayer2(float h, float v, bool hDown, bool vDown, bool confirm,
                                                        bool cancel, const Ref<AudioClip>& sound) {
    MoveCursor(2, h, v, hDown, vDown, confirm, cancel, sound);
}

void DefaultCharacterSelectionScreen::MoveCursorInTurn(float h, float v, bool hDown, bool vDown, bool confirm,
                                                       bool cancel, const Ref<AudioClip>& sound) {
    // The turn is worked out anew on each call: player 1 until a character is chosen, then player
    // 2, and back to 1 after an undo.
    MoveCursor(HasCharacter(1) ? 2 : 1, h, v, hDown, vDown, confirm, cancel, sound);
}

// These two only fit the handler's signature. The sound is ignored, and the call goes on to the
// overload without arguments, which acts for the player whose turn it is.
void DefaultCharacterSelectionScreen::TrySelectCharacter(const Ref<AudioClip>&) { TrySelectCharacter(); }
void DefaultCharacterSelectionScreen::TryDeselectCharacter(const Ref<AudioClip>&) { TryDeselectCharacter(); }

void DefaultCharacterSelectionScreen::MoveCursor(int player, float horizontalAxis, float verticalAxis,
                                                 bool horizontalAxisDown, bool verticalAxisDown, bool, bool,
                                                 const Ref<AudioClip>&) {
    Vector3 direction;
    // Only an axis that has just gone down counts, so holding a direction does not repeat the step
    // here.
    if (horizontalAxisDown) {
        if (horizontalAxis > 0) direction = Vector3::right;
        else if (horizontalAxis < 0) direction = Vector3::left;
    }
    // Written after the horizontal part, so vertical wins: right and up pressed together give up,
    // never a diagonal.
    if (verticalAxisDown) {
        if (verticalAxis > 0) direction = Vector3::up;
        else if (verticalAxis < 0) direction = Vector3::down;
    }
    StepCursor(player, direction, false);
}

// Reads the raw axes, where any deflection counts on every call, held or not. Vertical wins again:
// h = 1 with v = -1 gives down.
void DefaultCharacterSelectionScreen::MoveCursor(AbstractInputController& controller, int player) {
    const float h = controller.GetAxisRaw(controller.horizontalAxis());
    const float v = controller.GetAxisRaw(controller.verticalAxis());
    Vector3 direction;
    if (h > 0) direction = Vector3::right;
    else if (h < 0) direction = Vector3::left;
    if (v > 0) direction = Vector3::up;
    else if (v < 0) direction = Vector3::down;
    StepCursor(player, direction, true);
}

void DefaultCharacterSelectionScreen::MoveCursor(AbstractInputController& controller) {
    // 0 means that nobody may move. Connected, only the local player moves, until a character is
    // chosen; offline it is player 1 first, then player 2 except in story mode.
    int player = 0;
    if (Vorn::isConnected()) {
        const int local = Vorn::GetLocalPlayer();
        if (IsPlayer(local) && !HasCharacter(local)) player = local;
    } else if (!HasCharacter(1)) {
        player = 1;
    } else if (!HasCharacter(2) && Vorn::gameMode() != GameMode::StoryMode) {
        player = 2;
    }
    if (player) MoveCursor(controller, player);
}

// The axis form searches the grid's buttons only; the controller form every control, and without a target it
// stays on its own image.
void DefaultCharacterSelectionScreen::StepCursor(int player, const Vector3& direction, bool fromControllerAxes) {
    // Any other player gets -1, which the range check below turns away.
    const int current = player == 1 ? p1HoverIndex : player == 2 ? p2HoverIndex : -1;
    // A choice locks the cursor until it is undone.
    if (HasCharacter(player) && current >= 0) return;
    if (direction == Vector3::zero) return;
    if (current < 0 || current >= static_cast<int>(characters.size()) || !characters[current]) return;
    const Handle<GameObject> from(&characters[current]->gameObject());
    // A null list lifts the restriction to the grid's buttons, so the controller form can reach
    // other controls too.
    const Handle<GameObject> target = ScreenNavigation::FindSelectableInDirection(
        from, direction, wrapInput, fromControllerAxes ? nullptr : &characterButtonsWhiteList);
    if (target && target != from)
        MoveCursor(player, ImageIndexOf(target.Get()));
    else if (fromControllerAxes)
        MoveCursor(player, current);
}

// Compares object addresses. A control that is not a grid image gives -1, for which SetHoverIndex
// shows no character.
int DefaultCharacterSelectionScreen::ImageIndexOf(const GameObject* object) const {
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] && &characters[i]->gameObject() == object) return static_cast<int>(i);
    return -1;
}

void DefaultCharacterSelectionScreen::MoveCursor(int player, int characterIndex) {
    // Has to come before GetHoverIndex, which raises an exception for any other player.
    if (!IsPlayer(player)) return;
    const int before = GetHoverIndex(player);
    SetHoverIndex(player, characterIndex);
    // The index is read back because SetHoverIndex can refuse the move, as it does while closing;
    // the sound then stays silent.
    if (GetHoverIndex(player) != before) Vorn::PlaySound(moveCursorSound);
}

}  // namespace vorn
