#pragma once
// The power-level store: item 1 is one purchase that hides its cover; items 2 to 4 show up to four levels, one per
// paid press. Its handlers are bound to the panel's buttons in the scene data; the counters live as long as the
// component.
#include "addons/CoinStore.h"

namespace vorn {

class StoreCharacter : public CoinStore {
public:
    static constexpr double kInsufficientCoinsSeconds = 2;

    template <class V>
    static void Fields(V& v) {
        v("Powersone", &StoreCharacter::Powersone);
        v("Powerstwo", &StoreCharacter::Powerstwo);
        v("Powersthree", &StoreCharacter::Powersthree);
        v("Powersfour", &StoreCharacter::Powersfour);
        v("LevelUprade", &StoreCharacter::LevelUprade);
        v("InsufficientGerm", &StoreCharacter::InsufficientGerm);
        v("StorePanel", &StoreCharacter::StorePanel);
        v("THREEfirst", &StoreCharacter::THREEfirst);
        v("THREEtwo", &StoreCharacter::THREEtwo);
        v("THREEthree", &StoreCharacter::THREEthree);
        v("Coins", &StoreCharacter::Coins);
    }

    Elements Powersone, Powerstwo, Powersthree, Powersfour;
    Elements THREEfirst, THREEtwo, THREEthree;  // THREEthree is not used

    void ButtonOne();
    void Buttontwo();
    void Buttonthree();
    void Buttonfour();
    void PressStore() { Show(StorePanel, true); }

protected:
    std::vector<Need> Needs() const override;
    const char* StoreName() const override { return "StoreCharacter"; }

private:
    // The purchase test; false, with the message shown, when it fails.
    bool Pay();

    int button1Presses_ = 0, button2Presses_ = 0, button3Presses_ = 0, button4Presses_ = 0;
};

}  // namespace vorn
