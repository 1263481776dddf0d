// Input to moves in the shipped match: held times and directions, button events, jumps, the move buffer in its
// three kinds, plinking, casting and ending moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FighterFixture.h"
#include "fighter/CameraScript.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using testing::FighterFixture;
using B = ButtonPress;

// Feeds device input to a running match and checks which moves, stances and timers the controllers
// make of it. Start() launches the match held by the fixture and fetches the two fighters. Tests
// then set buttons or axes, let the input travel with Settle() and read the result after the next
// step. Many tests plant state straight on a fighter or on its running move to reach one rule
// alone. Fresh() replaces the whole match, so Start() or an equivalent launch has to follow before
// the fighter pointers are used again.
class ControlsInputTest : public ::testing::Test {
protected:
    // Launches without intros (unless asked) and runs the first step.
    void Start(bool intros = false) {
        // Taken out before the launch below, so that neither fighter has an intro to cast in its
        // first step.
        if (!intros) {
            for (const auto& character : {F().kira, F().doran}) {
                for (const auto& set : character->moves) set->cinematicIntro = nullptr;
            }
        }
        F().LaunchAndStep();
        // These are plain pointers into the current match. They are fetched after the launch and
        // go stale when Fresh() destroys that match.
        p1 = F().p1().Get();
        p2 = F().p2().Get();
        p1->MoveSet()->moves.clear();  // only the moves a test adds
        // Movements stay locked until the fight starts, after the round is announced.
        if (!intros) {
            // The loop stops as soon as the lock is lifted. The limit of 600 steps turns a match
            // that stays locked into failed expectations instead of an endless loop.
            for (int i = 0; i < 600 && F().config()->lockMovements; ++i) F().Steps(1);
        }
    }

    // A plain move on Button1 (Button2 with `button`), added to player 1's move set.
    Ref<MoveInfo> AddMove(const std::string& name, std::vector<B> execution, int totalFrames = 30) {
        auto move = New<MoveInfo>();
        move->name = name;
        move->moveName = name;
        move->buttonExecution = std::move(execution);
        move->totalFrames = totalFrames;
        // Needs p1, so Start() comes first. The same Ref is returned, so a test can go on editing
        // the listed move, as the one that gives "Next" a crouch condition does.
        p1->MoveSet()->moves.push_back(move);
        return move;
    }

    // An input set now reaches the fighters in the third step: the human source and then the player's controller
    // latch it at the end of a step each. After Settle() the next step reads it.
    void Settle() { F().Steps(2); }
    // One call holds for as many steps as the test runs, until Let() or another call changes the
    // button.
    void Hold(B button) { F().Button(1, button, true); }
    void Let(B button) { F().Button(1, button, false); }
    void Horizontal(float value) { F().Axis(1, InputReferenceType::HorizontalAxis, value); }
    void Vertical(float value) { F().Axis(1, InputReferenceType::VerticalAxis, value); }

    // A running move is a copy of the one that was cast, so tests compare names and not Refs.
    // "none" spares them a null check.
    std::string Current() { return p1->currentMove ? p1->currentMove->moveName : "none"; }

    FighterFixture& F() { return *fixture_; }
    // A fresh match for the next case of a table.
    void Fresh() {
        // Reset first, so the old match is gone before the new one is built. The assignment alone
        // would construct the second match while the first still existed.
        fixture_.reset();
        fixture_ = std::make_unique<FighterFixture>();
    }
    std::unique_ptr<FighterFixture> fixture_ = std::make_unique<FighterFixture>();
    ControlsScript* p1 = nullptr;
    ControlsScript* p2 = nullptr;
};

