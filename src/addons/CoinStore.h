#pragma once
// What the two store panels share: the stored balance, the purchase test, the two messages, the store panel and
// the coin label.
//
// Every purchase costs 250 coins and needs more than 250 in the store, so a purchase never leaves fewer than 1. The
// balance is written to disk at once. The label shows the stored balance every frame (a rewarded video pays into the
// store directly) and is rewritten only when the balance changes.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace vorn {

class CoinStore : public platform::Component {
public:
    using Element = platform::UiElement<platform::RectTransform>;
    using Elements = std::vector<Element>;

    static constexpr const char* kCoinsKey = "coins";
    static constexpr int kPrice = 250;
    static constexpr double kLevelUpgradeSeconds = 2;

    static int Balance();
    // Balance() > kPrice.
    static bool CanAfford();

    Element LevelUprade;       // the upgrade message
    Element InsufficientGerm;  // the not-enough-coins message
    Element StorePanel;
    platform::UiElement<platform::Text> Coins;

    // Both run as timed calls after their message was shown.
    void HideInsufficientCoins() { Show(InsufficientGerm, false); }
    void HideLevelUpgrade() { Show(LevelUprade, false); }

protected:
    // The balance is logged when the store first runs.
    void Start() override;
    void FrameUpdate() override;

    // Takes the price from the store and saves it.
    static void Spend();
    static void Show(const Element& element, bool shown);
    // Element i of the array; an element the designer did not supply is skipped (warned about at start).
    static void Show(const Elements& elements, std::size_t i, bool shown);
    void ShowInsufficientCoins(double seconds);
    void ShowLevelUpgrade();

    struct Need {
        const char* name;
        const Elements* elements;
        std::size_t size;
    };
    // What each panel's handlers reach into its arrays.
    virtual std::vector<Need> Needs() const = 0;
    virtual const char* StoreName() const = 0;

private:
    int shownBalance_ = 0;
    bool labelWritten_ = false;
};

}  // namespace vorn
