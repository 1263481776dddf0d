// The move lookup of a fighter of the shipped match: the button-press record, sequences with their leniency,
// charge and negative edge, execution buttons, the link tests and the follow-up move.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "FighterFixture.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

using testing::FighterFixture;
using B = ButtonPress;

// Works on GetMove directly with hand-made presses, instead of going through a player's inputs.
// The raw pointers lead into the match that f runs, so they hold good from SetUp until f is torn
// down.
class MoveLookupTest : public ::testing::Test {
protected:
    // Intros have to go before the launch, and the pointers can be taken only after it. The
    // shipped moves are then cleared, so a lookup can find nothing but the moves a test adds
    // itself.
    void SetUp() override {
        // Without intros the fighters are free from their first step.
        for (const auto& character : {f.kira, f.doran}) {
            for (const auto& set : character->moves) set->cinematicIntro = nullptr;
        }
        f.LaunchAndStep();
        fighter = f.p1().Get();
        moveSet = fighter->MoveSet();
        moveSet->moves.clear();
        // At 60 steps a second 0.3 s is 18 steps, so the 30 steps below (0.5 s) leave the clock
        // well past it.
        fighter->myInfo->executionTiming = 0.3f;
        // The clock past the execution timing, as at the first input of a match.
        f.Steps(30);
        // Leaves the record empty, so the entry counts in the tests start from zero.
        moveSet->ClearLastButtonSequence();
    }

    // Puts the move straight into the list, so no stance switch sorts it or registers a clip for
    // it. Both name fields get the same text; Found reads moveName.
    Ref<MoveInfo> AddMove(const std::string& name, std::vector<B> sequence, std::vector<B> execution) {
        auto move = New<MoveInfo>();
        move->name = name;
        move->moveName = name;
        move->buttonSequence = std::move(sequence);
        move->buttonExecution = std::move(execution);
        moveSet->moves.push_back(move);
        return move;
    }

    // One press of one button, then one fixed step.
    Ref<MoveInfo> Press(B button) {
        std::array<B, 1> buttons{button};
        // The arguments are the buttons, the time held, the move in progress and whether this is a
        // release. The step afterwards moves the clock on by 1/60 s, so presses made one after
        // another stay inside the 0.3 s timing.
        Ref<MoveInfo> found = moveSet->GetMove(buttons, 0, nullptr, false);
        f.Steps(1);
        return found;
    }
    // Takes no step, unlike Press, so the clock stands still between a release and what follows
    // it.
    Ref<MoveInfo> Release(B button, float held) {
        std::array<B, 1> buttons{button};
        return moveSet->GetMove(buttons, held, nullptr, true);
    }
    // Turns a missing move into text, so one string comparison covers both outcomes and a failure
    // prints the name that was found.
    std::string Found(const Ref<MoveInfo>& move) { return move ? move->moveName : "null"; }

    FighterFixture f;
    ControlsScript* fighter = nullptr;
    MoveSetScript* moveSet = nullptr;
};

// Each case records some presses, then presses Button1 and looks at which of two moves answers.
TEST_F(MoveLookupTest, LeniencyFindsTheSequenceAmongExtraPresses) {
    struct Case {
        bool leniency;
        std::vector<B> presses;
        std::vector<B> sequence;
        bool matches;
    };
    // Without leniency the newest entries must equal the sequence: Back, Down, Forward ends in
    // Down, Forward and matches, while Down, Back, Forward ends in Back, Forward and does not.
    // With leniency the extra Back is passed over. In the Down, Down cases one recorded Down can
    // answer both wanted ones, provided the record is at least as long as the sequence.
    const Case cases[] = {
        {true, {B::Down, B::Back, B::Forward}, {B::Down, B::Forward}, true},
        {false, {B::Down, B::Back, B::Forward}, {B::Down, B::Forward}, false},
        {false, {B::Back, B::Down, B::Forward}, {B::Down, B::Forward}, true},
        // Wanted Down, Down: one press of Down is too short a record, two presses match by leniency.
        {true, {B::Down}, {B::Down, B::Down}, false},
        {true, {B::Down, B::Back}, {B::Down, B::Down}, true},
        {false, {B::Down, B::Back}, {B::Down, B::Down}, false},
    };
    for (const Case& c : cases) {
        // The cases share one match, so the moves and the record of the case before must go, and
        // the wait makes its last press stale.
        moveSet->moves.clear();
        moveSet->ClearLastButtonSequence();
        f.Steps(30);
        // Shares the execution button with Special but asks for no sequence. It is the fallback:
        // finding it shows that the lookup ran and that the sequence alone was refused.
        AddMove("Plain", {}, {B::Button1});
        Ref<MoveInfo> special = AddMove("Special", c.sequence, {B::Button1});
        special->allowInputLeniency = c.leniency;
        special->leniencyBuffer = 1;
        for (B press : c.presses) Press(press);
        EXPECT_EQ(Found(Press(B::Button1)), c.matches ? "Special" : "Plain")
            << "leniency " << c.leniency << ", " << c.presses.size() << " presses";
    }
}

