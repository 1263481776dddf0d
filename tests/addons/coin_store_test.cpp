// The two store panels: the purchase test (more than 250), what each handler shows and hides, the messages' timed
// hides, the balance on disk and the coin label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddonsFixture.h"
#include "TempDir.h"
#include "addons/AdsController.h"
#include "addons/StoreCharacter.h"
#include "addons/StoreManger.h"
#include "platform/settings/FileSettingsStore.h"

namespace vorn {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::World;

// Builds the two store panels out of bare objects, so that the tests can press their handlers
// directly and read back which objects are active and how many coins are left.
class CoinStoreTest : public testing::AddonsFixture {
protected:
    // An object of the panel, shown as the designer left it.
    CoinStore::Element Part(const std::string& name, bool shown = true) {
        auto object = World::CreateGameObject(name);
        object->SetActive(shown);
        return CoinStore::Element(object->AddComponent<platform::RectTransform>());
    }
    // The index becomes part of each name, such as two0 and two1, and the row test compares these
    // names.
    CoinStore::Elements Parts(const std::string& name, int count, bool shown) {
        CoinStore::Elements parts;
        for (int i = 0; i < count; ++i) parts.push_back(Part(name + std::to_string(i), shown));
        return parts;
    }
    // Fills the fields that both stores have. The messages and the panel start hidden, so finding
    // one shown means that a handler showed it.
    template <class Store>
    void Common(Store& s) {
        s.LevelUprade = Part("LevelUprade", false);
        s.InsufficientGerm = Part("InsufficientGerm", false);
        s.StorePanel = Part("StorePanel", false);
        auto label = World::CreateGameObject("Coins");
        s.Coins = platform::UiElement<platform::Text>(label->AddComponent<platform::Text>());
    }
    // Each item gets a single cover, shown at the start, since buying hides covers here.
    Handle<StoreManger> MakeMain() {
        auto s = World::CreateGameObject("Store")->AddComponent<StoreManger>();
        Common(*s);
        for (auto* item : {&s->Powersone, &s->Powerstwo, &s->Powersthree, &s->Powersfour, &s->Powersfive, &s->Powersix})
            *item = Parts("cover", 1, true);
        s->PicMna = Part("PicMna");
        return s;
    }
    // The opposite of the main store: apart from Powersone the rows start hidden, and purchases
    // reveal them one at a time. Three objects per row are what the buttons need.
    Handle<StoreCharacter> MakeLevels() {
        auto s = World::CreateGameObject("Levels")->AddComponent<StoreCharacter>();
        Common(*s);
        s->Powersone = Parts("one", 1, true);
        s->Powerstwo = Parts("two", 3, false);
        s->Powersthree = Parts("three", 3, false);
        s->Powersfour = Parts("four", 3, false);
        s->THREEfirst = Parts("first", 2, false);
        s->THREEtwo = Parts("second", 2, false);
        return s;
    }
    static bool Shown(const CoinStore::Element& e) { return e->gameObject().activeSelf(); }
    // Reads the memory store of the fixture, not the current one, so it says nothing about a test
    // that installs another store.
    int Coins() const { return store->GetInt("coins"); }
    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest frame. 2.05 s is 123 frames, and plain truncation could
        // lose one if the product came out just below 123.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
};

// The comparison is strict although the price is 250: with exactly 250 coins the press is refused
// and costs nothing, while 251 coins pay and leave 1.
TEST_F(CoinStoreTest, TheTestIsMoreThanTheBalanceOfOnePurchaseForEveryPaidHandler) {
    auto main = MakeMain();
    auto levels = MakeLevels();
    Frame();
    using Press = std::function<void()>;
    const std::vector<std::pair<std::string, Press>> handlers = {
        {"ButtonOne", [&] { main->ButtonOne(); }},         {"Buttontwo", [&] { main->Buttontwo(); }},
        {"Buttonthree", [&] { main->Buttonthree(); }},     {"Buttonfour", [&] { main->Buttonfour(); }},
        {"Buttonfive", [&] { main->Buttonfive(); }},       {"ButtonSix", [&] { main->ButtonSix(); }},
        {"levels ButtonOne", [&] { levels->ButtonOne(); }}, {"levels Buttontwo", [&] { levels->Buttontwo(); }},
        {"levels Buttonthree", [&] { levels->Buttonthree(); }},
        {"levels Buttonfour", [&] { levels->Buttonfour(); }},
    };
    for (const auto& [name, press] : handlers) {
        SCOPED_TRACE(name);
        // Both stores spend from the same stored balance, so it is set anew before every press and
        // no handler depends on the one before.
        store->SetInt("coins", 250);
        press();
        EXPECT_EQ(Coins(), 250);
        store->SetInt("coins", 251);
        press();
        EXPECT_EQ(Coins(), 1);
    }
    // No frame has run since the refusals, so their timed hides have not come due.
    EXPECT_TRUE(Shown(main->InsufficientGerm));
    EXPECT_TRUE(Shown(levels->InsufficientGerm));
}

TEST_F(CoinStoreTest, TheMessagesHideAfterTheirOwnTimesAndNothingCancelsAnEarlierHide) {
    auto main = MakeMain();
    auto levels = MakeLevels();
    Frame();
    store->SetInt("coins", 0);
    main->Buttonfive();
    levels->ButtonOne();
    // Just past the 2 s after which the levels panel hides its message; the main store keeps its
    // own for 4 s.
    Frames(2.05);
    EXPECT_TRUE(Shown(main->InsufficientGerm));
    EXPECT_FALSE(Shown(levels->InsufficientGerm));
    Frames(1);
    main->Buttonfive();  // 3 s after the first
    Frames(1);
    EXPECT_FALSE(Shown(main->InsufficientGerm));  // the first press's hide, 4 s on
    // The second press's hide is still pending: it hides the message again 4 s after that press.
    main->InsufficientGerm->gameObject().SetActive(true);
    // The second press came at about 3.05 s, so its hide is due at about 7.05 s. This brings the
    // clock to 6.95 s, and the last 0.1 s reaches the hide.
    Frames(2.9);
    EXPECT_TRUE(Shown(main->InsufficientGerm));
    Frames(0.1);
    EXPECT_FALSE(Shown(main->InsufficientGerm));
}

// The stored key marks the character as owned, so 100 coins are enough even though a purchase
// needs more than 250, and the balance does not move.
TEST_F(CoinStoreTest, AnOwnedCharacterIsFreeAndItsCoverHidesAtTheFirstPressOfEachStore) {
    store->SetInt("coins", 100);
    store->SetInt("CHARACTER_1", 1);
    auto main = MakeMain();
    Frame();
    main->ButtonOne();
    EXPECT_FALSE(Shown(main->Powersone[0]));
    EXPECT_TRUE(Shown(main->LevelUprade));
    // Shown again by hand, to tell whether the second press would hide it once more.
    main->Powersone[0]->gameObject().SetActive(true);
    main->ButtonOne();
    EXPECT_TRUE(Shown(main->Powersone[0]));  // only the first counted press hides it
    EXPECT_EQ(Coins(), 100);
    Frames(2.05);
    EXPECT_FALSE(Shown(main->LevelUprade));

    World::Destroy(main);
    Frame();
    // The count of presses is kept by the component and not in the settings, so a new store hides
    // its cover at its own first press, again without charging.
    auto again = MakeMain();
    Frame();
    again->ButtonOne();
    EXPECT_FALSE(Shown(again->Powersone[0]));
    EXPECT_EQ(Coins(), 100);
}

TEST_F(CoinStoreTest, BuyingACharacterStoresItsKeyAndTheBalanceOnDisk) {
    testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    auto onDisk = std::make_shared<platform::FileSettingsStore>(file.string());
    // Replaces the memory store of the fixture before the panel is built, so the purchase goes to
    // the file.
    platform::SettingsStore::SetCurrent(onDisk);
    onDisk->SetInt("coins", 300);
    auto main = MakeMain();
    Frame();
    main->Buttontwo();
    // A second store opened on the same file sees only what has been written there, so the 50
    // coins left and the key must have been saved by the press itself.
    platform::FileSettingsStore reread(file.string());
    EXPECT_EQ(reread.GetInt("coins"), 50);
    EXPECT_TRUE(reread.HasKey("CHARACTER_2"));
}

// 200 coins refuse one press of each button. With 600, two presses of ButtonSix go to 350 and then
// 100; with 600 again, two presses of Buttonfive do the same.
TEST_F(CoinStoreTest, ButtonFiveChargesEveryPressAndButtonSixCountsRefusedOnes) {
    auto main = MakeMain();
    Frame();
    store->SetInt("coins", 200);
    main->ButtonSix();
    main->Buttonfive();
    store->SetInt("coins", 600);
    main->ButtonSix();
    main->ButtonSix();
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Shown(main->Powersix[0]));  // the refused press was the first counted
    store->SetInt("coins", 600);
    main->Buttonfive();
    main->Buttonfive();
    EXPECT_EQ(Coins(), 100);
    // Buttonfive was refused at 200 coins as well, yet its cover still hides at the later paid
    // press, unlike that of ButtonSix.
    EXPECT_FALSE(Shown(main->Powersfive[0]));
    EXPECT_FALSE(Shown(main->LevelUprade));  // neither shows a message
}

