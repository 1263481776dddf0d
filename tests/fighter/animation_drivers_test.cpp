/*
 * Steps the two animation drivers, MecanimControl over an Animator and LegacyControl over a
 * LegacyAnimation, by hand on a one-bone model and checks the state, clock, events and pose they
 * leave. Clips come from Ramp, so the x of Hips reads directly as the position in the clip.
 * DriversTest gives a fresh world and a 1/64 s step; a test adds a driver, registers clips, plays
 * one and advances it through Steps, without running game frames. Animation events are reached
 * through static accessors of MecanimControl, so a test that adds a handler also removes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GameLoop.h"
#include "fighter/AnimationDrivers.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Animator;
using platform::GameObject;
using platform::Handle;
using platform::Json;
using platform::LegacyAnimation;
using platform::Time;
using platform::World;

// One second of the bone "Hips" going from x 0 to x 1, sampled at its two ends.
Ref<AnimationClip> Ramp(const std::string& name, WrapMode wrap = WrapMode::Loop) {
    // The clip is 1 s long, so seconds and fraction of the clip are the same number: at 0.25 the
    // hips stand at x 0.25. The wrap mode goes into the JSON as the enum's integer.
    platform::LoadReport report;
    return AnimationClip::Parse(Json::parse(R"({"name": ")" + name + R"(", "length": 1, "wrap": )" +
                                            std::to_string(static_cast<int>(wrap)) + R"(, "rate": 1,
        "bones": ["Hips"], "samples": [{"root": [0, 0, 0], "bones": [[0, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]},
                                       {"root": [0, 0, 0], "bones": [[1, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]}]})"),
                                "clips/" + name + ".clip.json", report);
}

// Holds a model with one child named "Hips", the bone name Ramp's clips use, so that a played clip
// moves a transform the tests can read.
class DriversTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameLoop::ResetEngine();
        // 1/64 is exact in binary floating point, so sums of steps are exact too (16 steps are
        // 0.25) and the tests can compare positions with EXPECT_EQ. A step such as 1/60 would need
        // tolerances.
        Time::SetFixedDeltaTime(1.0f / 64);
        model = World::CreateGameObject("Model");
        hips = World::CreateGameObject("Hips", model);
    }
    void TearDown() override { GameLoop::ResetEngine(); }

    // Builds a state machine driver on the model. The Animator is added before the driver that
    // uses it, and "idle" is registered before the start pass, so the driver has a clip when it
    // starts. Clips a test adds afterwards follow "idle" in the driver's list.
    Handle<MecanimControl> Mecanim() {
        model->AddComponent<Animator>();
        auto driver = model->AddComponent<MecanimControl>();
        driver->overrideAnimatorUpdate = true;
        driver->AddClip(Ramp("idle"), "idle");
        World::StartPass();
        return driver;
    }
    // Advances only the given driver, by `count` fixed steps of 1/64 s: 64 steps are one pass of a
    // Ramp clip at speed 1.
    template <class Driver>
    void Steps(Driver& driver, int count) {
        for (int i = 0; i < count; ++i) driver.DoFixedUpdate();
    }

    Handle<GameObject> model, hips;
};

// The sign of the speed and the mirror flag pick one of four states: speed -1 with the mirror
// gives State4. The animator still runs at 1 there, while currentSpeed keeps the -1, so the
// direction lives in the state and not in the animator's speed.
TEST_F(DriversTest, MecanimStateBySpeedSignAndMirror) {
    struct Case {
        float originalSpeed;
        bool mirror;
        const char* state;
    };
    const Case cases[] = {{1, false, "State1"}, {-1, false, "State2"}, {1, true, "State3"}, {-1, true, "State4"}};
    for (const Case& c : cases) {
        // The cases share one test body, so each rebuilds the engine and the model itself, besides
        // the SetUp and TearDown that gtest runs around the body.
        SetUp();
        auto driver = Mecanim();
        driver->AddClip(Ramp("walk"), "walk", c.originalSpeed, WrapMode::Loop);
        driver->PlayAnimationInternal(driver->GetAnimationData("walk"), 0, 0, c.mirror);
        EXPECT_EQ(driver->currentState, c.state);
        EXPECT_EQ(driver->GetSpeed(), 1) << "the animator's speed is never negative";
        EXPECT_EQ(driver->currentSpeed, c.originalSpeed);
        EXPECT_EQ(driver->GetAnimationData("walk")->stateName, c.state);
        TearDown();
    }
}

TEST_F(DriversTest, MecanimBlendingTimeFallsBackToTheDefaultAndZeroSwitches) {
    auto driver = Mecanim();
    driver->AddClip(Ramp("walk"), "walk");
    driver->AddClip(Ramp("jab"), "jab");
    // A negative blending time stands for the driver's default of 0.15 s; the 0 passed for "jab"
    // below is taken literally and leaves no transition.
    driver->PlayAnimationInternal(driver->GetAnimationData("walk"), -1, 0, false);
    EXPECT_TRUE(driver->animator->IsInTransition());
    EXPECT_FLOAT_EQ(driver->animator->transitionSeconds(), 0.15f);
    // The default clip played from the start; it now holds "Default" for the fade.
    const auto previous = driver->defaultAnimation;
    EXPECT_EQ(previous->stateName, "Default");
    EXPECT_TRUE(driver->IsPlaying(previous, 1.0f)) << "right after the play, fully blended";
    // One step is about a tenth of the 0.15 s fade, so the previous clip drops below full weight
    // but stays well above one half.
    Steps(*driver, 1);
    EXPECT_FALSE(driver->IsPlaying(previous, 1.0f));
    EXPECT_TRUE(driver->IsPlaying(previous, 0.5f));

    driver->PlayAnimationInternal(driver->GetAnimationData("jab"), 0, 0, false);
    EXPECT_FALSE(driver->animator->IsInTransition());
    EXPECT_EQ(driver->GetAnimationData("walk")->speed, 1) << "the previous record's speed is reset";
}

// A looping clip raises a loop event at the end of each pass; a play-once clip raises one end
// event and then stays silent, even when stepped past its end.
TEST_F(DriversTest, MecanimPassesRaiseLoopOrEndEvents) {
    std::vector<std::string> events;
    std::vector<int> timesPlayed;
    auto onLoop = [&](Ref<MecanimAnimationData> r) {
        events.push_back("loop " + r->clipName);
        // The event comes before the record counts the pass, hence the + 1: the first loop arrives
        // with timesPlayed at 0 and is noted as 1.
        timesPlayed.push_back(r->timesPlayed + 1);
    };
    auto onEnd = [&](Ref<MecanimAnimationData> r) { events.push_back("end " + r->clipName); };
    // The handlers are named objects because Remove below needs the same ones that were added.
    // They capture this test's locals by reference, so they must be gone before the test returns.
    MecanimControl::AnimationDataEvent::Handler loopHandler(onLoop), endHandler(onEnd);
    MecanimControl::OnAnimationLoop().Add(loopHandler);
    MecanimControl::OnAnimationEnd().Add(endHandler);

    auto driver = Mecanim();
    driver->AddClip(Ramp("walk"), "walk");
    driver->AddClip(Ramp("jab", WrapMode::Once), "jab", 1, WrapMode::Once);
    driver->Play("walk");
    Steps(*driver, 3 * 64);
    EXPECT_EQ(driver->GetCurrentClipPlayCount(), 3);
    EXPECT_EQ(timesPlayed, (std::vector<int>{1, 2, 3}));

    driver->Play("jab");
    // The pass takes 64 steps; the 10 more would show a second end event or a restart.
    Steps(*driver, 64 + 10);
    EXPECT_EQ(events, (std::vector<std::string>{"loop walk", "loop walk", "loop walk", "end jab"}));
    EXPECT_EQ(driver->GetSpeed(), 0) << "a play-once clip freezes";
    EXPECT_FALSE(driver->IsPlaying(driver->GetAnimationData("jab"), 0.0f));

    driver->alwaysPlay = true;
    driver->Play("jab");
    Steps(*driver, 64);
    EXPECT_EQ(driver->currentAnimationData, driver->defaultAnimation) << "with alwaysPlay it returns to the default";
    MecanimControl::OnAnimationLoop().Remove(loopHandler);
    MecanimControl::OnAnimationEnd().Remove(endHandler);
}

// At speed 2 the remaining 0.5 clip seconds take 0.25 s, which is 16 steps. After 15 steps the
// clock stands at 0.5 + 15/32 = 0.96875, so the play count is still 0.
TEST_F(DriversTest, MecanimClockCountsClipSecondsWhateverTheSpeed) {
    auto driver = Mecanim();
    driver->AddClip(Ramp("dash", WrapMode::Once), "dash", 2, WrapMode::Once);
    driver->PlayAnimationInternal(driver->GetAnimationData("dash"), 0, 0.5f, false);
    EXPECT_EQ(driver->GetCurrentClipPosition(), 0.5f);
    EXPECT_EQ(driver->GetCurrentClipTime(), 0.5f);
    Steps(*driver, 15);
    EXPECT_EQ(driver->GetCurrentClipPlayCount(), 0);
    Steps(*driver, 1);
    EXPECT_EQ(driver->GetCurrentClipPlayCount(), 1) << "ends after 16 steps at fps 64";
    EXPECT_EQ(hips->transform().localPosition.x, 1);

    // Puts the clock back into a clip that has already ended.
    driver->RestoreAnimatorData(driver->GetAnimationData("dash"), 0.25f);
    EXPECT_EQ(driver->GetCurrentClipTime(), 0.25f);
}

TEST_F(DriversTest, RegisteringANameTwiceWarnsAndTheLookupFindsTheFirst) {
    platform::CapturedLog log;
    auto driver = Mecanim();
    auto first = Ramp("jab"), second = Ramp("jab2");
    driver->AddClip(first, "jab");
    driver->AddClip(second, "jab");
    EXPECT_TRUE(log.Contains("An animation with the name 'jab' already exists."));
    // The duplicate is kept as a record of its own: "idle" and two named "jab" make three. Only
    // the lookup by name hides the second.
    EXPECT_EQ(driver->animations.size(), 3u);
    EXPECT_TRUE(driver->GetAnimationData("jab")->clip->SharesDataWith(*first));
    EXPECT_NE(driver->GetAnimationData("jab")->clip.asset, first) << "the driver keeps its own copy";
    EXPECT_EQ(driver->GetSpeed("missing"), 0);

    auto legacy = World::CreateGameObject("Doran");
    legacy->AddComponent<LegacyAnimation>();
    auto player = legacy->AddComponent<LegacyControl>();
    player->AddClip(first, "jab");
    player->AddClip(second, "jab");
    // No "idle" is registered here, so the first "jab" is at index 0.
    EXPECT_EQ(player->GetAnimationData("jab"), player->animations[0]);
}

TEST_F(DriversTest, MecanimMirrorReplaysOnlyOnChangeOrWhenForced) {
    auto driver = Mecanim();
    driver->AddClip(Ramp("walk"), "walk");
    int begun = 0;
    MecanimControl::AnimationDataEvent::Handler onBegin([&](Ref<MecanimAnimationData>) { ++begun; });
    MecanimControl::OnAnimationBegin().Add(onBegin);
    driver->Play("walk");
    Steps(*driver, 16);
    // Drops what Play raised, so that the counts below come from SetMirror alone.
    begun = 0;
    driver->SetMirror(false);
    EXPECT_EQ(begun, 0);
    driver->SetMirror(false, 0, true);
    EXPECT_EQ(begun, 1);
    // 16 steps had brought the walk to 0.25; a replay from the start would read 0.
    EXPECT_EQ(driver->GetCurrentClipPosition(), 0.25f) << "replayed at the fraction it had";
    driver->SetMirror(true);
    EXPECT_EQ(begun, 2);
    EXPECT_TRUE(driver->GetMirror());
    EXPECT_EQ(driver->currentState, "State3");
    MecanimControl::OnAnimationBegin().Remove(onBegin);
}

TEST_F(DriversTest, LegacyDriverStepsDeltasAndPause) {
    platform::CapturedLog log;
    auto player = model->AddComponent<LegacyAnimation>();
    // Turns off the player's own update, so that only the driver's DoFixedUpdate moves the clip
    // and the step counts below stay exact.
    player->SetOwnUpdate(false);
    auto driver = model->AddComponent<LegacyControl>();
    // The driver starts without a clip, which it reports in the log; clips can still be added and
    // played afterwards.
    World::StartPass();
    EXPECT_TRUE(log.Contains("No animation found!"));

    driver->overrideAnimatorUpdate = true;
    driver->AddClip(Ramp("walk"), "walk", 1, WrapMode::Loop);
    driver->Play("walk", 0, 0.5f);
    EXPECT_EQ(hips->transform().localPosition.x, 0.5f) << "the pose is sampled at once";
    Steps(*driver, 16);
    EXPECT_EQ(driver->GetCurrentClipPosition(), 0.75f);
    EXPECT_EQ(hips->transform().localPosition.x, 0.75f);

    model->transform().localPosition = {1, 2, 0};
    // The delta is measured from the previous call, and reading it moves that reference point.
    // Code that needs the value twice in a step has to keep it.
    EXPECT_EQ(driver->GetDeltaPosition(), (Vector2{1, 2}));
    EXPECT_EQ(driver->GetDeltaPosition(), (Vector2{0, 0})) << "a second call in the same step";

    driver->overrideAnimatorUpdate = false;
    driver->SetSpeed(2);
    // Pausing zeroes the speed the driver reports but leaves the state's speed at 2, so the clip
    // still counts as playing.
    driver->Pause();
    EXPECT_EQ(driver->GetSpeed(), 0);
    EXPECT_EQ(player->GetState("walk")->speed, 2) << "the player keeps playing at the states' speeds";
    EXPECT_TRUE(driver->IsPlaying("walk"));
}

// Each form of the driver's table, applied in turn; a clip form finds the record by the driver's own copy.
struct Form {
    const char* name;
    std::function<void()> apply;
    std::function<bool()> holds;
};
// Runs the forms in order on the same driver, so a form starts from the state the earlier ones
// left, and moving or removing one can change the later results. An empty `apply` only checks that
// state.
void ExpectForms(const std::vector<Form>& forms) {
    for (const Form& form : forms) {
        form.apply();
        EXPECT_TRUE(form.holds()) << form.name;
    }
}

TEST_F(DriversTest, MecanimFormsByRecordNameAndClip) {
    auto driver = Mecanim();
    driver->AddClip(Ramp("walk"), "walk");
    driver->AddClip(Ramp("jab", WrapMode::Once), "jab", 2, WrapMode::Once);
    const auto walk = driver->GetAnimationData("walk"), jab = driver->GetAnimationData("jab");
    // `stranger` has the same name and content as the walk but is a separate clip, so a lookup by
    // clip must not find it.
    const Ref<AnimationClip> walkClip = walk->clip.asset, jabClip = jab->clip.asset, stranger = Ramp("walk");
    Steps(*driver, 8);
    ExpectForms({
        {"Play(clip)", [&] { driver->Play(walkClip); },
         [&] { return driver->IsPlaying(walk) && !driver->animator->IsInTransition() && !driver->GetMirror(); }},
        {"Play(clip, blending, time, mirror)", [&] { driver->Play(jabClip, 0.1f, 0.5f, true); },
         [&] {
             return driver->IsPlaying(jab) && driver->currentState == "State3" && driver->animator->IsInTransition() &&
                    driver->GetCurrentClipPosition() == 0.5f;
         }},
        {"CrossFade(record, blending, time, mirror)", [&] { driver->CrossFade(walk, 0.2f, 0.25f, false); },
         [&] {
             return driver->IsPlaying(walk) && driver->currentState == "State1" &&
                    driver->animator->transitionSeconds() == 0.2f && driver->GetCurrentClipPosition() == 0.25f;
         }},
        {"IsPlaying(clip), IsPlaying(clip, weight)", [] {},
         [&] {
             // The cross-fade has just begun and no step has run since, so the jab still has full
             // weight: it passes with a weight of 1 although it is no longer the current clip.
             return driver->IsPlaying(walkClip) && !driver->IsPlaying(jabClip) && driver->IsPlaying(jabClip, 1.0f) &&
                    !driver->IsPlaying(stranger) && !driver->IsPlaying(stranger, 0.0f);
         }},
        {"SetSpeed(clip), GetSpeed(record), GetNormalizedSpeed(clip)", [&] { driver->SetSpeed(jabClip, 3); },
         [&] {
             // Normalized speed is relative to the registered one: 3 / 2 = 1.5 for the jab. The
             // walk is current, so GetSpeed() stays 1. A null record or an unknown clip gives 0.
             return driver->GetSpeed(jab) == 3 && driver->GetNormalizedSpeed(jabClip) == 1.5f &&
                    driver->GetSpeed() == 1 && driver->GetSpeed(Ref<MecanimAnimationData>()) == 0 &&
                    driver->GetNormalizedSpeed(stranger) == 0;
         }},
        {"SetNormalizedSpeed(clip) of the current clip", [&] { driver->SetNormalizedSpeed(walkClip, 0.5f); },
         [&] { return driver->GetSpeed(walk) == 0.5f && driver->GetSpeed() == 0.5f; }},
        {"SetWrapMode(name)", [&] { driver->SetWrapMode("walk", WrapMode::PingPong); },
         [&] { return walk->wrapMode == WrapMode::PingPong && walkClip->wrapMode == WrapMode::PingPong; }},
        {"Play(clip) keeps the mirror", [&] { driver->SetMirror(true); driver->Play(jabClip); },
         [&] { return driver->IsPlaying(jab) && driver->currentState == "State3"; }},
    });
}

// The walk is registered at speed 2, so speed 3 reads as 1.5 normalized, and 0.25 normalized sets
// 0.5. That 0.5 is still the current speed in the last form, after the jab alone is set to 4.
TEST_F(DriversTest, LegacyFormsByRecordNameAndClip) {
    auto player = model->AddComponent<LegacyAnimation>();
    player->SetOwnUpdate(false);
    auto driver = model->AddComponent<LegacyControl>();
    driver->overrideAnimatorUpdate = true;
    driver->AddClip(Ramp("walk"), "walk", 2, WrapMode::Loop);
    driver->AddClip(Ramp("jab"), "jab", 1, WrapMode::Once);
    World::StartPass();
    const auto walk = driver->GetAnimationData("walk"), jab = driver->GetAnimationData("jab");
    const Ref<AnimationClip> walkClip = walk->clip.asset, stranger = Ramp("walk");
    driver->Play(walk, 0, 0);
    ExpectForms({
        {"SetSpeed(clip) of the current clip", [&] { driver->SetSpeed(walkClip, 3); },
         [&] { return driver->GetSpeed(walk) == 3 && driver->GetSpeed() == 3 && driver->GetNormalizedSpeed(walkClip) == 1.5f; }},
        {"SetNormalizedSpeed(clip)", [&] { driver->SetNormalizedSpeed(walkClip, 0.25f); },
         [&] { return driver->GetSpeed(walkClip) == 0.5f && driver->GetNormalizedSpeed(walk) == 0.25f; }},
        {"a record, name or clip not registered", [] {},
         [&] {
             return driver->GetSpeed(Ref<LegacyAnimationData>()) == 0 && driver->GetSpeed(stranger) == 0 &&
                    driver->GetNormalizedSpeed(stranger) == 0 && driver->GetSpeed("missing") == 0;
         }},
        {"another clip's speed leaves the current one", [&] { driver->SetSpeed(jab->clip.asset, 4); },
         [&] { return driver->GetSpeed(jab) == 4 && driver->GetSpeed() == 0.5f; }},
    });
}

// A play-once clip that ends stays current and holds its last frame; the player no longer plays it.
TEST_F(DriversTest, LegacyPlayOnceClipHoldsItsLastFrame) {
    auto player = model->AddComponent<LegacyAnimation>();
    player->SetOwnUpdate(false);
    player->wrapMode = WrapMode::Once;
    auto driver = model->AddComponent<LegacyControl>();
    driver->overrideAnimatorUpdate = true;
    driver->AddClip(Ramp("fall", WrapMode::Once), "fall");
    World::StartPass();
    driver->Play("fall", 0, 0);
    // The clip ends after 64 steps; the 16 beyond it show that the pose stays at x 1 and does not
    // return to 0.
    Steps(*driver, 80);
    EXPECT_EQ(hips->transform().localPosition.x, 1);
    EXPECT_FALSE(driver->IsPlaying("fall"));
    EXPECT_EQ(driver->GetCurrentClipName(), "fall");
}

}  // namespace
}  // namespace vorn