// The planted Button1 would complete Special's sequence if it were kept. With the last press at
// time 0 it is older than the 0.3 s timing, so the new press wipes it, finds Plain and is then the
// one entry left, with no charge time.
TEST_F(MoveLookupTest, TheFirstPressClearsAStaleRecordAndFindsOnlyPlainMoves) {
    AddMove("Special", {B::Button1}, {B::Button1});
    AddMove("Plain", {}, {B::Button1});
    moveSet->lastButtonSequence.emplace_back(B::Button1, 0.0f);
    moveSet->lastTimePress = 0;

    EXPECT_EQ(Found(Press(B::Button1)), "Plain");
    ASSERT_EQ(moveSet->lastButtonSequence.size(), 1u);
    EXPECT_EQ(moveSet->lastButtonSequence[0].button, B::Button1);
    EXPECT_EQ(moveSet->lastButtonSequence[0].chargeTime, 0);
}

// The same inputs are played twice and differ only in the pause before Button1. One step after
// Forward the record still counts; after the pause of 24 steps it is over 0.3 s old, so Button1
// clears it and stands alone in it.
TEST_F(MoveLookupTest, TheExecutionPressStartsTheSpecialOnlyInsideTheExecutionTiming) {
    AddMove("Plain", {}, {B::Button1});
    AddMove("Special", {B::Down, B::Forward}, {B::Button1});

    Press(B::Down);
    Press(B::Forward);
    EXPECT_EQ(Found(Press(B::Button1)), "Special");

    Press(B::Down);
    Press(B::Forward);
    f.Steps(24);  // 0.4 s: the record is stale
    EXPECT_EQ(Found(Press(B::Button1)), "Plain");
    EXPECT_EQ(moveSet->lastButtonSequence.size(), 1u);
}

// A release is told from a press by its held time: 0.2 s leaves the record as it was, 0.5 s adds
// an entry that carries the time. The limit therefore lies somewhere between the two.
TEST_F(MoveLookupTest, ALongReleaseIsRecordedWithItsHeldTimeAndCharges) {
    Press(B::Button2);
    Release(B::Button1, 0.2f);
    ASSERT_EQ(moveSet->lastButtonSequence.size(), 1u) << "a short release is not recorded";

    Release(B::Back, 0.5f);
    ASSERT_EQ(moveSet->lastButtonSequence.size(), 2u);
    EXPECT_EQ(moveSet->lastButtonSequence[1].button, B::Back);
    EXPECT_FLOAT_EQ(moveSet->lastButtonSequence[1].chargeTime, 0.5f);

    // The same hold of 0.5 s is tried against both limits. Equal is enough, so 0.5 charges the
    // move, while 0.6 is not reached and Plain answers.
    for (float chargeTiming : {0.5f, 0.6f}) {
        moveSet->moves.clear();
        Ref<MoveInfo> charge = AddMove("Charge", {B::Back, B::Forward}, {B::Button1});
        charge->chargeMove = true;
        charge->chargeTiming = chargeTiming;
        AddMove("Plain", {}, {B::Button1});
        moveSet->ClearLastButtonSequence();
        f.Steps(30);
        // Opens a fresh record that the release can join. After the next two inputs it reads
        // Button2, Back with 0.5 s, Forward, and its last two entries are the move's sequence.
        Press(B::Button2);
        Release(B::Back, 0.5f);
        Press(B::Forward);
        EXPECT_EQ(Found(Press(B::Button1)), chargeTiming <= 0.5f ? "Charge" : "Plain") << chargeTiming;
    }
}