// The third press fills the row of Powerstwo and opens THREEfirst, and the fourth shows the second
// object of THREEfirst. The fifth has nothing left to show but is still charged: 1500 less five
// times 250 leaves 250.
TEST_F(CoinStoreTest, LevelsShowTheirRowsInOrderAndAFifthPressShowsNothingNew) {
    auto levels = MakeLevels();
    Frame();
    store->SetInt("coins", 1500);
    std::vector<std::vector<std::string>> shownAfter;
    auto shownNow = [&] {
        std::vector<std::string> names;
        for (const auto* parts : {&levels->Powerstwo, &levels->THREEfirst})
            for (const auto& p : *parts)
                if (Shown(p)) names.push_back(p->gameObject().name);
        return names;
    };
    for (int press = 0; press < 5; ++press) {
        levels->Buttontwo();
        shownAfter.push_back(shownNow());
        EXPECT_TRUE(Shown(levels->LevelUprade));
    }
    using Names = std::vector<std::string>;
    EXPECT_EQ(shownAfter[0], (Names{"two0"}));
    EXPECT_EQ(shownAfter[1], (Names{"two0", "two1"}));
    EXPECT_EQ(shownAfter[2], (Names{"two0", "two1", "two2", "first0"}));
    EXPECT_EQ(shownAfter[3], (Names{"two0", "two1", "two2", "first0", "first1"}));
    EXPECT_EQ(shownAfter[4], shownAfter[3]);
    EXPECT_EQ(Coins(), 250);

    // Buttonthree shows no message; its fourth level shows THREEtwo[1] and its first object again.
    levels->LevelUprade->gameObject().SetActive(false);
    store->SetInt("coins", 1500);
    for (int press = 0; press < 4; ++press) levels->Buttonthree();
    EXPECT_TRUE(Shown(levels->THREEtwo[1]));
    EXPECT_FALSE(Shown(levels->LevelUprade));
}

