/*
 * Plays small hand-written clips on a model with three bones and compares the resulting bone
 * positions and root movement with values worked out by hand. Clips are built as JSON text and go
 * through AnimationClip::Parse, then into the states of an Animator or into a LegacyAnimation.
 * Time moves when a test calls Update or Step, and the pose is read from the bones' transforms.
 * The fixture resets the shared World and Time around each test; the parse test at the end needs
 * neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationWindow.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn::platform {
namespace {

// A clip of the bone "Hips" (and, when given, "LeftHand" and "RightHand") with one sample per second.
std::string ClipJson(int wrap, const std::string& samples, const std::string& bones = R"(["Hips"])", float length = 1) {
    // The samples and bones are pasted in as raw JSON, so callers can also build malformed clips.
    // Each sample needs one position per listed bone, or parsing refuses the clip.
    return R"({"name": "c", "length": )" + std::to_string(length) + R"(, "wrap": )" + std::to_string(wrap) +
           R"(, "rate": 1, "bones": )" + bones + R"(, "samples": )" + samples + "}";
}

// Hips moving from x 0 to x 1 over the one second, the root from 0 to 2.
std::string Ramp(int wrap) {
    // Between the two samples the values are interpolated, so at t seconds the hips are at x = t
    // and the root at 2t: 0.25 and 0.5 after a quarter of a second.
    return ClipJson(wrap, R"([{"root": [0, 0, 0], "bones": [[0, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]},
                              {"root": [2, 0, 0], "bones": [[1, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]}])");
}

// Hips held at x.
std::string Still(float x) {
    // Both samples are the same, so the pose does not depend on the time and a fade between two
    // such clips shows nothing but the weights.
    const std::string at = "[" + std::to_string(x) + ", 0, 0]";
    return ClipJson(2, R"([{"root": [0, 0, 0], "bones": [)" + at + R"(], "bounds": [[0, 0, 0], [1, 1, 1]]},
                           {"root": [0, 0, 0], "bones": [)" +
                           at + R"(], "bounds": [[0, 0, 0], [1, 1, 1]]}])");
}

Ref<AnimationClip> Clip(const std::string& json) {
    LoadReport report;
    // The path serves as the name under which parse issues are reported.
    auto clip = AnimationClip::Parse(Json::parse(json), "clips/c.clip.json", report);
    EXPECT_FALSE(report.HasErrors());
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    // Some tests call this again for each of their cases, so it starts by clearing the world and
    // rebuilds the model from nothing.
    void SetUp() override {
        World::Reset();
        Time::Reset();
        // 1/64 is a power of two, so sums of steps have no rounding error and the tests can
        // compare with EXPECT_EQ.
        Time::SetFixedDeltaTime(1.0f / 64);
        model = World::CreateGameObject("Model");
        hips = World::CreateGameObject("Hips", model);
        // The clips here that move the hips put them at y 0, so a y of 9 reveals that the bind
        // pose is in use.
        hips->transform().localPosition = {0, 9, 0};  // the bind pose
        left = World::CreateGameObject("LeftHand", hips);
        right = World::CreateGameObject("RightHand", hips);
    }
    void TearDown() override {
        World::Reset();
        Time::Reset();
    }

    // An animator on the model whose states play these clips.
    Handle<Animator> MakeAnimator(std::vector<std::pair<std::string, Ref<AnimationClip>>> slots) {
        auto animator = model->AddComponent<Animator>();
        // The override controller takes its states from the loaded base and lets each slot, named
        // after a state, be given a clip.
        auto controller = std::make_shared<AnimatorOverrideController>(AnimatorController::Load("MC_Controller"));
        for (auto& [slot, clip] : slots) controller->Set(slot, clip);
        animator->SetController(controller);
        // The animator must not advance by itself, or the step counts in the tests would no longer
        // equal the elapsed time.
        animator->SetOwnUpdate(false);
        return animator;
    }

    void Steps(Animator& animator, int count) {
        for (int i = 0; i < count; ++i) animator.Update(Time::fixedDeltaTime());
    }

    Handle<GameObject> model, hips, left, right;
};

TEST_F(AnimationTest, AnimatorSamplesTheBakeByWrapModeExactlyAtFixedSteps) {
    struct Case {
        WrapMode wrap;
        int steps;
        float x;
    };
    // 1/64 s steps add up exactly; ping-pong comes back from the end.
    const Case cases[] = {
        {WrapMode::Once, 16, 0.25f},     {WrapMode::Loop, 80, 0.25f}, {WrapMode::PingPong, 80, 0.75f},
        {WrapMode::ClampForever, 96, 1}, {WrapMode::Once, 64, 1},
    };
    // 80 steps are 1.25 s: looping gives 0.25, and ping-pong has turned at 1 and come back to
    // 0.75. 96 steps are 1.5 s, where the clamped clip holds its last sample. A clip played once
    // still shows its end, x 1, at exactly 64 steps.
    for (const Case& c : cases) {
        // The fixture has already been set up once; repeating it here gives each case an untouched
        // model.
        SetUp();
        auto animator = MakeAnimator({{"State1", Clip(Ramp(static_cast<int>(c.wrap)))}});
        animator->Play("State1");
        Steps(*animator, c.steps);
        EXPECT_EQ(hips->transform().localPosition.x, c.x) << static_cast<int>(c.wrap) << " after " << c.steps;
        TearDown();
    }
}

TEST_F(AnimationTest, ReversedStatesRunBackAndTheRootDeltaIsPerUpdate) {
    auto ramp = Clip(Ramp(1));
    auto animator = MakeAnimator({{"State1", ramp}, {"State2", ramp}});
    animator->Play("State1");
    Steps(*animator, 16);
    // The root covers 2 units per second, so one step moves it 2/64. A total over the 16 steps
    // would be 0.5.
    EXPECT_EQ(animator->deltaPosition().x, 2.0f / 64);
    animator->Update(0);
    EXPECT_EQ(animator->deltaPosition(), Vector3::zero) << "dt 0 moves nothing";
    EXPECT_EQ(hips->transform().localPosition.x, 0.25f) << "and keeps the pose";

    animator->Play("State2");
    Steps(*animator, 16);
    // State2 plays the same clip backwards: it starts at x 1 and has come down by 0.25 after 16
    // steps.
    EXPECT_EQ(hips->transform().localPosition.x, 0.75f);
    EXPECT_LT(animator->deltaPosition().x, 0);

    animator->applyRootMotion = true;
    const float before = model->transform().position().x;
    // A quarter of a second at 2 units per second is 0.5, taken backwards because State2 is still
    // playing. Root motion is switched on just before, so the earlier updates left the model in
    // place.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(model->transform().position().x, before - 0.5f);
}

TEST_F(AnimationTest, CrossFadeMixesBothPosesByElapsedTime) {
    auto animator = MakeAnimator({{"Default", Clip(Still(0))}, {"State1", Clip(Still(1))}});
    animator->Play("Default");
    animator->CrossFade("State1", 0.25f);
    // An update of zero seconds starts the fade without advancing it, so the first clip still has
    // its full weight.
    animator->Update(0);
    auto infos = animator->GetCurrentAnimatorClipInfo();
    EXPECT_EQ(infos[0].weight, 1);
    EXPECT_EQ(animator->transitionSeconds(), 0.25f);
    // 8 steps are 0.125 s, half of the 0.25 s fade, so the pose is 0.5 * 0 + 0.5 * 1. After 8
    // more, State1 is the current state and the transition is over.
    Steps(*animator, 8);
    EXPECT_EQ(hips->transform().localPosition.x, 0.5f) << "the midpoint at 0.125 s";
    Steps(*animator, 8);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("State1"));
    EXPECT_EQ(hips->transform().localPosition.x, 1);

    // The legacy player fades the same way.
    World::Destroy(animator);
    // Destruction takes effect here. The animator has to be gone before the legacy player starts
    // to write to the same bones.
    World::EndOfFrame();
    auto player = model->AddComponent<LegacyAnimation>();
    player->AddClip(Clip(Still(0)), "a");
    player->AddClip(Clip(Still(1)), "b");
    player->Play("a");
    player->CrossFade("b", 0.25f);
    for (int i = 0; i < 8; ++i) player->Step(1.0f / 64);
    EXPECT_EQ(hips->transform().localPosition.x, 0.5f);
    for (int i = 0; i < 8; ++i) player->Step(1.0f / 64);
    EXPECT_FALSE(player->IsPlaying("a"));
    EXPECT_TRUE(player->IsPlaying("b"));
}

// A model faces its local +z: a mirrored state reflects its lateral axis, local x, and plays each left bone's curve
// on the right bone of the pair.
TEST_F(AnimationTest, MirroredStatesReflectTheLateralAxisAndSwapLeftAndRight) {
    // The hands' x values are already mirror images, so it is the differing z, 2 and 3, that
    // proves the swap. The root does not start at the origin, which shows that its delta is a
    // difference and not a position.
    auto hands =
        Clip(ClipJson(2, R"([{"root": [0, 0, 1], "bones": [[1, 0, 2], [-1, 0, 3]], "bounds": [[0, 0, 0], [1, 1, 1]]},
                                       {"root": [2, 0, 3], "bones": [[1, 0, 2], [-1, 0, 3]], "bounds": [[0, 0, 0], [1, 1, 1]]}])",
                      R"(["LeftHand", "RightHand"])"));
    auto animator = MakeAnimator({{"State1", hands}, {"State3", hands}, {"Default", hands}});
    animator->Play("State1");
    animator->Update(0);
    EXPECT_EQ(left->transform().localPosition, (Vector3{1, 0, 2}));
    animator->Play("State3");
    // The left hand takes the right one's (-1, 0, 3) with x negated, giving (1, 0, 3). The root
    // moves (1, 0, 1) in half a second, reflected to (-1, 0, 1).
    animator->Update(0.5f);
    EXPECT_EQ(left->transform().localPosition, (Vector3{1, 0, 3}));
    EXPECT_EQ(right->transform().localPosition, (Vector3{-1, 0, 2}));
    EXPECT_EQ(animator->deltaPosition(), (Vector3{-1, 0, 1}));
    EXPECT_EQ(hips->transform().localPosition, (Vector3{0, 9, 0}))
        << "a bone the clip does not move keeps its bind pose";

    animator->SetBool("Mirror", true);  // "Default" follows the parameter
    animator->Play("Default");
    animator->Update(0);
    // The result equals that of State3, so the parameter mirrors in the same way as a state that
    // is mirrored by itself.
    EXPECT_EQ(left->transform().localPosition, (Vector3{1, 0, 3}));
}

// The root delta is in world axes: the clip's displacement turned by the model, so that root motion carries a model
// turned to face -x towards -x, mirrored or not.
// A fighter's driver fills a state's slot when a clip first plays in it (reversed, mirrored), mid-fight.
TEST_F(AnimationTest, FillingEveryStateOfTheOverrideControllerAllocatesNothing) {
    auto base = AnimatorController::Load("MC_Controller");
    AnimatorOverrideController controller(base);
    auto clip = Clip(Ramp(2));
    // Opened after the controller and the clip exist, so that just the Set calls are counted, and
    // closed before the checks, which may allocate.
    vorn::testing::AllocationWindow window;
    for (const auto& state : base->states) controller.Set(state.name, clip);
    window.Close();
    EXPECT_EQ(window.Count(), 0);
    // Without this, a Set that did nothing would pass the count as well.
    for (const auto& state : base->states) EXPECT_EQ(controller.Get(state.name), clip) << state.name;
}

TEST_F(AnimationTest, TheRootDeltaIsTurnedByTheModelIntoWorldAxes) {
    struct Case {
        float yaw;
        const char* state;
        Vector3 delta;
    };
    // A quarter of a second of a root going 4 forward (local +z) and 2 to the right (local +x) per second.
    const Case cases[] = {
        {0, "State1", {0.5f, 0, 1}},    {0, "State3", {-0.5f, 0, 1}},  {90, "State1", {1, 0, -0.5f}},
        {90, "State3", {1, 0, 0.5f}},   {-90, "State1", {-1, 0, 0.5f}}, {-90, "State3", {-1, 0, -0.5f}},
    };
    // The root moves (0.5, 0, 1) in the model's axes. A yaw of 90 turns +z to world +x and +x to
    // world -z, which gives (1, 0, -0.5). Mirroring negates the lateral part before the turn,
    // hence (1, 0, 0.5) for State3.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.yaw << " " << c.state);
        SetUp();
        model->transform().localRotation = Quaternion::Euler(0, c.yaw, 0);
        auto run = Clip(ClipJson(1, R"([{"root": [0, 0, 0], "bones": [[0, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]},
                                        {"root": [2, 0, 4], "bones": [[0, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]}])"));
        auto animator = MakeAnimator({{c.state, run}});
        animator->applyRootMotion = true;
        animator->Play(c.state);
        animator->Update(0.25f);
        EXPECT_EQ(animator->deltaPosition(), c.delta);
        // The model starts at the origin, so its position after one update equals the delta.
        EXPECT_EQ(model->transform().position(), c.delta) << "root motion moves the model by the same";
        TearDown();
    }
}

TEST_F(AnimationTest, WithoutABakeTheBonesTakeTheBindPose) {
    // An empty sample list is valid and parses without an error. When such a clip plays, the hips
    // must not keep the x of 5 left by the clip before it.
    auto empty = Clip(ClipJson(2, "[]"));
    auto animator = MakeAnimator({{"State1", Clip(Still(5))}, {"State2", empty}});
    animator->Play("State1");
    animator->Update(0);
    EXPECT_EQ(hips->transform().localPosition.x, 5);
    animator->Play("State2");
    animator->Update(0.1f);
    EXPECT_EQ(hips->transform().localPosition, (Vector3{0, 9, 0}));
}

TEST_F(AnimationTest, LegacyPlayerPlaysOneStatePerLayerAndStops) {
    auto player = model->AddComponent<LegacyAnimation>();
    player->SetOwnUpdate(false);
    // Must come before AddClip, because a state copies the player's mode when it is added. The
    // clips themselves ask to play once.
    player->wrapMode = WrapMode::Loop;
    auto* a = player->AddClip(Clip(Ramp(1)), "a");
    auto* b = player->AddClip(Clip(Ramp(1)), "b");
    EXPECT_EQ(a->wrapMode, WrapMode::Loop) << "states take the player's mode";
    EXPECT_FALSE(player->Play("missing"));
    player->Play("a");
    player->Step(1.25f);
    EXPECT_EQ(hips->transform().localPosition.x, 0.25f) << "the state's own mode wraps it";
    // The normalised time is not wrapped: 1.25 s of a 1 s clip stays 1.25, although the pose is
    // taken at 0.25.
    EXPECT_EQ(a->normalizedTime(), 1.25f);
    player->Play("b");
    EXPECT_FALSE(player->IsPlaying("a"));
    EXPECT_TRUE(player->IsPlaying("b"));
    // Setting the time alone leaves the bones as they are; Sample writes the pose at that time
    // without advancing it.
    b->SetNormalizedTime(0.5f);
    player->Sample();
    EXPECT_EQ(hips->transform().localPosition.x, 0.5f);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // Stopping also rewinds the state, so b is back at the start of its clip.
    EXPECT_EQ(b->time, 0);
}

TEST(AnimationClipParse, MalformedBakesAreRefusedNamingTheField) {
    struct Case {
        std::string json;
        std::string field;
    };
    // In order: no name, an unknown wrap number, a rate of zero, no position for the one listed
    // bone, a root of two numbers, and bounds that are not two points. Faults inside a sample are
    // reported with the sample's index.
    const Case cases[] = {
        {R"({"length": 1, "wrap": 2, "rate": 1, "bones": [], "samples": []})", "name"},
        {R"({"name": "c", "length": 1, "wrap": 3, "rate": 1, "bones": [], "samples": []})", "wrap"},
        {R"({"name": "c", "length": 1, "wrap": 2, "rate": 0, "bones": [], "samples": []})", "rate"},
        {ClipJson(2, R"([{"root": [0, 0, 0], "bones": [], "bounds": [[0, 0, 0], [1, 1, 1]]}])"), "samples[0].bones"},
        {ClipJson(2, R"([{"root": [0, 0], "bones": [[0, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]}])"),
         "samples[0].root"},
        {ClipJson(2, R"([{"root": [0, 0, 0], "bones": [[0, 0, 0]], "bounds": [0, 0]}])"), "samples[0].bounds"},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        LoadReport report;
        EXPECT_EQ(AnimationClip::Parse(Json::parse(c.json), "clips/bad.clip.json", report), nullptr) << c.field;
        // Asserted because the lines below read the first issue. Exactly one is expected, so a
        // fault must not set off follow-up reports.
        ASSERT_EQ(report.Issues().size(), 1u) << c.field;
        EXPECT_EQ(report.Issues()[0].field, c.field);
        EXPECT_EQ(report.Issues()[0].file, "clips/bad.clip.json");
    }
}

}  // namespace
}  // namespace vorn::platform
