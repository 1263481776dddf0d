/*
 * Drives the full-screen colour fade through fixed steps and GUI passes and checks what is left on
 * screen. A test starts a fade, then repeats the fixture's step, in which the fixed update gathers
 * time, the GUI passes spend it and the end of the frame carries out pending destruction. The
 * checks cover the moment the finish action runs, the last overlay colour, and whether the overlay
 * object survives. The fade is a single shared instance, so the fixture clears the world, the GUI
 * passes, the remembered instance and the clock before each test.
 */
#include <gtest/gtest.h>

#include "core/CameraFade.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Color;
using platform::GuiPass;
using platform::Time;
using platform::World;

class CameraFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        GuiPass::Reset();
        CameraFade::ForgetInstance();
        Time::Reset();
    }
    void TearDown() override {
        World::Reset();
        GuiPass::Reset();
    }

    // One fixed step (the fade gathers its time) and `passes` GUI passes (the fade spends it).
    void Step(int passes = 1) {
        // Existing() can return null, and does once a finished black fade-in has destroyed its
        // overlay, so the longer loops need this check.
        if (auto* fade = CameraFade::Existing()) fade->DoFixedUpdate();
        for (int i = 0; i < passes; ++i) GuiPass::Run();
        World::EndOfFrame();
    }
};

TEST_F(CameraFadeTest, TimedFadeEndsAfterItsFixedStepTimeWhateverTheRenderingRate) {
    for (int passes : {1, 3}) {
        SCOPED_TRACE(passes);
        int finished = 0;
        CameraFade::StartAlphaFade(Color::black, false, 0.5f, 0, [&] { ++finished; });
        // Thirty fixed steps make up the 0.5 s, so 29 must leave the fade unfinished. With three
        // passes per step the count stays the same, because a pass spends gathered time and adds
        // none.
        for (int step = 1; step <= 29; ++step) Step(passes);
        EXPECT_EQ(finished, 0);
        EXPECT_LT(CameraFade::instance().m_CurrentScreenOverlayColor.a, 1.0f);
        Step(passes);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(CameraFade::instance().m_CurrentScreenOverlayColor.Equals(Color::black));
        // Further steps must not run the action again, and the full black overlay goes on being
        // drawn.
        for (int step = 0; step < 10; ++step) Step(passes);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(CameraFade::instance().drawnLastPass);
    }
}

TEST_F(CameraFadeTest, ANewFadeDropsTheActionOfTheRunningOne) {
    int first = 0, second = 0;
    CameraFade::StartAlphaFade(Color::black, false, 0.5f, 0, [&] { ++first; });
    Step();
    CameraFade::StartAlphaFade(Color::black, false, 0.5f, 0, [&] { ++second; });
    for (int step = 0; step < 40; ++step) Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CameraFadeTest, InstantFades) {
    int finished = 0;
    // With a duration of 0 the action runs inside StartAlphaFade, before any step.
    CameraFade::StartAlphaFade(Color::red, false, 0, 0, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(CameraFade::instance().m_CurrentScreenOverlayColor.Equals(Color::red));

    auto overlay = platform::Handle<CameraFade>(&CameraFade::instance());
    CameraFade::StartAlphaFade(Color::red, true, 0, 0, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    // An instant fade-in drops the overlay even for red, and the handle is checked after the end
    // of the frame.
    World::EndOfFrame();
    EXPECT_FALSE(overlay);
}

TEST_F(CameraFadeTest, BlackFadeInDestroysTheOverlayAtItsEndAndAColouredOneStays) {
    CameraFade::StartAlphaFade(Color::black, true, 0.1f, 0);
    auto black = platform::Handle<CameraFade>(&CameraFade::instance());
    // 0.1 s is six steps; the seventh leaves room for the end to be handled.
    for (int step = 0; step < 7; ++step) Step();
    EXPECT_FALSE(black);

    CameraFade::StartAlphaFade(Color::red, true, 0.1f, 0);
    auto red = platform::Handle<CameraFade>(&CameraFade::instance());
    EXPECT_NE(red, black);
    for (int step = 0; step < 7; ++step) Step();
    ASSERT_TRUE(red);
    EXPECT_EQ(red->m_CurrentScreenOverlayColor.a, 0.0f);
    EXPECT_FALSE(red->drawnLastPass);
}

TEST_F(CameraFadeTest, AFadeStartedByTheFinishedFadesActionRunsToItsEnd) {
    int second = 0;
    // The first fade would destroy its overlay at its end, so the black fade-out started from its
    // action must survive that clean-up.
    CameraFade::StartAlphaFade(Color::black, true, 0.1f, 0,
                               [&] { CameraFade::StartAlphaFade(Color::black, false, 0.1f, 0, [&] { ++second; }); });
    for (int step = 0; step < 20; ++step) Step();
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(CameraFade::Existing());
    EXPECT_TRUE(CameraFade::Existing()->m_CurrentScreenOverlayColor.Equals(Color::black));
}

}  // namespace
}  // namespace vorn
