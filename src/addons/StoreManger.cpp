/*
 * Handles two kinds of purchase: characters, whose ownership is kept in the settings store, and
 * items, which keep no such record. Both test CanAfford before calling Spend, and a refused press
 * ends with the message.
 */
#include "addons/StoreManger.h"

#include "addons/AdsController.h"
#include "platform/settings/SettingsStore.h"

namespace vorn {

// The key's presence alone marks ownership; its value is not read. An owned character skips the
// test and Spend, yet its first press on a new component still hides the cover, because presses
// starts at 0 again.
void StoreManger::UnlockCharacter(const Elements& item, int& presses, const std::string& key) {
    auto store = platform::SettingsStore::Current();
    if (!store->HasKey(key)) {
        if (!CanAfford()) {
            ShowInsufficientCoins(kInsufficientCoinsSeconds);
            return;
        }
        Spend();
        store->SetInt(key, 1);
        store->Save();
    }
    if (presses++ == 0) Show(item, 0, false);
    ShowLevelUpgrade();
}

void StoreManger::Buttonfive() {
    if (!CanAfford()) {
        ShowInsufficientCoins(kInsufficientCoinsSeconds);
        return;
    }
    // Counted after the test, so the first paid press hides the cover.
    if (button5Presses_++ == 0) Show(Powersfive, 0, false);
    Spend();
}

void StoreManger::ButtonSix() {
    ++button6Presses_;  // refused presses count too
    if (!CanAfford()) {
        ShowInsufficientCoins(kInsufficientCoinsSeconds);
        return;
    }
    if (button6Presses_ == 1) Show(Powersix, 0, false);
    Spend();
}

void StoreManger::GetCoinsRewardBtnClicked() {
    if (auto* ads = AdsController::instance.Get()) ads->RewardCoins();
}

void StoreManger::PressStore() {
    Show(PicMna, false);
    Show(StorePanel, true);
}

std::vector<CoinStore::Need> StoreManger::Needs() const {
    return {{"Powersone", &Powersone, 1},   {"Powerstwo", &Powerstwo, 1},   {"Powersthree", &Powersthree, 1},
            {"Powersfour", &Powersfour, 1}, {"Powersfive", &Powersfive, 1}, {"Powersix", &Powersix, 1}};
}

}  // namespace vorn