// The move lists Button2 before Button1 and is pressed the other way round, so order does not
// count. The rest checks the press and release flags on their own.
TEST_F(MoveLookupTest, ExecutionButtonsMatchInAnyOrderAndOnlyOnTheirEdge) {
    Ref<MoveInfo> both = AddMove("Both", {}, {B::Button2, B::Button1});
    std::array<B, 2> pressed{B::Button1, B::Button2};
    EXPECT_EQ(Found(moveSet->GetMove(pressed, 0, nullptr, false)), "Both");

    both->onPressExecution = false;
    // Now in the move's own order, so the null below can only come from the press edge having been
    // switched off.
    pressed = {B::Button2, B::Button1};
    EXPECT_EQ(Found(moveSet->GetMove(pressed, 0, nullptr, false)), "null");
    // Allowing the release edge is not enough by itself; the lookup must also be told that it is a
    // release, by the last argument.
    both->onReleaseExecution = true;
    pressed = {B::Button2, B::Button1};
    EXPECT_EQ(Found(moveSet->GetMove(pressed, 0.5f, nullptr, true)), "Both");
}

// The same press is refused in a jump and accepted on the ground, so the limit binds only while
// the fighter is in the air. A limit of 0 rules out even the first air move.
TEST_F(MoveLookupTest, NoMoveOverTheAirMoveLimit) {
    AddMove("Jab", {}, {B::Button1});
    fighter->myInfo->possibleAirMoves = 0;
    fighter->currentState = PossibleStates::StraightJump;
    EXPECT_EQ(Found(Press(B::Button1)), "null");
    fighter->currentState = PossibleStates::Stand;
    EXPECT_EQ(Found(Press(B::Button1)), "Jab");
}

// A lookup normally hands out a copy of the move in the list. Once that copy is stored, a second
// press must give back the very same object, so that whatever state it has gathered is not lost to
// a new copy.
TEST_F(MoveLookupTest, AStoredMoveOfTheSameNameIsReturnedItself) {
    Ref<MoveInfo> jab = AddMove("Jab", {}, {B::Button1});
    Ref<MoveInfo> found = Press(B::Button1);
    ASSERT_TRUE(found);
    EXPECT_NE(found, jab) << "a fresh copy";
    fighter->storedMove = found;
    EXPECT_EQ(Press(B::Button1), found);
}

// An empty span must end the lookup before the record is touched; otherwise a step without input
// would count as an entry.
TEST_F(MoveLookupTest, EmptyButtonsFindNothingAndRecordNothing) {
    AddMove("Jab", {}, {B::Button1});
    std::span<B> none;
    EXPECT_EQ(moveSet->GetMove(none, 0, nullptr, false), nullptr);
    EXPECT_TRUE(moveSet->lastButtonSequence.empty());
}

// The fifth argument forces the lookup. The move is still found, but the press leaves no trace
// that could later complete a player's sequence.
TEST_F(MoveLookupTest, ForcedLookupsRecordNothing) {
    AddMove("Jab", {}, {B::Button1});
    std::array<B, 1> buttons{B::Button1};
    EXPECT_TRUE(moveSet->GetMove(buttons, 0, nullptr, false, true));
    EXPECT_TRUE(moveSet->lastButtonSequence.empty());
}

// One number is cast to both enums, so the test relies on the hold and tap types being numbered
// alike. For each setting Button3 may answer only to its own type, and the two directions tried
// answer to none.
TEST_F(MoveLookupTest, BlockAndParryButtonsAreTheHoldAndTapButtons) {
    BlockOptions& options = *f.config()->blockOptions;
    for (int type = 0; type <= static_cast<int>(BlockType::HoldButton12); ++type) {
        options.blockType = static_cast<BlockType>(type);
        options.parryType = static_cast<ParryType>(type);
        EXPECT_EQ(moveSet->CompareBlockButtons(B::Button3), options.blockType == BlockType::HoldButton3) << type;
        EXPECT_EQ(moveSet->CompareParryButtons(B::Button3), options.parryType == ParryType::TapButton3) << type;
        EXPECT_FALSE(moveSet->CompareBlockButtons(B::Back)) << type;
        EXPECT_FALSE(moveSet->CompareParryButtons(B::Forward)) << type;
    }
}

