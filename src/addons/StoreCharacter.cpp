/*
 * Every button handler runs the same sequence: Pay tests the purchase and ends the press when it
 * fails, the item's own press counter picks what to show or hide, then Spend is called. The
 * counters advance only after Pay has passed, so a refused press never skips a level. Needs states
 * how many elements those fixed indexes require.
 */
#include "addons/StoreCharacter.h"

namespace vorn {

// Doesn't call Spend itself, so a handler that goes on must do so.
bool StoreCharacter::Pay() {
    if (CanAfford()) return true;
    ShowInsufficientCoins(kInsufficientCoinsSeconds);
    return false;
}

void StoreCharacter::ButtonOne() {
    if (!Pay()) return;
    if (button1Presses_++ == 0) Show(Powersone, 0, false);
    Spend();
    ShowLevelUpgrade();
}

// Levels 1 to 4 of items 2 to 4, by the presses paid before; a fifth level shows nothing new. Level 4 shows the
// first object of the item again.
void StoreCharacter::Buttontwo() {
    if (!Pay()) return;
    // The switch sees the count before the increment: the third paid press selects case 2.
    switch (button2Presses_++) {
        case 0: Show(Powerstwo, 0, true); break;
        case 1: Show(Powerstwo, 1, true); break;
        case 2: Show(Powerstwo, 2, true), Show(THREEfirst, 0, true); break;
        case 3: Show(Powerstwo, 0, true), Show(THREEfirst, 1, true); break;
        default: break;
    }
    Spend();
    ShowLevelUpgrade();
}

void StoreCharacter::Buttonthree() {
    if (!Pay()) return;
    switch (button3Presses_++) {
        case 0: Show(Powersthree, 0, true); break;
        case 1: Show(Powersthree, 1, true); break;
        case 2: Show(Powersthree, 2, true), Show(THREEtwo, 0, true); break;
        case 3: Show(THREEtwo, 1, true), Show(Powersthree, 0, true); break;
        default: break;
    }
    Spend();
}

void StoreCharacter::Buttonfour() {
    if (!Pay()) return;
    switch (button4Presses_++) {
        case 0: Show(Powersfour, 0, true); break;
        case 1: Show(Powersfour, 1, true); break;
        case 2: Show(Powersfour, 2, true); break;
        case 3: Show(Powersfour, 0, true); break;
        default: break;
    }
    Spend();
    ShowLevelUpgrade();
}

std::vector<CoinStore::Need> StoreCharacter::Needs() const {
    // Each number is the highest index used plus one: Buttontwo reaches Powerstwo index 2, hence
    // 3.
    return {{"Powersone", &Powersone, 1},
            {"Powerstwo", &Powerstwo, 3},
            {"Powersthree", &Powersthree, 3},
            {"Powersfour", &Powersfour, 3},
            {"THREEfirst", &THREEfirst, 2},
            {"THREEtwo", &THREEtwo, 2}};
}

}  // namespace vorn
