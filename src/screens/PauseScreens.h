#pragma once
// The menu over a paused fight. The battle HUD hosts it: it makes it at the pause, passes it its step and the
// network options, and destroys it at the resume. DefaultPauseScreen shows one of its pages (each a screen of its
// own) at a time, and an optional dialog that asks before leaving for the main menu.
#include <vector>

#include "platform/ui/UiElement.h"
#include "core/VornScreen.h"

namespace vorn {

class PauseScreen : public VornScreen {
public:
    // An ad request, the fight resumed, then the main menu (which ends the fight).
    virtual void GoToMainMenu();
    virtual void ResumeGame();
};

class DefaultPauseScreen : public PauseScreen {
public:
    using PauseScreen::IsVisible;  // this screen's own visibility, beside a page's below
    UiElement<VornScreen> backToMenuConfirmationDialog;
    std::vector<UiElement<VornScreen>> screens;  // the pages; entries may be empty
    int currentScreen = 0;                       // the page chosen last, also when out of range
    bool confirmationDialogVisible = false;      // while set only the dialog is stepped

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("backToMenuConfirmationDialog", &DefaultPauseScreen::backToMenuConfirmationDialog);
        v("screens", &DefaultPauseScreen::screens);
    }

    void SelectOption(int option, int player) override;
    void OnHide() override;
    void OnShow() override;
    void DoFixedUpdate() override;

    // The dialog's cancel: the dialog goes and the current page comes back.
    virtual void HideBackToMenuConfirmationDialog();
    // Shows page index and hides every other.
    virtual void GoToScreen(int index);
    virtual void HideBackToMenuConfirmationDialog(bool showCurrentPage);
    // Pages with a canvas group stay visible under the dialog, not interactable; the others are hidden.
    virtual void ShowBackToMenuConfirmationDialog();

protected:
    virtual void HideScreen(VornScreen* screen);
    virtual void ShowScreen(VornScreen* screen);
    virtual bool IsVisible(VornScreen* screen);

private:
    VornScreen* CurrentPage() const;
    void SetPagesInteractable(bool interactable, bool hideThoseWithoutGroup);
};

}  // namespace vorn