TEST_F(ControlsInputTest, AHeldButtonRaisesItsEventsInItsFirstTwoSteps) {
    Start();
    // Button events are kept as step numbers and input events as list sizes. During Settle()
    // `step` is still 0, so a Button1 event raised too early would show up as a 0 in `buttons`.
    std::vector<int> buttons;
    std::vector<size_t> inputs;
    int step = 0;
    Vorn::ButtonHandler onButton = [&](ButtonPress button, Ref<CharacterInfo> character) {
        if (button == B::Button1 && character == p1->myInfo) buttons.push_back(step);
    };
    Vorn::InputHandler onInput = [&](const std::vector<Ref<InputReferences>>& references, int player) {
        if (player == 1) inputs.push_back(references.size());
    };
    Vorn::OnButton().Add(onButton);
    Vorn::OnInput().Add(onInput);
    Hold(B::Button1);
    Settle();
    // Drops the lists gathered while the press was still on its way, so index 0 is the step that
    // first reads it.
    inputs.clear();
    for (step = 1; step <= 5; ++step) F().Steps(1);
    // The handlers refer to locals of this test, so they must be off the events before it returns.
    Vorn::OnButton().Remove(onButton);
    Vorn::OnInput().Remove(onInput);

    EXPECT_EQ(buttons, (std::vector<int>{1, 2}));
    // The input event comes in every step: with one reference in steps 1 and 2, then with an empty
    // list while the button is still held.
    EXPECT_EQ(inputs, (std::vector<size_t>{1, 1, 0, 0, 0}));
}

TEST_F(ControlsInputTest, PlayerTwosIntroWaitsForPlayerOnesAndNeitherReplays) {
    auto makeIntro = [](const Ref<CharacterInfo>& character) {
        auto intro = New<MoveInfo>();
        intro->name = "Intro";
        intro->moveName = "Intro";
        intro->totalFrames = 10;
        for (const auto& set : character->moves) set->cinematicIntro = intro;
    };
    makeIntro(F().kira);
    makeIntro(F().doran);
    // The first step runs inside Start(), before the handler below is added. Player 1's cast is
    // therefore not recorded, and the list is expected to hold player 2's alone.
    Start(true);
    std::vector<std::pair<int, std::string>> moves;
    int step = 0;
    Vorn::MoveHandler onMove = [&](Ref<MoveInfo> move, Ref<CharacterInfo> character) {
        // The event also comes with a null move when a move ends, hence the test before the name
        // is read.
        if (move && move->moveName == "Intro") moves.emplace_back(step, character == p1->myInfo ? "P1" : "P2");
    };
    Vorn::OnMove().Add(onMove);
    // Two intros of 10 frames one after the other fit well into 40 steps, and the rest leaves room
    // for a wrong replay to show.
    for (step = 1; step <= 40; ++step) {
        F().Steps(1);
        if (p2->currentMove) {
            EXPECT_TRUE(p1->introPlayed()) << "step " << step;
        }
    }
    Vorn::OnMove().Remove(onMove);
    EXPECT_TRUE(p1->introPlayed());
    EXPECT_TRUE(p2->introPlayed());
    ASSERT_EQ(moves.size(), 1u) << "P1 cast its intro in the first step";
    EXPECT_EQ(moves[0].second, "P2");
}

TEST_F(ControlsInputTest, TheHorizontalAxisIsADirectionRelativeToTheFighter) {
    Start();
    auto horizontal = F().Reference(1, InputReferenceType::HorizontalAxis);
    ASSERT_TRUE(horizontal);
    struct Case {
        int mirror;
        float axis;
        B direction;
    };
    // The direction is Forward when axis times -mirror is positive. With mirror -1 and axis 1 that
    // is 1, so Forward; with mirror 1 and axis 1 it is -1, so Back.
    for (const Case c : {Case{1, 1, B::Back}, Case{1, -1, B::Forward}, Case{-1, 1, B::Forward}, Case{-1, -1, B::Back}}) {
        const B opposite = c.direction == B::Back ? B::Forward : B::Back;
        // Three neutral steps are what a change of input needs to be read, so the direction of the
        // previous case is let go before the next one starts.
        Horizontal(0);
        F().Steps(3);
        Horizontal(c.axis);
        Settle();
        // The read uses this side; the step's facing then turns the fighter back to its opponent.
        p1->mirror = c.mirror;
        // A planted hold time on the other direction. The read has to set it to 0, or both
        // directions would count as held.
        p1->inputHeldDown[opposite] = 0.5f;
        F().Steps(1);
        EXPECT_EQ(horizontal->engineRelatedButton, c.direction) << c.mirror << " " << c.axis;
        EXPECT_EQ(p1->inputHeldDown[opposite], 0) << "the opposite is let go";
        EXPECT_GT(p1->inputHeldDown[c.direction], 0);
    }
}