// No steps are taken, so the clock stands still and no entry can go stale; only the size limit
// removes any. Odd presses are Button1, so the last one, 999, is Button1. The oldest of the 64
// kept is press 936, which is even and so Button2.
TEST_F(MoveLookupTest, TheRecordKeepsItsLast64Presses) {
    for (int i = 0; i < 1000; ++i) {
        std::array<B, 1> buttons{i % 2 ? B::Button1 : B::Button2};
        moveSet->GetMove(buttons, 0, nullptr, false);
    }
    ASSERT_EQ(moveSet->lastButtonSequence.size(), static_cast<size_t>(MoveSetScript::kMaxButtonRecords));
    EXPECT_EQ(moveSet->lastButtonSequence.back().button, B::Button1);
    EXPECT_EQ(moveSet->lastButtonSequence.front().button, B::Button2);
}

// Stepping through the directions by three gives Down, Up, Back, Forward and round again, so
// neighbours always differ. The 100 mashed presses overfill the record first, which means the
// sequence has to be found at the end of a record that is already dropping its oldest entries.
TEST_F(MoveLookupTest, SequencesUpTo8LongMatchAfterALongMash) {
    const std::vector<B> directions{B::Down, B::Forward, B::Back, B::Up};
    for (size_t length = 1; length <= 8; ++length) {
        std::vector<B> sequence;
        for (size_t i = 0; i < length; ++i) sequence.push_back(directions[(i * 3) % directions.size()]);
        moveSet->moves.clear();
        AddMove("Special", sequence, {B::Button1});
        for (int i = 0; i < 100; ++i) {
            std::array<B, 1> mash{B::Button6};
            moveSet->GetMove(mash, 0, nullptr, false);
        }
        for (B press : sequence) Press(press);
        EXPECT_EQ(Found(Press(B::Button1)), "Special") << length;
    }
}

// Takes one follow-up through the conditions in turn: no running move, a closed window, the buffer
// ahead of the window, and the setting that lets any move be buffered.
TEST_F(MoveLookupTest, AChainNeedsItsPreviousMoveAndItsLinkWindow) {
    Ref<MoveInfo> jab = AddMove("Jab", {}, {B::Button1});
    Ref<MoveInfo> follow = AddMove("Follow", {}, {B::Button2});
    follow->previousMoves = {jab};
    std::array<B, 1> button2{B::Button2};
    EXPECT_EQ(moveSet->GetMove(button2, 0, nullptr, false), nullptr);

    // The running move is an instance, not the object listed in previousMoves, so the chain has to
    // recognise it by something other than its address.
    Ref<MoveInfo> running = InstantiateMove(jab);
    auto link = New<FrameLink>();
    // The window is frames 20 to 25 and the move stands at frame 10, so the window itself is shut
    // in all three lookups below.
    link->activeFramesBegins = 20;
    link->activeFramesEnds = 25;
    link->allowBuffer = false;
    link->linkableMoves = {follow};
    running->frameLinks = {link};
    running->currentFrame = 10;
    f.config()->executionBufferType = ExecutionBufferType::OnlyMoveLinks;
    EXPECT_EQ(moveSet->GetMove(button2, 0, running, false), nullptr) << "outside the window";
    link->allowBuffer = true;
    // A buffer of 10 frames moves the opening from 20 to 10, which frame 10 just reaches.
    f.config()->executionBufferTime = 10;
    EXPECT_EQ(Found(moveSet->GetMove(button2, 0, running, false)), "Follow") << "inside the buffer";
    // With the link's own buffer off again, it is the AnyMove setting alone that lets the move
    // through.
    link->allowBuffer = false;
    f.config()->executionBufferType = ExecutionBufferType::AnyMove;
    EXPECT_EQ(Found(moveSet->GetMove(button2, 0, running, false)), "Follow") << "any move";
}

