/*
 * Keeps the coin balance in the settings store and shows it in a label, beside messages that are
 * hidden again by timed calls. The balance is read afresh from the store for each use, so the copy
 * in shownBalance_ serves the label and decides no purchase. Spend takes the price without testing
 * the balance, so CanAfford has to be asked first.
 */
#include "addons/CoinStore.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/TimedCalls.h"
#include "platform/settings/SettingsStore.h"

namespace vorn {

using platform::Log;

int CoinStore::Balance() { return platform::SettingsStore::Current()->GetInt(kCoinsKey); }

bool CoinStore::CanAfford() { return Balance() > kPrice; }

void CoinStore::Spend() {
    auto store = platform::SettingsStore::Current();
    store->SetInt(kCoinsKey, store->GetInt(kCoinsKey) - kPrice);
    // A failed save is logged and no more: the price is not given back.
    if (!store->Save()) Log::Error("Store: the new coin balance could not be saved");
}

void CoinStore::Show(const Element& element, bool shown) {
    if (element) element->gameObject().SetActive(shown);
}

void CoinStore::Show(const Elements& elements, std::size_t i, bool shown) {
    if (i < elements.size()) Show(elements[i], shown);
}

void CoinStore::ShowInsufficientCoins(double seconds) {
    Show(InsufficientGerm, true);
    platform::TimedCalls::Invoke(*this, seconds, [this] { HideInsufficientCoins(); });
}

void CoinStore::ShowLevelUpgrade() {
    Show(LevelUprade, true);
    platform::TimedCalls::Invoke(*this, kLevelUpgradeSeconds, [this] { HideLevelUpgrade(); });
}

void CoinStore::Start() {
    Log::Info(std::to_string(Balance()));
    for (const Need& need : Needs())
        if (need.elements->size() < need.size)
            Log::Warning(std::string(StoreName()) + ": " + need.name + " has " + std::to_string(need.elements->size()) +
                         " objects; its buttons need " + std::to_string(need.size));
    SetFrameUpdates(true);
}

void CoinStore::FrameUpdate() {
    const int balance = Balance();
    // labelWritten_ gets the label written on the first frame even at a balance of 0, which equals
    // the starting value of shownBalance_.
    if (labelWritten_ && balance == shownBalance_) return;
    shownBalance_ = balance;
    labelWritten_ = true;
    if (Coins) Coins->text = std::to_string(balance);
}

}  // namespace vorn