TEST_F(ControlsInputTest, WalkingTowardTheOpponentMovesForward) {
    Start();
    ASSERT_EQ(p1->mirror, -1);
    const float x = p1->transform().position().x;
    Horizontal(1);
    F().Steps(10);
    EXPECT_GT(p1->transform().position().x, x) << "player 1 faces +x: axis +1 is Forward, Move(1, 1)";
    EXPECT_EQ(p1->currentState, PossibleStates::Stand);
}

class JumpTimeline : public ControlsInputTest, public ::testing::WithParamInterface<int> {};

TEST_P(JumpTimeline, TheJumpComesAfterTheJumpDelay) {
    const int delay = GetParam();
    // Set on the character before Start() launches the match from it.
    F().kira->physics->jumpDelay = delay;
    Start();
    Vertical(1);
    Settle();
    F().Steps(1);  // step S
    // With no delay the jump has already taken the fighter off the ground in that step.
    EXPECT_TRUE(p1->Physics()->isTakingOff || (delay == 0 && p1->Physics()->IsJumping()));
    MoveSetScript& moveSet = *p1->MoveSet();
    const Ref<BasicMoveInfo>& takeOff = moveSet.basicMoves->takeOff;
    // With autoSpeed the take-off clip is fitted to the delay: for 3 frames the speed is the clip
    // length divided by 0.05 seconds. A delay of 0 is left out because the division has no finite
    // result.
    if (delay > 0 && takeOff->autoSpeed && moveSet.AnimationExists(takeOff->name)) {
        EXPECT_FLOAT_EQ(moveSet.GetAnimationSpeed(takeOff->name),
                        moveSet.GetAnimationLength(takeOff->name) / (delay / 60.0f));
    }
    // The jump runs in the delayed actions of step S + delay - 1 (S itself for 0).
    for (int i = 1; i < delay; ++i) {
        // For a delay of 3 this checks after S and S+1 and ends on S+2, where the jump must have
        // begun. For 0 the loop does not run.
        EXPECT_FALSE(p1->Physics()->IsJumping()) << "after step S+" << (i - 1);
        F().Steps(1);
    }
    EXPECT_TRUE(p1->Physics()->IsJumping()) << "after the delay";
    Vertical(0);
    // A zero delay fits the take-off clip to no time at all: it ends at once, and the model stays whole.
    for (int i = 0; i < 40; ++i) {
        F().Steps(1);
        for (const auto& box : p1->myHitBoxesScript->hitBoxes) {
            if (!box) continue;
            const Vector3 bone = p1->myHitBoxesScript->GetPosition(box->bodyPart);
            ASSERT_TRUE(std::isfinite(bone.x) && std::isfinite(bone.y) && std::isfinite(bone.z)) << "step " << i;
        }
    }
    EXPECT_FALSE(moveSet.IsAnimationPlaying(takeOff->name));
    const Vector3 position = p1->transform().position();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y));
}

INSTANTIATE_TEST_SUITE_P(Delays, JumpTimeline, ::testing::Values(3, 0));

TEST_F(ControlsInputTest, CastingAMoveOutsideTheMoveSetWarnsAndStillCasts) {
    Start();
    auto stranger = New<MoveInfo>();
    // The two names differ, so the log line below shows that the warning quotes `name` and not
    // `moveName`.
    stranger->name = "stranger-asset";
    stranger->moveName = "Stranger";
    platform::CapturedLog log;
    p1->CastMove(stranger, true, false, true);
    EXPECT_EQ(log.Count("Move 'stranger-asset' could not be found under this character's move set."), 1u);
    ASSERT_TRUE(p1->currentMove);
    EXPECT_NE(p1->currentMove, stranger) << "a copy";
    EXPECT_EQ(p1->currentMove->name, "stranger-asset");
    // Casting null leaves the running move in place.
    p1->CastMove(nullptr, true, false, true);
    EXPECT_EQ(Current(), "Stranger");
}