TEST_F(CoinStoreTest, AShortDesignerArrayIsSkippedAndNamedAtStart) {
    auto levels = MakeLevels();
    // Shortened before the first frame, because the lengths are checked when the component starts.
    levels->Powersfour.resize(1);
    Frame();
    EXPECT_TRUE(log.Contains("StoreCharacter: Powersfour has 1 objects; its buttons need 3"));
    store->SetInt("coins", 1500);
    // Presses whose objects are absent are skipped for display only. All four are charged, from
    // 1500 down to 500.
    for (int press = 0; press < 4; ++press) levels->Buttonfour();
    EXPECT_EQ(Coins(), 500);
}

TEST_F(CoinStoreTest, TheLabelFollowsTheStoredBalanceAndOpeningTheStoreSwapsThePanels) {
    store->SetInt("coins", 70);
    auto main = MakeMain();
    Frame();
    EXPECT_EQ(main->Coins->text, "70");
    EXPECT_TRUE(log.Contains("70"));
    store->SetInt("coins", 100);
    Frame();
    EXPECT_EQ(main->Coins->text, "100");
    // A text the store would never write itself shows whether the label is rewritten while the
    // balance stays the same.
    main->Coins->text = "scribbled";
    Frame();
    EXPECT_EQ(main->Coins->text, "scribbled");  // rewritten only when the balance changes
    // Text under the coins key reads as 0, which counts as a change from 100, so the label is
    // rewritten.
    store->SetString("coins", "lots");
    Frame();
    EXPECT_EQ(main->Coins->text, "0");

    main->PressStore();
    EXPECT_FALSE(Shown(main->PicMna));
    EXPECT_TRUE(Shown(main->StorePanel));
}

TEST_F(CoinStoreTest, TheRewardButtonAsksTheAdsControllerAndNothingWithoutOne) {
    auto main = MakeMain();
    Frame();
    main->GetCoinsRewardBtnClicked();  // no controller: nothing
    auto ads = World::CreateGameObject("Ads")->AddComponent<AdsController>();
    // Set before the next frame, in which the controller starts.
    ads->useVideoAds = true;
    video->ready.insert(AdsController::kRewardedPlacement);
    store->SetInt("coins", 10);
    Frame();
    main->GetCoinsRewardBtnClicked();
    ASSERT_EQ(video->shown.size(), 1u);
    video->End(platform::ShowResult::Finished);
    // The frame drains the queue before it updates the components, so the 30 coins are already in
    // the store when the label compares balances: 10 becomes 40.
    Frame();  // the result is handed over, and the label follows in the same frame
    EXPECT_EQ(main->Coins->text, "40");
}

}  // namespace
}  // namespace vorn
