#pragma once
// The main coin store: unlocks four characters, sells two further items and offers a rewarded video for coins.
// Its handlers are bound to the panel's buttons in the scene data. The press counters live as long as the component:
// a new store starts them at 0, with the covers back as the designer made them.
#include <string>

#include "addons/CoinStore.h"

namespace vorn {

class StoreManger : public CoinStore {
public:
    static constexpr double kInsufficientCoinsSeconds = 4;

    template <class V>
    static void Fields(V& v) {
        v("Powersone", &StoreManger::Powersone);
        v("Powerstwo", &StoreManger::Powerstwo);
        v("Powersthree", &StoreManger::Powersthree);
        v("Powersfour", &StoreManger::Powersfour);
        v("Powersfive", &StoreManger::Powersfive);
        v("Powersix", &StoreManger::Powersix);
        v("LevelUprade", &StoreManger::LevelUprade);
        v("InsufficientGerm", &StoreManger::InsufficientGerm);
        v("PicMna", &StoreManger::PicMna);
        v("StorePanel", &StoreManger::StorePanel);
        v("THREEfirst", &StoreManger::THREEfirst);
        v("THREEtwo", &StoreManger::THREEtwo);
        v("THREEthree", &StoreManger::THREEthree);
        v("Coins", &StoreManger::Coins);
    }

    Elements Powersone, Powerstwo, Powersthree, Powersfour, Powersfive, Powersix;
    Element PicMna;
    Elements THREEfirst, THREEtwo, THREEthree;  // not used by this store

    // Character unlocks: an owned character costs nothing.
    void ButtonOne() { UnlockCharacter(Powersone, button1Presses_, character1Key_); }
    void Buttontwo() { UnlockCharacter(Powerstwo, button2Presses_, character2Key_); }
    void Buttonthree() { UnlockCharacter(Powersthree, button3Presses_, character3Key_); }
    void Buttonfour() { UnlockCharacter(Powersfour, button4Presses_, character4Key_); }
    // Paid items: every press that passes the test takes the price again.
    void Buttonfive();
    void ButtonSix();
    void GetCoinsRewardBtnClicked();
    void PressStore();

protected:
    std::vector<Need> Needs() const override;
    const char* StoreName() const override { return "StoreManger"; }

private:
    void UnlockCharacter(const Elements& item, int& presses, const std::string& key);

    int button1Presses_ = 0, button2Presses_ = 0, button3Presses_ = 0, button4Presses_ = 0;
    int button5Presses_ = 0, button6Presses_ = 0;
    std::string character1Key_ = "CHARACTER_1";
    std::string character2Key_ = "CHARACTER_2";
    std::string character3Key_ = "CHARACTER_3";
    std::string character4Key_ = "CHARACTER_4";
};

}  // namespace vorn