// A running move with a frame link to "Next" from `begins` to `ends`.
Ref<MoveInfo> Running(int begins, int ends, const Ref<MoveInfo>& next) {
    auto move = New<MoveInfo>();
    move->name = "Running";
    move->moveName = "Running";
    // Longer than any test here steps it, so "Running" as the current move means that no link was
    // taken and not that the move is about to end.
    move->totalFrames = 60;
    auto link = New<FrameLink>();
    link->activeFramesBegins = begins;
    link->activeFramesEnds = ends;
    link->linkableMoves = {next};
    move->frameLinks = {link};
    return move;
}

TEST_F(ControlsInputTest, ABufferedPressStartsWhenTheMoveTurnsCancelableInTime) {
    struct Case {
        ExecutionBufferType type;
        int linkBegins;  // the link opens this many frames after the move's frame 3 steps before the press is read
        bool starts;
    };
    const Case cases[] = {
        {ExecutionBufferType::OnlyMoveLinks, 5, true},
        {ExecutionBufferType::AnyMove, 5, true},
        {ExecutionBufferType::AnyMove, 15, false},
    };
    // The press is read three steps after `frame` is taken. A link at +5 then opens 2 frames
    // later, inside the buffer of 10; a link at +15 opens 12 frames later, when the stored press
    // has run out.
    for (const Case& c : cases) {
        Start();
        F().config()->executionBufferType = c.type;
        F().config()->executionBufferTime = 10;
        Ref<MoveInfo> next = AddMove("Next", {B::Button1});
        p1->CastMove(Running(0, 0, next), true);
        F().Steps(2);
        const int frame = p1->currentMove->currentFrame;
        // Changed on the running copy, because the cast has already copied the move and later
        // edits to the original would not reach it.
        p1->currentMove->frameLinks[0]->activeFramesBegins = frame + c.linkBegins;
        p1->currentMove->frameLinks[0]->activeFramesEnds = frame + c.linkBegins + 30;
        p1->currentMove->frameLinks[0]->allowBuffer = true;
        Hold(B::Button1);
        Settle();
        F().Steps(1);
        ASSERT_TRUE(p1->storedMove || Current() == "Next") << "the press was found";
        // Let go before the window opens, so a start has to come from the stored press.
        Let(B::Button1);
        // For the late link these 18 steps end near frame + 21, inside its window of +15 to +45.
        // "Running" there means that the press expired, not that the link was still shut.
        F().Steps(c.linkBegins + 3);
        EXPECT_EQ(Current(), c.starts ? "Next" : "Running") << static_cast<int>(c.type) << " " << c.linkBegins;
        Fresh();
    }
}

TEST_F(ControlsInputTest, OnlyMoveLinksStartsThroughAnOpenLinkAndItsConditionFlag) {
    Start();
    F().config()->executionBufferType = ExecutionBufferType::OnlyMoveLinks;
    Ref<MoveInfo> next = AddMove("Next", {B::Button1});
    // The stored move's own conditions fail: only a link that ignores them lets it start.
    auto crouchOnly = New<PossibleMoveStates>();
    crouchOnly->possibleState = PossibleStates::Crouch;
    next->selfConditions->possibleMoveStates = {crouchOnly};

    p1->CastMove(Running(0, 60, next), true);
    F().Steps(2);
    Ref<FrameLink> link = p1->currentMove->frameLinks[0];
    ASSERT_TRUE(link->cancelable);
    // The stored move is planted by hand, so the test depends on the link and the conditions and
    // not on the timing of a press.
    p1->storedMove = InstantiateMove(next);
    p1->storedMoveTime = 1;
    F().Steps(1);
    EXPECT_EQ(Current(), "Running") << "the stance test fails";

    link->ignorePlayerConditions = true;
    F().Steps(1);
    EXPECT_EQ(Current(), "Next");
    // One less than the wanted frame, because the next step advances the counter before it runs
    // the move: an override of 5 shows frame 6 after one step.
    EXPECT_EQ(p1->currentMove->overrideStartupFrame, link->nextMoveStartupFrame - 1);
}