TEST_F(MoveLookupTest, TheFollowUpIsTheFirstLinkedMoveThatNeedsNoInput) {
    Ref<MoveInfo> needsButton = AddMove("NeedsButton", {}, {B::Button1});
    Ref<MoveInfo> automatic = AddMove("Automatic", {}, {});
    Ref<MoveInfo> running = New<MoveInfo>();
    auto link = New<FrameLink>();
    // The null entry must be skipped without harm. NeedsButton stands before Automatic, so finding
    // Automatic shows that a move waiting for a button is passed over, not merely that the first
    // entry is taken.
    link->linkableMoves = {nullptr, needsButton, automatic};
    running->frameLinks = {link};
    EXPECT_EQ(moveSet->GetNextMove(running), nullptr) << "the link is closed";
    // A cancel flag is enough to open the link here, without any hit having happened.
    link->counterCancelable = true;
    EXPECT_EQ(Found(moveSet->GetNextMove(running)), "Automatic");
    // Once inputs are ignored, NeedsButton qualifies too and wins by coming first in the list.
    link->ignoreInputs = true;
    EXPECT_EQ(Found(moveSet->GetNextMove(running)), "NeedsButton");
}

// Both the list of links and the list of linkable moves hold a null, which the tests must step
// over. Links are asked for by move name, and both ends of the window count: 5 and 8 are inside, 4
// is outside.
TEST_F(MoveLookupTest, LinkTests) {
    Ref<MoveInfo> target = AddMove("Target", {}, {B::Button1});
    auto link = New<FrameLink>();
    link->activeFramesBegins = 5;
    link->activeFramesEnds = 8;
    link->allowBuffer = false;
    link->linkableMoves = {nullptr, target};
    std::vector<Ref<FrameLink>> links{nullptr, link};
    EXPECT_FALSE(moveSet->IsLinkActiveAtFrame("Target", links, 4));
    EXPECT_TRUE(moveSet->IsLinkActiveAtFrame("Target", links, 5));
    EXPECT_TRUE(moveSet->IsLinkActiveAtFrame("Target", links, 8));
    EXPECT_FALSE(moveSet->IsLinkActiveAtFrame("Other", links, 6));
    EXPECT_FALSE(moveSet->IsCancelLink("Target", links, false)) << "not cancelable";
    link->cancelable = true;
    EXPECT_TRUE(moveSet->IsCancelLink("Target", links, false));
    // With true as the third argument a cancelable link is not enough; it must also ignore the
    // player conditions, as the next check shows.
    EXPECT_FALSE(moveSet->IsCancelLink("Target", links, true));
    link->ignorePlayerConditions = true;
    EXPECT_TRUE(moveSet->IsCancelLink("Target", links, true));
}

// The first array is what is wanted and the second what was recorded; the result is the number of
// wanted entries found in order, or -1. One recorded Down answers both wanted ones and gives 2.
// The record may hold extra entries, but Forward, Down cannot serve Down, Forward. ArraysEqual
// allows neither another length nor another content.
TEST(MoveLookupArrays, MatchInOrderAndArraysEqual) {
    using Span = std::span<const B>;
    std::array<B, 4> out{};
    const std::vector<B> downDown{B::Down, B::Down};
    const std::vector<B> down{B::Down};
    const std::vector<B> downBackForward{B::Down, B::Back, B::Forward};
    const std::vector<B> downForward{B::Down, B::Forward};
    EXPECT_EQ(MoveSetScript::MatchInOrder<B>(Span(downDown), Span(down), out), 2);
    EXPECT_EQ(MoveSetScript::MatchInOrder<B>(Span(downForward), Span(downBackForward), out), 2);
    const std::vector<B> forwardDown{B::Forward, B::Down};
    EXPECT_EQ(MoveSetScript::MatchInOrder<B>(Span(downForward), Span(forwardDown), out), -1);
    EXPECT_TRUE(MoveSetScript::ArraysEqual<B>(Span(downForward), Span(downForward)));
    EXPECT_FALSE(MoveSetScript::ArraysEqual<B>(Span(downForward), Span(down)));
    EXPECT_FALSE(MoveSetScript::ArraysEqual<B>(Span(downForward), Span(downDown)));
}

TEST_F(MoveLookupTest, DebugLinesShowTheRecordAndTheMatch) {
    AddMove("Jab", {}, {B::Button1});
    fighter->debugInfo.buttonSequence = true;
    // Has to exist before the presses, since it can only hold what is logged while it is there.
    platform::CapturedLog log;
    Press(B::Down);
    Press(B::Button1);
    EXPECT_TRUE(log.Contains(" Sequence: ( Down [")) << "the record before the second press";
    EXPECT_TRUE(log.Contains(") | [Down] Execution: ( Button1 )"));
    EXPECT_TRUE(log.Contains("Jab: Button Execution: Button1"));
}

}  // namespace
}  // namespace vorn
