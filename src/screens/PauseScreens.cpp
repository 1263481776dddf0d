/*
 * Runs the pause menu as a host for other screens: it shows, hides and steps its pages and the
 * confirmation dialog itself. The index of the current page and the dialog flag decide who gets
 * each step. Opening the dialog blocks or hides the pages, and closing it releases them and can
 * show the current page again.
 */
#include "screens/PauseScreens.h"

#include "addons/AdsController.h"
#include "core/Vorn.h"
#include "platform/ui/CanvasGroup.h"

namespace vorn {

void PauseScreen::GoToMainMenu() {
    AdsController::ShowAds();
    Vorn::PauseGame(false);
    Vorn::StartMainMenuScreen();
}

void PauseScreen::ResumeGame() { Vorn::PauseGame(false); }

VornScreen* DefaultPauseScreen::CurrentPage() const {
    // The index is kept even when it matches no page, so it is checked here at each use. An empty
    // entry also gives null, which the callers accept.
    if (currentScreen < 0 || static_cast<size_t>(currentScreen) >= screens.size()) return nullptr;
    return screens[static_cast<size_t>(currentScreen)].Get();
}

void DefaultPauseScreen::ShowScreen(VornScreen* screen) {
    if (!screen) return;
    // The object is active during both calls: it is activated before OnShow and deactivated after
    // OnHide.
    screen->gameObject().SetActive(true);
    screen->OnShow();
}

void DefaultPauseScreen::HideScreen(VornScreen* screen) {
    if (!screen) return;
    screen->OnHide();
    screen->gameObject().SetActive(false);
}

bool DefaultPauseScreen::IsVisible(VornScreen* screen) { return screen && screen->IsVisible(); }

// Every other page gets OnHide, including those not on show. With three pages, index 1 hides 0,
// shows 1, hides 2; index 7 hides all three.
void DefaultPauseScreen::GoToScreen(int index) {
    for (size_t j = 0; j < screens.size(); ++j) {
        if (static_cast<int>(j) == index) ShowScreen(screens[j].Get());
        else HideScreen(screens[j].Get());
    }
    currentScreen = index;
}

void DefaultPauseScreen::OnShow() {
    PauseScreen::OnShow();
    confirmationDialogVisible = false;
    // False keeps the old page from being shown here, because GoToScreen(0) picks the page next.
    HideBackToMenuConfirmationDialog(false);
    if (!screens.empty()) GoToScreen(0);
}

void DefaultPauseScreen::OnHide() {
    confirmationDialogVisible = false;
    HideBackToMenuConfirmationDialog(false);
    HideScreen(CurrentPage());
}

void DefaultPauseScreen::DoFixedUpdate() {
    PauseScreen::DoFixedUpdate();
    if (!confirmationDialogVisible) {
        if (VornScreen* page = CurrentPage()) page->DoFixedUpdate();
    } else if (backToMenuConfirmationDialog) {
        backToMenuConfirmationDialog->DoFixedUpdate();
    }
}

void DefaultPauseScreen::SelectOption(int option, int player) {
    // Also while the dialog is shown: the dialog never gets a network option.
    if (VornScreen* page = CurrentPage()) page->SelectOption(option, player);
}

void DefaultPauseScreen::SetPagesInteractable(bool interactable, bool hideThoseWithoutGroup) {
    for (const auto& entry : screens) {
        VornScreen* page = entry.Get();
        if (!page) continue;
        // A page without a group cannot be blocked, so it is hidden instead when the dialog opens.
        if (auto group = page->gameObject().GetComponent<platform::CanvasGroup>()) group->interactable = interactable;
        else if (hideThoseWithoutGroup) HideScreen(page);
    }
}

void DefaultPauseScreen::ShowBackToMenuConfirmationDialog() {
    if (!backToMenuConfirmationDialog) return;
    SetPagesInteractable(false, true);
    ShowScreen(backToMenuConfirmationDialog.Get());
    confirmationDialogVisible = true;
}

void DefaultPauseScreen::HideBackToMenuConfirmationDialog() { HideBackToMenuConfirmationDialog(true); }

void DefaultPauseScreen::HideBackToMenuConfirmationDialog(bool showCurrentPage) {
    if (!backToMenuConfirmationDialog) return;
    SetPagesInteractable(true, false);
    HideScreen(backToMenuConfirmationDialog.Get());
    confirmationDialogVisible = false;
    // With the current page out of range no page comes back.
    if (showCurrentPage) ShowScreen(CurrentPage());
}

}  // namespace vorn