TEST_F(ControlsInputTest, CrouchingGuardingAndParryingFromTheStick) {
    struct Case {
        const char* name;
        BlockType block;
        ParryType parry;
        float horizontal, vertical;  // player 1 faces +x: +1 is forward
        bool crouch, potentialBlock, parries;
    };
    // "tapping back parries" expects both flags, since with HoldBack and TapBack the same
    // direction readies the guard and opens the parry window.
    const Case cases[] = {
        {"down crouches", BlockType::HoldBack, ParryType::TapForward, 0, -1, true, false, false},
        {"back readies the guard", BlockType::HoldBack, ParryType::TapForward, -1, 0, false, true, false},
        {"back without hold-back", BlockType::HoldButton1, ParryType::TapForward, -1, 0, false, false, false},
        {"tapping forward parries", BlockType::HoldBack, ParryType::TapForward, 1, 0, false, false, true},
        {"tapping back parries", BlockType::HoldBack, ParryType::TapBack, -1, 0, false, true, true},
        {"forward with a back parry", BlockType::HoldBack, ParryType::TapBack, 1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        Fresh();
        Start();
        // Set after the launch, which works because the options are read from the config while the
        // match runs.
        F().config()->blockOptions->blockType = c.block;
        F().config()->blockOptions->parryType = c.parry;
        F().config()->blockOptions->parryTiming = 0.5f;
        p1->potentialBlock = false;
        Horizontal(c.horizontal);
        Vertical(c.vertical);
        Settle();
        F().Steps(1);
        EXPECT_EQ(p1->currentState == PossibleStates::Crouch, c.crouch) << c.name;
        if (c.crouch) {
            EXPECT_TRUE(p1->MoveSet()->IsBasicMovePlaying(p1->MoveSet()->basicMoves->crouching)) << c.name;
        }
        EXPECT_EQ(p1->potentialBlock, c.potentialBlock) << c.name;
        // The parry window opens on the first step held only, and counts down from there.
        EXPECT_NEAR(p1->potentialParry, c.parries ? 0.5f - 1.0f / 60 : 0.0f, 1e-4f) << c.name;
        // Holding on does not reopen the window: after one step 0.5 - 1/60 is left, and after five
        // more 0.5 - 6/60 = 0.4.
        F().Steps(5);
        EXPECT_NEAR(p1->potentialParry, c.parries ? 0.5f - 6.0f / 60 : 0.0f, 1e-4f) << c.name;
        Horizontal(0);
        Vertical(0);
        Settle();
        F().Steps(1);
        EXPECT_EQ(p1->currentState, PossibleStates::Stand) << c.name;
        if (c.block == BlockType::HoldBack) {
            EXPECT_FALSE(p1->potentialBlock) << c.name << ": letting go of back drops the guard";
        }
    }
}

TEST_F(ControlsInputTest, AHeldBlockButtonRaisesTheGuardAndItsReleaseDropsIt) {
    Start();
    F().config()->blockOptions->blockType = BlockType::HoldButton3;
    Hold(B::Button3);
    Settle();
    F().Steps(1);
    EXPECT_TRUE(p1->potentialBlock);
    // The button raises the guard itself with no attack near. Holding back gives potentialBlock
    // alone until an attack's block area reaches the fighter.
    EXPECT_TRUE(p1->isBlocking);
    Let(B::Button3);
    Settle();
    F().Steps(1);
    EXPECT_FALSE(p1->potentialBlock);
    EXPECT_FALSE(p1->isBlocking);
}

TEST_F(ControlsInputTest, ACounterCancelableLinkLetsAStoredMoveInOnlyWhenTheMoveIsCancelable) {
    struct Case {
        bool moveCancelable, counterCancelable;
        bool starts;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        Fresh();
        Start();
        F().config()->executionBufferType = ExecutionBufferType::OnlyMoveLinks;
        Ref<MoveInfo> next = AddMove("Next", {B::Button1});
        // A link whose window never opens: only a counter move's flags can let the stored move in.
        p1->CastMove(Running(100, 100, next), true);
        F().Steps(2);
        // Both flags are needed: the running move must be cancelable and its link
        // counterCancelable. The two mixed cases show that neither is enough by itself. The window
        // at frame 100 lies beyond the move's 60 frames, so it cannot help.
        p1->currentMove->cancelable = c.moveCancelable;
        p1->currentMove->frameLinks[0]->counterCancelable = c.counterCancelable;
        p1->storedMove = InstantiateMove(next);
        p1->storedMoveTime = 1;
        F().Steps(1);
        EXPECT_EQ(Current(), c.starts ? "Next" : "Running") << c.moveCancelable << c.counterCancelable;
    }
}

TEST_F(ControlsInputTest, WithNoBufferAStaleStoredMoveStaysAndNoFollowUpIsFetched) {
    Start();
    F().config()->executionBufferType = ExecutionBufferType::NoBuffer;
    // A move without buttons behind an open link that ignores inputs is one a buffering mode could
    // fetch by itself. With NoBuffer it must not take the place of the stored move.
    Ref<MoveInfo> automatic = AddMove("Automatic", {});
    Ref<MoveInfo> running = Running(0, 60, automatic);
    running->frameLinks[0]->ignoreInputs = true;
    p1->CastMove(running, true);
    Ref<MoveInfo> stale = InstantiateMove(AddMove("Stale", {B::Button3}));
    p1->storedMove = stale;
    // The stored move has no time left and is still expected to stay, as the same object, for all
    // five steps.
    p1->storedMoveTime = 0;
    F().Steps(5);
    EXPECT_EQ(p1->storedMove, stale) << "kept, and no follow-up replaces it";
    EXPECT_EQ(Current(), "Running");
}

TEST_F(ControlsInputTest, ASecondButtonInTheSameStepPlinks) {
    for (int lag : {0, 1}) {
        Start();
        AddMove("Jab", {B::Button1});
        AddMove("Kick", {B::Button2});
        // Added last, so it does not win by being found first in the list.
        AddMove("Both", {B::Button1, B::Button2});
        Hold(B::Button1);
        // One step between the presses means that Button1 is read alone, and "Jab" has started by
        // the time Button2 arrives.
        if (lag) F().Steps(1);
        Hold(B::Button2);
        F().Steps(4);
        EXPECT_EQ(Current(), lag ? "Jab" : "Both") << "lag " << lag;
        Fresh();
    }
}

TEST_F(ControlsInputTest, PlinkingKillsAMoveThatIsAtMostItsDelayOld) {
    Start();
    F().config()->plinkingDelay = 1;
    AddMove("Both", {B::Button1, B::Button2});
    Ref<MoveInfo> young = New<MoveInfo>();
    young->name = young->moveName = "Young";
    young->totalFrames = 60;
    Hold(B::Button1);
    Hold(B::Button2);
    // The input travels first and the move is cast afterwards, so the buttons are read while
    // "Young" is 1 frame old, just within the plinking delay of 1.
    Settle();
    p1->CastMove(young, true);
    p1->currentMove->currentFrame = 1;
    p1->currentMove->currentTick = 1;
    F().Steps(1);
    // It takes two steps: the first leaves "Both" stored, the second has it running.
    EXPECT_EQ(p1->storedMove ? p1->storedMove->moveName : "none", "Both");
    F().Steps(1);
    EXPECT_EQ(Current(), "Both");
}

TEST_F(ControlsInputTest, KillingWithoutAMoveDoesNothing) {
    Start();
    int moveEvents = 0;
    Vorn::MoveHandler onMove = [&](Ref<MoveInfo>, Ref<CharacterInfo>) { ++moveEvents; };
    Vorn::OnMove().Add(onMove);
    auto camera = ManagerState::cameraScript();
    ASSERT_TRUE(camera);
    // Camera owner and freeze are set by hand to what a cinematic would leave, so an unwanted
    // release would be visible even though no move runs.
    camera->SetCameraOwner(p1->gameObject().name);
    Vorn::SetFreezePhysics(true);
    p1->KillCurrentMove();
    Vorn::OnMove().Remove(onMove);
    EXPECT_EQ(moveEvents, 0);
    EXPECT_EQ(camera->GetCameraOwner(), p1->gameObject().name) << "the camera is not released";
    EXPECT_TRUE(Vorn::freezePhysics());
}

TEST_F(ControlsInputTest, KillingAMoveResetsItAndReleasesTheCameraItHolds) {
    Start();
    p1->CastMove(Running(0, 0, nullptr), true);
    F().Steps(3);
    // Held in a Ref of its own, since the kill empties currentMove and the reset counters are read
    // afterwards.
    Ref<MoveInfo> move = p1->currentMove;
    ASSERT_TRUE(move);
    auto camera = ManagerState::cameraScript();
    camera->SetCameraOwner(p1->gameObject().name);
    Vorn::SetFreezePhysics(true);
    p1->Physics()->freeze = true;
    p1->KillCurrentMove();
    EXPECT_EQ(move->currentFrame, 0);
    EXPECT_EQ(move->currentTick, 0);
    EXPECT_FALSE(p1->currentMove);
    EXPECT_FALSE(Vorn::freezePhysics());
    EXPECT_FALSE(p1->Physics()->freeze);

    // After the outro, with freezeCamAfterOutro, the camera stays where the outro left it.
    p1->CastMove(Running(0, 0, nullptr), true);
    p1->outroPlayed = true;
    F().config()->roundOptions->freezeCamAfterOutro = true;
    Vorn::SetFreezePhysics(true);
    p1->KillCurrentMove();
    // The freeze that is still on shows that the camera was not released.
    EXPECT_TRUE(Vorn::freezePhysics());
}


// What a player does in one stretch of steps: the directions and buttons held, relative to the fighter
// (forward is toward the opponent), for `steps` steps.
struct Stretch {
    float forward = 0;  // +1 toward the opponent, -1 away
    float up = 0;       // +1 up, -1 down
    std::vector<B> buttons;
    int steps = 1;
};

TEST_F(ControlsInputTest, TheShippedTwoButtonAndSequenceMovesArePerformed) {
    struct Case {
        int player;
        const char* move;
        std::vector<Stretch> input;
    };
    const std::vector<Stretch> downForwardHeld{{0, -1, {}, 3}, {1, 0, {}, 3}, {1, 0, {B::Button5}, 3}};
    const Case cases[] = {
        {1, "Twin Kick", {{0, 0, {B::Button1, B::Button2}, 3}}},
        {2, "Double Hammer", {{0, 0, {B::Button3, B::Button4}, 3}}},
        // The sequence with the last direction let go before the button, and held through it.
        {1, "Rising Knee", {{0, -1, {}, 3}, {1, 0, {}, 3}, {0, 0, {}, 1}, {0, 0, {B::Button5}, 3}}},
        {1, "Rising Knee", downForwardHeld},
        {2, "Shoulder Rush", {{0, -1, {}, 3}, {1, 0, {}, 3}, {1, 0, {B::Button1}, 3}}},
    };
    for (const Case& c : cases) {
        Fresh();
        // Start() is not used because it empties player 1's move set, and this test needs the
        // shipped moves.
        F().WithoutIntros();
        F().LaunchAndStep();
        F().StepUntilTheFight();
        ASSERT_FALSE(F().config()->lockMovements);
        ControlsScript* fighter = (c.player == 1 ? F().p1() : F().p2()).Get();
        std::vector<std::string> started;
        Vorn::MoveHandler onMove = [&](Ref<MoveInfo> move, Ref<CharacterInfo> character) {
            if (move && character == fighter->myInfo) started.push_back(move->moveName);
        };
        Vorn::OnMove().Add(onMove);
        const std::vector<B> all{B::Button1, B::Button2, B::Button3, B::Button4, B::Button5, B::Button6};
        for (const Stretch& h : c.input) {
            // Player 1 stands on the left (mirror -1): toward the opponent is +x.
            F().Axis(c.player, InputReferenceType::HorizontalAxis, h.forward * static_cast<float>(-fighter->mirror));
            F().Axis(c.player, InputReferenceType::VerticalAxis, h.up);
            // Every button is written in each stretch, so one that is not listed is let go.
            for (B b : all) F().Button(c.player, b, std::find(h.buttons.begin(), h.buttons.end(), b) != h.buttons.end());
            F().Steps(h.steps);
        }
        F().Axis(c.player, InputReferenceType::HorizontalAxis, 0);
        F().Axis(c.player, InputReferenceType::VerticalAxis, 0);
        for (B b : all) F().Button(c.player, b, false);
        // Input is read in the third step after it is set, so the last stretch may need these
        // steps to take effect.
        F().Steps(4);
        Vorn::OnMove().Remove(onMove);
        // The whole list is compared: a single-button move that starts before or after the
        // expected one fails the case too.
        EXPECT_EQ(started, std::vector<std::string>{c.move}) << c.move << " by player " << c.player;
    }
}

}  // namespace
}  // namespace vorn
