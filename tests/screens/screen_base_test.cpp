/*
 * Drives a single screen through showing, stepping and destruction, and checks what comes out as
 * sounds, button calls, selection and visibility. The tests take the screen, the input array and
 * the audio record from the shared fixture. They set clips or input first, then call the screen
 * directly or let the loop run fixed steps, and last compare what was played or called, and in
 * which order.
 */
#include "ScreenFixture.h"

namespace vorn::testing {
namespace {

class ScreenBaseTest : public ScreenTest {
public:
    // Index of a clip among everything played, or -1.
    static int IndexOf(const std::string& clip) {
        const auto& played = Audio()->Played();
        // The first match wins, so a clip played twice reports its earlier position.
        for (std::size_t i = 0; i < played.size(); ++i)
            if (played[i].clip == clip) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ScreenBaseTest, ShowStopsEffectsAtOnceThenPlaysTheLoadSoundAndMusicAfterTheDelay) {
    Vorn::PlaySound(Clip("old effect").asset);
    screen->music = Clip("menu music");
    screen->onLoadSound = Clip("load");
    screen->stopPreviousSoundEffectsOnLoad = true;
    screen->OnShow();
    EXPECT_FALSE(Vorn::IsPlayingSoundFX());
    h.loop().FixedSteps(5);
    // Five steps are still inside the delay, and the sixth is the first that may play either clip.
    EXPECT_EQ(IndexOf("load"), -1);
    EXPECT_EQ(IndexOf("menu music"), -1);
    h.loop().FixedSteps(1);
    // Both fall due in the same pass: the newest entry (the load sound) runs first.
    ASSERT_GE(IndexOf("load"), 0);
    // Asserted before the comparison, because -1 for a clip that was not played would make the
    // order meaningless.
    ASSERT_GE(IndexOf("menu music"), 0);
    EXPECT_LT(IndexOf("load"), IndexOf("menu music"));
}

TEST_F(ScreenBaseTest, WithoutClipsTheOldMusicPlaysOn) {
    Vorn::PlayMusic(Clip("old music").asset);
    screen->OnShow();
    h.loop().FixedSteps(10);
    ASSERT_TRUE(Vorn::GetMusicClip());
    EXPECT_EQ(Vorn::GetMusicClip()->name, "old music");
}

TEST_F(ScreenBaseTest, ADestroyedScreenPlaysNothingOfWhatItQueued) {
    screen->music = Clip("menu music");
    screen->onLoadSound = Clip("load");
    screen->OnShow();
    // Three steps leave both clips queued, and the ten after the destruction run past the sixth,
    // where they would have played.
    h.loop().FixedSteps(3);
    World::Destroy(Handle<GameObject>(&screen->gameObject()));
    h.loop().FixedSteps(10);
    EXPECT_EQ(IndexOf("load"), -1);
    EXPECT_EQ(IndexOf("menu music"), -1);
}

TEST_F(ScreenBaseTest, CancelPlaysItsSoundThenPressesTheBackButtonOnce) {
    std::vector<std::string> calls;
    auto back = Control<Button>("Back", 0, 0);
    back->onClick.Add([&calls] { calls.push_back("L1"); });
    back->onClick.Add([&calls] { calls.push_back("L2"); });
    input[0] = {0, 0, false, false, false, true};
    // The input stays set for both passes, so the unwired one shows that the sound does not depend
    // on a button.
    for (bool wired : {true, false}) {
        SCOPED_TRACE(wired);
        screen->cancelButton = wired ? back : Handle<Button>();
        calls.clear();
        Audio()->Clear();
        screen->DoFixedUpdate();
        EXPECT_EQ(Played(), std::vector<std::string>{"cancel"});
        EXPECT_EQ(calls, wired ? (std::vector<std::string>{"L1", "L2"}) : std::vector<std::string>{});
    }
}

TEST_F(ScreenBaseTest, ShowHighlightsTheTopLeftControl) {
    Row();
    auto top = Control<Button>("Top", 100, 50);
    screen->OnShow();
    EXPECT_TRUE(IsSelected(top));
}

TEST_F(ScreenBaseTest, AnInactiveScreenIsNotVisible) {
    EXPECT_TRUE(screen->IsVisible());
    screen->gameObject().SetActive(false);
    EXPECT_FALSE(screen->IsVisible());
}

TEST_F(ScreenBaseTest, ADisabledEventSystemIgnoresConfirm) {
    Row();
    Select(buttons[0]);
    auto events = EventSystem::current();
    events->SetEnabled(false);
    input[0] = Confirm();
    screen->DoFixedUpdate();
    events->SetEnabled(true);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace vorn::testing
