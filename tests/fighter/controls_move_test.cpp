// Move execution in the shipped match: the frame counter, the sub-records and when they fire, the hit test and its
// routing to block, parry and hit, throws, cinematics and the end of the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "fighter/CameraScript.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using testing::FighterFixture;

// Runs moves built in the tests, or taken from the shipped sets, and checks what their records do
// at each frame. The common path is to build a move, cast it on a fighter, step the match and read
// the outcome from the running move, the opponent, the camera or the manager's events. A cast runs
// a copy, so moves are set up before it, and marks such as `casted` are read from currentMove.
// SetUp() launches a match for each test, and Fresh() gives a table's next case a new one. Player
// 1 stands on the left with mirror -1, so many expected x values are multiplied by -mirror.
Ref<MoveInfo> NewMove(const std::string& name, int totalFrames = 30) {
    auto move = New<MoveInfo>();
    move->name = name;
    move->moveName = name;
    move->totalFrames = totalFrames;
    return move;
}

// Serves the records that fire at a single frame; R has to have a castingFrame. Hits, links and
// invincibility use a first and a last frame instead and are built by hand.
template <class R>
Ref<R> AtFrame(int frame) {
    auto record = New<R>();
    record->castingFrame = frame;
    return record;
}

// Counts the manager's hit, block and parry events.
struct Outcomes {
    int hits = 0, blocks = 0, parries = 0;
    // The handlers capture `this`, so a counter has to stay where it was constructed and must not
    // be copied.
    Vorn::HitHandler onHit = [this](Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) { ++hits; };
    Vorn::HitHandler onBlock = [this](Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) { ++blocks; };
    Vorn::HitHandler onParry = [this](Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) { ++parries; };
    Outcomes() {
        Vorn::OnHit().Add(onHit);
        Vorn::OnBlock().Add(onBlock);
        Vorn::OnParry().Add(onParry);
    }
    // Takes the handlers off again at the end of the scope. A counter declared inside a loop thus
    // starts each case at 0 and gets no events from the next match.
    ~Outcomes() {
        Vorn::OnHit().Remove(onHit);
        Vorn::OnBlock().Remove(onBlock);
        Vorn::OnParry().Remove(onParry);
    }
};

class ControlsMoveTest : public ::testing::Test {
protected:
    // Tests without a table can use p1 and p2 at once. The match has run one step at this point,
    // and a test that needs the stick has to step on until the fight starts.
    void SetUp() override { Fresh(); }

    void Fresh() {
        fixture_.reset();
        fixture_ = std::make_unique<FighterFixture>();
        for (const auto& character : {F().kira, F().doran}) {
            for (const auto& set : character->moves) set->cinematicIntro = nullptr;
        }
        F().LaunchAndStep();
        // Fetched again for each match, as the old fighters are destroyed with their fixture.
        p1 = F().p1().Get();
        p2 = F().p2().Get();
    }
    FighterFixture& F() { return *fixture_; }

    // A fighter's shipped move by name: the stance's own asset, with its clip and templates.
    static Ref<MoveInfo> Shipped(ControlsScript* fighter, const std::string& name) {
        // Gives the asset itself and not a copy: an edit to the result applies to every later cast
        // of it in this match. Null means that the current stance has no such move.
        for (const auto& move : fighter->MoveSet()->moves)
            if (move && move->moveName == name) return move;
        return nullptr;
    }
    // Player 1's "Low Kick", for moves that need their animation.
    Ref<MoveInfo> LowKick() { return Shipped(p1, "Low Kick"); }

    // Puts the opponent right in front of player 1 and gives `move` one hit with a large hurt box.
    Ref<Hit> AddReachingHit(const Ref<MoveInfo>& move, int begins, int ends) {
        // One unit to the right is in front of player 1 while its mirror is -1, and the radius of
        // 3 reaches well past it. This overwrites any position that a test gave the opponent
        // earlier.
        p2->transform().SetPosition(p1->transform().position() + Vector3(1.0f, 0, 0));
        auto hit = New<Hit>();
        // Both ends belong to the window: a hit from 3 to 6 is active at frames 3, 4, 5 and 6.
        hit->activeFramesBegin = begins;
        hit->activeFramesEnds = ends;
        auto box = New<HurtBox>();
        box->bodyPart = BodyPart::upperTorso;
        box->radius = 3;
        hit->hurtBoxes = {box};
        move->hits.push_back(hit);
        // The Ref leads to the hit in the asset, so callers must change it before the cast copies
        // the move.
        return hit;
    }

    // A throw reaches only throw colliders; the shipped models have none, so the opponent's chest becomes one.
    void GiveOpponentAThrowCollider() {
        for (const auto& box : p2->myHitBoxesScript->hitBoxes)
            if (box && box->bodyPart == BodyPart::upperTorso) box->collisionType = CollisionType::throwCollider;
    }

    std::string Current(ControlsScript* fighter) {
        return fighter->currentMove ? fighter->currentMove->moveName : "none";
    }

    std::unique_ptr<FighterFixture> fixture_;
    ControlsScript* p1 = nullptr;
    ControlsScript* p2 = nullptr;
};

TEST_F(ControlsMoveTest, AStartupOverrideStartsThereAndFiresEverythingUpToIt) {
    Ref<MoveInfo> move = NewMove("Late");
    // The two alerts lie on either side of the frame the step reaches: an override of 5 advances
    // to 6, so "six" fires and "seven" must wait.
    move->inGameAlert = {AtFrame<InGameAlert>(6), AtFrame<InGameAlert>(7)};
    move->inGameAlert[0]->alert = "six";
    move->inGameAlert[1]->alert = "seven";
    std::vector<std::string> alerts;
    Vorn::NewAlertHandler onAlert = [&](const std::string& text, Ref<CharacterInfo>) { alerts.push_back(text); };
    Vorn::OnNewAlert().Add(onAlert);
    p1->CastMove(move, true);
    p1->currentMove->overrideStartupFrame = 5;  // as a frame link's start sets it on the stored copy
    F().Steps(1);
    Vorn::OnNewAlert().Remove(onAlert);
    ASSERT_TRUE(p1->currentMove);
    EXPECT_EQ(p1->currentMove->currentFrame, 6);
    EXPECT_EQ(alerts, std::vector<std::string>{"six"});
    EXPECT_FALSE(move->inGameAlert[0]->casted) << "the asset is not run";
}

TEST_F(ControlsMoveTest, TheFrameAdvancesByTheAnimationSpeedAtMostOncePerStep) {
    struct Case {
        float speed;
        std::vector<int> frames;
    };
    // Counting on from frame 1, a speed of 0.5 gains a frame in every second step (2, 2, 3, 3). A
    // speed of 3 is held to one frame a step (2, 3, 4, 5), so no record's frame is jumped over.
    for (const Case& c : {Case{0.5f, {2, 2, 3, 3}}, Case{3.0f, {2, 3, 4, 5}}}) {
        Fresh();
        p1->CastMove(NewMove("Timed"), true);
        F().Steps(1);
        ASSERT_EQ(p1->currentMove->currentFrame, 1);
        MoveSetScript& moveSet = *p1->MoveSet();
        std::vector<int> frames;
        for (int i = 0; i < 4; ++i) {
            // Set before each of the four steps, so that every one of them advances at the speed
            // under test.
            moveSet.SetAnimationSpeed(c.speed);
            moveSet.animationPaused = true;
            F().Steps(1);
            frames.push_back(p1->currentMove->currentFrame);
        }
        EXPECT_EQ(frames, c.frames) << c.speed;
    }
}

TEST_F(ControlsMoveTest, TheLastPassedSpeedKeyFrameSetsTheSpeedUnlessFrozen) {
    // A shipped move, because the speed is read back from an animation by name and a bare
    // NewMove() has no clip.
    Ref<MoveInfo> kick = LowKick();
    ASSERT_TRUE(kick);
    kick->fixedSpeed = false;
    kick->animationSpeed = 1;
    kick->animSpeedKeyFrame = {AtFrame<AnimSpeedKeyFrame>(2), AtFrame<AnimSpeedKeyFrame>(4)};
    kick->animSpeedKeyFrame[0]->speed = 2;
    kick->animSpeedKeyFrame[1]->speed = 0.5f;
    p1->CastMove(kick, true);
    MoveSetScript& moveSet = *p1->MoveSet();
    std::vector<float> speeds;
    for (int i = 0; i < 5; ++i) {
        F().Steps(1);
        speeds.push_back(moveSet.GetAnimationSpeed(kick->name));
    }
    // The key at frame 2 holds through frame 3, and the key at frame 4 takes over from there;
    // before the first key the move's own speed of 1 applies.
    EXPECT_EQ(speeds, (std::vector<float>{1, 2, 2, 0.5f, 0.5f})) << "frames 1 to 5";

    // A value that no key frame has. An unfrozen step would put the speed back to 0.5, so a 9 that
    // survives shows that the step left it alone.
    moveSet.SetAnimationSpeed(kick->name, 9);
    p1->Physics()->freeze = true;
    F().Steps(1);
    EXPECT_EQ(moveSet.GetAnimationSpeed(kick->name), 9) << "frozen";
}

TEST_F(ControlsMoveTest, AVisibilityChangeForTheOtherSideWaitsForASideChange) {
    // The loop does not stop at a match, so this ends up as the last box that has an object and a
    // named body part.
    Ref<HitBox> box;
    for (const auto& candidate : p1->myHitBoxesScript->hitBoxes)
        if (candidate && candidate->position && candidate->bodyPart != BodyPart::none) box = candidate;
    ASSERT_TRUE(box);
    Ref<MoveInfo> move = NewMove("Hide", 60);
    auto change = AtFrame<BodyPartVisibilityChange>(2);
    change->bodyPart = box->bodyPart;
    change->visible = false;
    // The change is meant for the right side alone, while player 1 has the left one.
    change->right = true;
    change->left = false;
    move->bodyPartVisibilityChanges = {change};
    p1->CastMove(move, true);
    F().Steps(4);
    ASSERT_EQ(p1->mirror, -1);
    // Two frames past its casting frame the record is still pending. It is not dropped, and it
    // fires in the first step that finds the fighter on the right side, as the next lines show.
    EXPECT_FALSE(p1->currentMove->bodyPartVisibilityChanges[0]->casted);
    EXPECT_TRUE(box->position->activeSelf());

    p1->mirror = 1;  // a running move keeps the side it is given
    F().Steps(1);
    EXPECT_TRUE(p1->currentMove->bodyPartVisibilityChanges[0]->casted);
    EXPECT_FALSE(box->position->activeSelf());
}

TEST_F(ControlsMoveTest, ANonContinuousHitConnectsOnceAndShowsItsBoxesThroughItsWindow) {
    Outcomes outcomes;
    Ref<MoveInfo> move = NewMove("Strike");
    AddReachingHit(move, 3, 6);
    p1->CastMove(move, true);
    // The hit freeze slows the move's frames down, so each step is checked against the frame it reached.
    int windowSteps = 0;
    // Frame 8 is two past the window, so the loop also sees the boxes go away. The limit of 40
    // steps covers the steps that the hit freeze adds.
    for (int step = 0; step < 40 && p1->currentMove && p1->currentMove->currentFrame <= 8; ++step) {
        F().Steps(1);
        const int frame = p1->currentMove->currentFrame;
        const bool inWindow = frame >= 3 && frame <= 6;
        windowSteps += inWindow;
        EXPECT_EQ(!p1->myHitBoxesScript->activeHurtBoxes.empty(), inWindow) << "frame " << frame;
    }
    // The window has the four frames 3 to 6. The count can be higher because the freeze may hold
    // the move on one frame for several steps.
    EXPECT_GE(windowSteps, 4);
    // One hit, although the boxes overlapped the opponent in each of those steps.
    EXPECT_EQ(outcomes.hits, 1);
    EXPECT_TRUE(p1->currentMove->hitConfirmOnStrike);
}

TEST_F(ControlsMoveTest, AStrikeIsBlockedParriedOrTaken) {
    struct Case {
        const char* name;
        bool blocking;
        HitType type;
        bool unblockable;
        bool parry;
        bool opponentMoves;
        int blocks, parries, hits;
    };
    // The rows show the precedence: unblockable gets past a guard but not past a parry, and an
    // opponent busy with a move takes the hit whatever its guard and parry say.
    const Case cases[] = {
        {"blocked", true, HitType::Mid, false, false, false, 1, 0, 0},
        {"low against a standing guard", true, HitType::Low, false, false, false, 0, 0, 1},
        {"unblockable", true, HitType::Mid, true, false, false, 0, 0, 1},
        {"unblockable, parried", true, HitType::Mid, true, true, false, 0, 1, 0},
        {"parried", false, HitType::Mid, false, true, false, 0, 1, 0},
        {"opponent in a move", true, HitType::Mid, false, true, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        F().config()->blockOptions->blockType = BlockType::HoldBack;
        F().config()->blockOptions->parryType = ParryType::TapForward;
        Outcomes outcomes;
        Ref<MoveInfo> move = NewMove("Strike");
        // Active from frame 1, so the single step below is enough to connect.
        Ref<Hit> hit = AddReachingHit(move, 1, 2);
        hit->hitType = c.type;
        hit->unblockable = c.unblockable;
        if (c.opponentMoves) p2->CastMove(NewMove("Busy", 60), true);
        // No stick input is used: guard and parry are set on the opponent directly and count for
        // the one step that follows. They come after the "Busy" cast.
        p2->isBlocking = c.blocking;
        p2->potentialParry = c.parry ? 1.0f : 0;
        p1->CastMove(move, true);
        F().Steps(1);
        EXPECT_EQ(outcomes.blocks, c.blocks) << c.name;
        EXPECT_EQ(outcomes.parries, c.parries) << c.name;
        EXPECT_EQ(outcomes.hits, c.hits) << c.name;
    }
}

TEST_F(ControlsMoveTest, TwoTechableThrowsBreakAndTheEndOfTheMoveIsSkipped) {
    auto throwMove = [](const std::string& name, const std::string& tech) {
        // With one frame in total, the thrower reaches its last frame in the same step in which
        // the throw connects. That puts the end of the old move and the cast of the tech move into
        // one step.
        Ref<MoveInfo> move = NewMove(name, 1);
        auto hit = New<Hit>();
        hit->hitConfirmType = HitConfirmType::Throw;
        hit->techable = true;
        hit->techMove = NewMove(tech, 40);
        hit->throwMove = NewMove(name + " Hold", 40);
        auto box = New<HurtBox>();
        box->bodyPart = BodyPart::upperTorso;
        box->radius = 3;
        hit->hurtBoxes = {box};
        // Starting at 0 puts the freshly cast throws in their window from the outset, so both can
        // meet in a single step.
        hit->activeFramesBegin = 0;
        hit->activeFramesEnds = 5;
        move->hits = {hit};
        return move;
    };
    p2->transform().SetPosition(p1->transform().position() + Vector3(1.0f, 0, 0));
    GiveOpponentAThrowCollider();
    Ref<MoveInfo> p2Throw = throwMove("P2 Throw", "P2 Tech");
    // Player 2's throw must still be running when player 1's connects, so it gets 60 frames
    // instead of 1.
    p2Throw->totalFrames = 60;
    p2->CastMove(p2Throw, true);
    p1->CastMove(throwMove("P1 Throw", "P1 Tech"), true);
    F().Steps(1);
    EXPECT_EQ(Current(p1), "P1 Tech") << "cast, and not ended by the thrower's last frame";
    EXPECT_EQ(Current(p2), "P2 Tech");
}

TEST_F(ControlsMoveTest, AThrowWithoutATechHolds) {
    p2->transform().SetPosition(p1->transform().position() + Vector3(1.0f, 0, 0));
    Ref<MoveInfo> move = NewMove("Grab", 10);
    Ref<Hit> hit = AddReachingHit(move, 1, 3);
    hit->hitConfirmType = HitConfirmType::Throw;
    // The opponent has no throw of its own to break this one with, so player 1 goes on into
    // throwMove in the step that connects.
    hit->throwMove = NewMove("Grab Hold", 40);
    GiveOpponentAThrowCollider();
    p1->CastMove(move, true);
    F().Steps(1);
    EXPECT_EQ(Current(p1), "Grab Hold");
}

TEST_F(ControlsMoveTest, OnlyTheIntroMoveMarksTheIntroPlayedAndAnnouncesTheRound) {
    // The comparison is exact: "intro" in lower case does not count.
    for (const char* name : {"Intro", "intro", "Outro"}) {
        Fresh();
        F().Steps(10);
        // The move set's intro is another move than the one cast below, so the result depends on
        // the name of the move that ends and not on the move set's slot.
        p1->MoveSet()->intro = NewMove("Waiting intro", 200);
        // Both marks go back to the state before an intro, so what is seen afterwards comes from
        // the move cast below.
        p1->SetIntroPlayed(false);
        Vorn::ResetRoundCast();
        int rounds = 0;
        Vorn::RoundBeginsHandler onRound = [&](int) { ++rounds; };
        Vorn::OnRoundBegins().Add(onRound);
        // Three frames, so the move ends in the third step, still within the steps run here.
        p1->CastMove(NewMove(name, 3), true);
        F().Steps(3);
        Vorn::OnRoundBegins().Remove(onRound);
        const bool intro = std::string(name) == "Intro";
        EXPECT_EQ(p1->introPlayed(), intro) << name;
        EXPECT_EQ(rounds, intro ? 1 : 0) << name;
    }
}

TEST_F(ControlsMoveTest, SlowMotionHalvesTheTimeScaleForItsDuration) {
    // The slow motion ends by going back to the game speed, so it is set to the 1.0 that the loop
    // waits for.
    F().config()->gameSpeed = 1;
    Ref<MoveInfo> move = NewMove("Slow");
    move->slowMoEffects = {AtFrame<SlowMoEffect>(1)};
    move->slowMoEffects[0]->percentage = 50;
    move->slowMoEffects[0]->duration = 0.5f;
    p1->CastMove(move, true);
    int passes = 0;
    // The body has to run first, as the scale is still 1 before the record fires.
    do {
        F().Steps(1);
        ++passes;
        if (passes == 1) {
            EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
        }
    } while (platform::Time::timeScale() != 1.0f && passes < 100);
    // The duration counts in real steps and is not stretched by the slowed time: 0.5 seconds at 60
    // steps a second is 30.
    EXPECT_EQ(passes, 30);
}

TEST_F(ControlsMoveTest, RecordsWithoutATemplateStayUncast) {
    Ref<MoveInfo> move = NewMove("Empty");
    move->projectiles = {AtFrame<Projectile>(1)};
    move->particleEffects = {AtFrame<MoveParticleEffect>(1)};
    move->soundEffects = {AtFrame<SoundEffect>(1)};
    p1->CastMove(move, true);
    // Two steps beyond the casting frame, so a late cast would be noticed as well.
    F().Steps(3);
    EXPECT_FALSE(p1->currentMove->projectiles[0]->casted);
    EXPECT_FALSE(p1->currentMove->particleEffects[0]->casted);
    EXPECT_TRUE(p1->currentMove->soundEffects[0]->casted) << "a sound record fires without a clip";
    EXPECT_TRUE(p1->projectiles.empty());
}

TEST_F(ControlsMoveTest, CinematicsFollowTheFightersSide) {
    for (int mirror : {-1, 1}) {
        Fresh();
        Ref<MoveInfo> move = NewMove("Cinematic", 60);
        auto camera = New<CameraMovement>();
        camera->cinematicType = CinematicType::CameraEditor;
        camera->castingFrame = 1;
        camera->position = Vector3(2, 1, -5);
        camera->duration = 0.5f;
        move->cameraMovements = {camera};
        p1->CastMove(move, true);
        // Changed between the cast and the step, so the side is taken when the record fires and
        // not when the move is cast.
        p1->mirror = mirror;
        F().Steps(1);
        // With mirror -1 the camera keeps x = 2, and with mirror 1 it goes to -2.
        EXPECT_FLOAT_EQ(p1->currentMove->cameraMovements[0]->position.x, 2.0f * -mirror);
        EXPECT_FLOAT_EQ(camera->position.x, 2.0f) << "the asset keeps its value";
        EXPECT_EQ(ManagerState::cameraScript()->GetCameraOwner(), p1->gameObject().name);
    }
}

TEST_F(ControlsMoveTest, AnAnimationFileCinematicLastsItsClipAtItsSpeed) {
    ASSERT_TRUE(LowKick() && LowKick()->animationClip);
    // Borrowed because the cinematic needs a real clip with a length; what it animates does not
    // matter here.
    Ref<AnimationClip> clip = LowKick()->animationClip.asset;
    Ref<MoveInfo> move = NewMove("Rig", 200);
    auto camera = New<CameraMovement>();
    camera->cinematicType = CinematicType::AnimationFile;
    camera->castingFrame = 1;
    camera->animationClip.asset = clip;
    camera->camAnimationSpeed = 2;
    camera->freezePhysics = true;
    move->cameraMovements = {camera};
    p1->CastMove(move, true);
    F().Steps(1);
    const Ref<CameraMovement>& running = p1->currentMove->cameraMovements[0];
    // At speed 2 the clip is through in half its length, and that replaces any duration set on the
    // record.
    EXPECT_FLOAT_EQ(running->duration, clip->length / 2);
    ASSERT_TRUE(p1->cameraParent);
    EXPECT_EQ(p1->cameraParent->name, "Camera Parent");
    EXPECT_EQ(p1->cameraParent->transform().parent(), &p1->transform());
    auto player = p1->cameraParent->GetComponent<platform::LegacyAnimation>();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->IsPlaying("cam"));
    // Skipped when the match has no main camera.
    if (auto main = platform::Camera::main()) {
        EXPECT_EQ(main->gameObject().transform().parent(), &p1->cameraParent->transform());
    }
    EXPECT_TRUE(Vorn::freezePhysics());

    // Once its time is up the camera goes back to the fight camera and the rig is destroyed.
    const int steps = static_cast<int>(running->duration * 60) + 3;
    F().Steps(steps);
    EXPECT_TRUE(running->over);
    EXPECT_FALSE(Vorn::freezePhysics());
    EXPECT_FALSE(p1->cameraParent);
}

TEST_F(ControlsMoveTest, AnOverrideTakesControlOfTheOpponent) {
    Ref<MoveInfo> move = NewMove("Throw", 60);
    auto control = AtFrame<OpponentOverride>(1);
    control->stun = true;
    control->stunTime = 30;
    control->position = Vector3(1.5f, 0.5f, 0);
    control->blendSpeed = 40;
    control->standUpOptions = StandUpOptions::HighKnockdownClip;
    control->overrideHitAnimations = true;
    // Listed first and for another character, so the choice must go by characterName and not by
    // position. The general `move` set below must lose to the specific one too.
    auto other = New<CharacterSpecificMoves>();
    other->characterName = "Someone Else";
    other->move = NewMove("Other Reaction");
    auto mine = New<CharacterSpecificMoves>();
    mine->characterName = p1->opInfo->characterName;
    mine->move = NewMove("Thrown", 60);
    control->characterSpecificMoves = {other, mine};
    control->move = NewMove("Generic Reaction");
    move->opponentOverride = {control};
    // The opponent is in a move of its own, which the override has to replace.
    p2->CastMove(NewMove("Busy", 60), true);
    p1->CastMove(move, true);
    F().Steps(1);

    EXPECT_NEAR(p2->stunTime, 0.5f, 1.5f / 60) << "30 frames, less at most the opponent's own stun step";
    EXPECT_EQ(p2->currentSubState, SubStates::Stunned);
    EXPECT_EQ(Current(p2), "Thrown");
    EXPECT_TRUE(p2->currentMove->hitAnimationOverride);
    EXPECT_EQ(p2->currentMove->standUpOptions, StandUpOptions::HighKnockdownClip);
    ASSERT_TRUE(p2->activePullIn);
    EXPECT_EQ(p2->activePullIn->speed, 40);
    // The offset is given for a fighter facing +x and turns with its side: 1.5 to the right for
    // mirror -1. The position is taken after the step, hence the wide tolerance in the next check.
    const Vector3 expected = p1->transform().position() + Vector3(1.5f * -p1->mirror, 0.5f, 0);
    EXPECT_NEAR(p2->activePullIn->position.x, expected.x, 0.2f);
    EXPECT_TRUE(p1->currentMove->opponentOverride[0]->casted);
}

TEST_F(ControlsMoveTest, CancelWindowsOpenByTheirLinkType) {
    struct Case {
        LinkType type;
        bool strike, block, parry;
        bool opens;
    };
    // With the link's other fields left at their defaults, HitConfirm accepts a strike or a block.
    // CounterMove ignores the strike and needs the parry.
    const Case cases[] = {
        {LinkType::NoConditions, false, false, false, true},
        {LinkType::HitConfirm, false, false, false, false},
        {LinkType::HitConfirm, true, false, false, true},
        {LinkType::HitConfirm, false, true, false, true},
        {LinkType::CounterMove, true, false, false, false},
        {LinkType::CounterMove, false, false, true, true},
    };
    for (const Case& c : cases) {
        Fresh();
        Ref<MoveInfo> move = NewMove("Linked", 60);
        auto link = New<FrameLink>();
        link->linkType = c.type;
        link->activeFramesBegins = 2;
        link->activeFramesEnds = 4;
        move->frameLinks = {link};
        p1->CastMove(move, true);
        // Kept for the whole case, since the confirm flags must go onto the running copy; they are
        // set by hand, so no hit has to land.
        Ref<MoveInfo> running = p1->currentMove;
        running->hitConfirmOnStrike = c.strike;
        running->hitConfirmOnBlock = c.block;
        running->hitConfirmOnParry = c.parry;
        std::vector<bool> open;
        for (int frame = 1; frame <= 5; ++frame) {
            F().Steps(1);
            open.push_back(running->frameLinks[0]->cancelable);
        }
        // The end frame belongs to this window: it opens at 2 and is still open at 4.
        const std::vector<bool> expected = c.opens ? std::vector<bool>{false, true, true, true, false}
                                                   : std::vector<bool>{false, false, false, false, false};
        EXPECT_EQ(open, expected) << static_cast<int>(c.type) << c.strike << c.block << c.parry;
        EXPECT_EQ(running->cancelable, c.opens) << "the move stays cancelable after the window";
    }
}

TEST_F(ControlsMoveTest, InvincibilityHidesTheBoxesThroughItsWindow) {
    Ref<MoveInfo> move = NewMove("Dodge", 60);
    auto window = New<InvincibleBodyParts>();
    window->activeFramesBegin = 2;
    window->activeFramesEnds = 4;
    window->ignoreBodyColliders = true;
    move->invincibleBodyParts = {window};
    p1->CastMove(move, true);
    std::vector<bool> ignoring;
    std::vector<bool> hidden;
    for (int frame = 1; frame <= 5; ++frame) {
        F().Steps(1);
        ignoring.push_back(p1->ignoreBodyColliders);
        hidden.push_back(p1->myHitBoxesScript->hitBoxes.front()->hide);
    }
    // Here the end frame is outside: with 2 to 4 the fighter is covered at frames 2 and 3 and open
    // again at 4, unlike hits and cancel windows.
    EXPECT_EQ(ignoring, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, true, false, false}));
}

// A window that protects the head hides the casting fighter's own head box and nothing else, for either fighter
// of a mirror match casting the one shared move; the boxes a move file lists are replaced by the fighter's own.
TEST_F(ControlsMoveTest, APartialWindowHidesTheCastersOwnBoxesOfItsParts) {
    for (const bool mirrorMatch : {false, true}) {
        SCOPED_TRACE(mirrorMatch ? "Kira against Kira" : "Kira against Doran");
        // Builds and launches the match itself, because Fresh() has Kira and Doran fixed as the
        // pair and this test needs two of the same character.
        fixture_.reset();
        fixture_ = std::make_unique<FighterFixture>();
        F().WithoutIntros();
        F().Launch(F().kira, mirrorMatch ? F().kira : F().doran);
        F().StartFighters();
        F().h.loop().Frame();
        p1 = F().p1().Get();
        p2 = F().p2().Get();

        Ref<MoveInfo> move = NewMove("Duck", 60);
        auto window = New<InvincibleBodyParts>();
        window->completelyInvincible = false;
        window->bodyParts = {BodyPart::head};
        window->activeFramesBegin = 1;
        window->activeFramesEnds = 4;
        window->hitBoxes = {New<HitBox>()};  // as a move file may list it: a box of no fighter
        window->hitBoxes[0]->bodyPart = BodyPart::leftHand;
        move->invincibleBodyParts = {window};
        std::vector<ControlsScript*> casters{p1};
        if (mirrorMatch) casters.push_back(p2);
        // Both fighters cast the same asset. Each running copy needs its own caster's boxes, or
        // one fighter's window would hide the other's head.
        for (auto* fighter : casters) fighter->CastMove(move, true);
        F().Steps(2);

        // Puts a tiny strike right on a body part and tells whether anything there can be hit. The
        // small radius keeps a strike on a hidden head from touching the neighbouring boxes.
        auto struck = [](ControlsScript* fighter, BodyPart part) {
            auto& boxes = *fighter->myHitBoxesScript;
            // Clears the earlier probes, so each call tests the boxes anew.
            boxes.ResetHit();
            auto strike = New<HurtBox>();
            strike->radius = 0.01f;
            strike->position = boxes.GetPosition(part);
            const std::array<Ref<HurtBox>, 1> strikes{strike};
            return !boxes.TestCollision(strikes, HitConfirmType::Hit).empty();
        };
        for (auto* fighter : {p1, p2}) {
            const bool cast = std::find(casters.begin(), casters.end(), fighter) != casters.end();
            SCOPED_TRACE(fighter->playerNum);
            // A caster's head is out of reach. In the match against Doran, who casts nothing, his
            // head must still be hit.
            EXPECT_EQ(struck(fighter, BodyPart::head), !cast);
            EXPECT_TRUE(struck(fighter, BodyPart::upperTorso));
            // The listed box names the left hand. It must not protect anything, since bodyParts
            // asks for the head alone.
            EXPECT_TRUE(struck(fighter, BodyPart::leftHand));
        }
        EXPECT_EQ(window->hitBoxes.size(), 1u) << "the shared asset is left as loaded";
        F().Steps(3);  // past the window
        for (auto* fighter : casters) EXPECT_TRUE(struck(fighter, BodyPart::head));
    }
}

// Doran's shipped bolt throw, the stance's own asset: a projectile with its template at frame 12.
TEST_F(ControlsMoveTest, AProjectileWithItsTemplateIsSpawnedAndHandedItsData) {
    Ref<MoveInfo> bolt = Shipped(p2, "Bolt Throw");
    ASSERT_TRUE(bolt && !bolt->projectiles.empty() && bolt->projectiles[0]->projectilePrefab);
    // Set on the move and not on the projectile, to show below that the spawn hands them over to
    // the projectile's data.
    bolt->gaugeGainOnHit = 3;
    bolt->opGaugeGainOnParry = 4;
    p2->CastMove(bolt, true);
    const Ref<MoveInfo> running = p2->currentMove;
    // Stops at the step that spawns the bolt, so the frame counter can be checked at that very
    // moment. The limit of 20 lies past frame 12.
    for (int i = 0; i < 20 && p2->projectiles.empty(); ++i) F().Steps(1);
    ASSERT_EQ(p2->projectiles.size(), 1u);
    EXPECT_EQ(running->currentFrame, 12);
    const auto& projectile = p2->projectiles[0];
    ASSERT_TRUE(projectile);
    EXPECT_EQ(projectile->data, running->projectiles[0]) << "the running copy's record";
    EXPECT_TRUE(running->projectiles[0]->casted);
    EXPECT_FALSE(bolt->projectiles[0]->casted);
    EXPECT_EQ(projectile->data->gaugeGainOnHit, 3);
    EXPECT_EQ(projectile->data->opGaugeGainOnParry, 4);
    EXPECT_EQ(projectile->mirror, p2->mirror);
    EXPECT_EQ(projectile->myControlsScript.Get(), p2);
    EXPECT_EQ(projectile->opControlsScript.Get(), p1);
    // It hangs from the engine and not from the fighter, so it does not move along with the one
    // who threw it.
    EXPECT_EQ(projectile->transform().parent(), &Vorn::gameEngine()->transform());
    F().Steps(10);
    // The `casted` mark keeps the record from firing again while the move runs on.
    EXPECT_EQ(p2->projectiles.size(), 1u) << "fired once";
}

TEST_F(ControlsMoveTest, AParticleEffectIsPlacedAtItsBodyPartWithItsOffsetAndDestroyedInTime) {
    // Fetched from the first match and held by a Ref, so the template is still there after Fresh()
    // has replaced that match.
    Ref<MoveInfo> bolt = Shipped(p2, "Bolt Throw");
    ASSERT_TRUE(bolt);
    struct Case {
        int mirror;
        bool stick;
    };
    for (const Case c : {Case{-1, false}, Case{1, false}, Case{-1, true}}) {
        Fresh();
        Ref<MoveInfo> move = NewMove("Sparks");
        auto effect = AtFrame<MoveParticleEffect>(2);
        effect->particleEffect = New<ParticleInfo>();
        // The bolt's template serves as the effect, since any object that can be spawned will do.
        effect->particleEffect->prefab = bolt->projectiles[0]->projectilePrefab;
        effect->particleEffect->bodyPart = BodyPart::rightHand;
        effect->particleEffect->positionOffSet = Vector3(0.5f, 0.25f, 0);
        effect->particleEffect->duration = 0.1f;
        effect->particleEffect->stick = c.stick;
        effect->particleEffect->lockLocalPosition = c.stick;
        move->particleEffects = {effect};
        int fired = 0;
        Vorn::ParticleEffectsHandler onEffect = [&](Ref<MoveInfo>, Ref<CharacterInfo>, Ref<MoveParticleEffect>) {
            ++fired;
        };
        Vorn::OnParticleEffects().Add(onEffect);
        // An effect that does not stick becomes a new child of the engine, at the index equal to
        // the old count.
        const int before = Vorn::gameEngine()->transform().childCount();
        p1->CastMove(move, true);
        p1->mirror = c.mirror;
        p1->Physics()->freeze = true;  // the fighter and its bones stay where they are
        F().Steps(2);
        Vorn::OnParticleEffects().Remove(onEffect);
        EXPECT_EQ(fired, 1);
        EXPECT_TRUE(p1->currentMove->particleEffects[0]->casted);
        platform::Transform* spawned = nullptr;
        if (c.stick) {
            platform::Transform* hand = p1->myHitBoxesScript->GetTransform(BodyPart::rightHand);
            ASSERT_TRUE(hand);
            ASSERT_GT(hand->childCount(), 0);
            // A sticking effect is parented to the hand and is its newest child, hence the last
            // one. Its offset is then a local position, with x turned by the side: 0.5 for mirror
            // -1, -0.5 for mirror 1.
            spawned = hand->GetChild(hand->childCount() - 1);
            EXPECT_NEAR(spawned->localPosition.x, -0.5f * static_cast<float>(c.mirror), 1e-4f);
            EXPECT_NEAR(spawned->localPosition.y, 0.25f, 1e-4f);
        } else {
            ASSERT_EQ(Vorn::gameEngine()->transform().childCount(), before + 1);
            spawned = Vorn::gameEngine()->transform().GetChild(before);
            const Vector3 hand = p1->myHitBoxesScript->GetPosition(BodyPart::rightHand);
            EXPECT_NEAR(spawned->position().x, hand.x - 0.5f * static_cast<float>(c.mirror), 1e-3f);
            EXPECT_NEAR(spawned->position().y, hand.y + 0.25f, 1e-3f);
        }
        // A handle turns empty when its object is destroyed, while the plain pointer above would
        // not show it.
        platform::Handle<platform::GameObject> object(&spawned->gameObject());
        // A duration of 0.1 seconds is 6 steps, so after 8 more the effect must be gone.
        F().Steps(8);
        EXPECT_FALSE(object) << "destroyed after its duration";
    }
}

TEST_F(ControlsMoveTest, AnAppliedForcePushesTheFighterForward) {
    for (int mirror : {-1, 1}) {
        Fresh();
        Ref<MoveInfo> move = NewMove("Lunge");
        // Friction would eat into the force during the step, and the exact comparison below would
        // fail.
        move->ignoreFriction = true;
        auto force = AtFrame<AppliedForce>(2);
        force->force = Vector2(4, 0);
        force->resetPreviousHorizontal = true;
        move->appliedForces = {force};
        // An old force that must be dropped. Without the reset, the sum would be 13 for mirror -1
        // and 5 for mirror 1 instead of 4 and -4.
        p1->Physics()->horizontalForce = 9;
        p1->CastMove(move, true);
        p1->mirror = mirror;
        F().Steps(1);
        EXPECT_FALSE(p1->currentMove->appliedForces[0]->casted);
        // Given again, so the frame that fires the force sees the side under test whatever the
        // first step did to it.
        p1->mirror = mirror;
        F().Steps(1);
        EXPECT_TRUE(p1->currentMove->appliedForces[0]->casted);
        EXPECT_FLOAT_EQ(p1->Physics()->horizontalForce, 4.0f * static_cast<float>(-mirror)) << mirror;
    }
}

TEST_F(ControlsMoveTest, AStanceChangeSwitchesTheMoveSet) {
    auto second = New<MoveSetData>();
    second->combatStance = CombatStance::Stance2;
    // The second stance shares the first one's basic moves, so the fighter still has a full set of
    // them after the switch.
    second->basicMoves = p1->MoveSet()->basicMoves;
    p1->myInfo->moves.push_back(second);
    Ref<MoveInfo> move = NewMove("Switch");
    auto change = AtFrame<StanceChange>(2);
    change->newStance = CombatStance::Stance2;
    move->stanceChanges = {change};
    p1->CastMove(move, true);
    F().Steps(1);
    // Frame 1 comes before the record's frame 2, so the old stance must still be in place.
    EXPECT_EQ(p1->myInfo->currentCombatStance, CombatStance::Stance1);
    F().Steps(1);
    EXPECT_EQ(p1->myInfo->currentCombatStance, CombatStance::Stance2);
    EXPECT_TRUE(p1->currentMove->stanceChanges[0]->casted);
}

// The block area raises a guard held back (a held direction away from the attacker) and lowers it after its
// window; a fighter not holding back does not block.
TEST_F(ControlsMoveTest, ABlockAreaRaisesTheGuardOfAnOpponentHoldingBack) {
    for (const bool holdBack : {true, false}) {
        Fresh();
        F().StepUntilTheFight();
        F().config()->blockOptions->blockType = BlockType::HoldBack;
        p2->transform().SetPosition(p1->transform().position() + Vector3(1.5f, 0, 0));
        // Player 2 stands right of player 1: away from it is +x.
        F().Axis(2, InputReferenceType::HorizontalAxis, holdBack ? 1.0f : 0.0f);
        // Three steps for the stick to reach the fighter. Holding back gives potentialBlock at
        // this point and no raised guard yet.
        F().Steps(3);
        EXPECT_EQ(p2->potentialBlock, holdBack);
        Ref<MoveInfo> move = NewMove("Threat", 40);
        move->blockableArea = New<BlockArea>();
        move->blockableArea->bodyPart = BodyPart::upperTorso;
        move->blockableArea->radius = 3;
        move->blockableArea->activeFramesBegin = 2;
        move->blockableArea->activeFramesEnds = 5;
        p1->CastMove(move, true);
        std::vector<bool> blocking;
        for (int frame = 1; frame <= 6; ++frame) {
            F().Steps(1);
            blocking.push_back(p2->isBlocking);
            // The area stays on the attacker's boxes until the move ends.
            EXPECT_EQ(p1->myHitBoxesScript->blockableArea != nullptr, frame >= 2) << frame;
        }
        p1->KillCurrentMove();
        EXPECT_FALSE(p1->myHitBoxesScript->blockableArea);
        // The guard is up at frames 2, 3 and 4; the end frame 5 is already outside.
        const std::vector<bool> expected = holdBack ? std::vector<bool>{false, true, true, true, false, false}
                                                    : std::vector<bool>(6, false);
        EXPECT_EQ(blocking, expected) << holdBack;
        if (holdBack) {
            // A character without a clip for this pose passes, as there is nothing to play.
            EXPECT_TRUE(p2->MoveSet()->IsAnimationPlaying(p2->MoveSet()->basicMoves->blockingHighPose->name) ||
                        !p2->MoveSet()->basicMoves->blockingHighPose->clip1);
        }
        F().Axis(2, InputReferenceType::HorizontalAxis, 0);
    }
}

// A template cinematic does not drive the fight camera: it is not timed out and lasts until the move ends.
TEST_F(ControlsMoveTest, APrefabCinematicTakesTheCameraUntilTheMoveEnds) {
    Ref<MoveInfo> bolt = Shipped(p2, "Bolt Throw");
    ASSERT_TRUE(bolt);
    Ref<MoveInfo> move = NewMove("Scene", 30);
    auto camera = AtFrame<CameraMovement>(1);
    camera->cinematicType = CinematicType::Prefab;
    camera->prefab = bolt->projectiles[0]->projectilePrefab;
    camera->duration = 0.2f;
    camera->freezePhysics = true;
    // Speeds are percentages: 50 becomes 0.5, and -20 would run backwards and is held at 0.
    camera->myAnimationSpeed = 50;
    camera->opAnimationSpeed = -20;
    move->cameraMovements = {camera};
    p1->CastMove(move, true);
    F().Steps(1);
    auto fightCamera = ManagerState::cameraScript();
    EXPECT_EQ(fightCamera->GetCameraOwner(), "Player1");
    EXPECT_FALSE(Vorn::freeCamera());
    ASSERT_TRUE(p1->cameraParent);
    EXPECT_EQ(p1->cameraParent->transform().position(), p1->transform().position());
    EXPECT_TRUE(Vorn::freezePhysics() && p1->Physics()->freeze && p2->Physics()->freeze);
    EXPECT_TRUE(fightCamera->cinematicFreeze);
    // Both fighters' animations follow the cinematic's speeds, a negative one held at 0.
    EXPECT_FLOAT_EQ(p1->MoveSet()->GetAnimationSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(p2->MoveSet()->GetAnimationSpeed(), 0.0f);
    EXPECT_TRUE(p1->MoveSet()->animationPaused && p2->MoveSet()->animationPaused);

    // A handle tells later whether the rig was destroyed, also after cameraParent has been let go.
    platform::Handle<platform::GameObject> rig = p1->cameraParent;
    // A duration of 0.2 seconds would be over after 12 steps, so 20 are enough to show that it is
    // ignored.
    F().Steps(20);
    ASSERT_TRUE(p1->currentMove);
    EXPECT_FALSE(p1->currentMove->cameraMovements[0]->over) << "past its duration, still running";
    EXPECT_TRUE(rig);
    for (int i = 0; i < 40 && p1->currentMove; ++i) F().Steps(1);
    EXPECT_FALSE(p1->currentMove);
    EXPECT_FALSE(rig);
    // The end of the move has to undo all that the cinematic took: the camera, the freeze on both
    // fighters and the pause on both animations.
    EXPECT_EQ(fightCamera->GetCameraOwner(), "");
    EXPECT_FALSE(Vorn::freezePhysics() || p1->Physics()->freeze || p2->Physics()->freeze);
    EXPECT_FALSE(p1->MoveSet()->animationPaused || p2->MoveSet()->animationPaused);
}

TEST_F(ControlsMoveTest, AHitPullsTheAttackerInToItsOpponent) {
    for (const bool forceStand : {false, true}) {
        Fresh();
        Ref<MoveInfo> move = NewMove("Reel");
        Ref<Hit> hit = AddReachingHit(move, 1, 2);
        hit->pullSelfIn->characterBodyPart = BodyPart::rightHand;
        hit->pullSelfIn->enemyBodyPart = BodyPart::upperTorso;
        hit->pullSelfIn->speed = 60;  // the whole way in one step at 60 fps
        hit->pullSelfIn->forceStand = forceStand;
        p1->CastMove(move, true);
        // Lifted off the ground, so that forceStand, which brings the fighter down to 0, can be
        // told from a pull that keeps the height.
        p1->transform().localPosition.y = 0.5f;
        // Player 1's step alone: nothing moves the bones or the opponent meanwhile.
        const Vector3 target = p2->myHitBoxesScript->GetPosition(BodyPart::upperTorso);
        const Vector3 own = p1->myHitBoxesScript->GetPosition(BodyPart::rightHand);
        // The whole body moves by the gap between the two parts, so the hand lands on the chest.
        // If the chest is 1.0 ahead and the hand already 0.4, the body goes 0.6.
        const Vector3 expected = p1->transform().position() + (target - own);
        p1->DoFixedUpdate();
        ASSERT_TRUE(p1->currentMove && p1->currentMove->hitConfirmOnStrike);
        // The hit pause holds the attacker; the pull waits for it.
        const Ref<PullIn> pull = p1->activePullIn;
        ASSERT_TRUE(pull) << forceStand;
        EXPECT_NEAR(pull->position.x, expected.x, 1e-4f);
        EXPECT_NEAR(pull->position.y, forceStand ? 0.0f : expected.y, 1e-4f);
        EXPECT_EQ(pull->position.z, 0.0f);
        EXPECT_EQ(pull->speed, 60);
        EXPECT_EQ(p1->transform().position().y, forceStand ? 0.0f : 0.5f) << "forced to stand at once";
        // The hit pause comes before the pull, so the number of steps is left open up to a limit.
        for (int i = 0; i < 120 && p1->activePullIn; ++i) F().Steps(1);
        EXPECT_FALSE(p1->activePullIn);
        EXPECT_NEAR(p1->transform().position().x, expected.x, 1e-3f) << forceStand;
    }
}

TEST_F(ControlsMoveTest, AHitOnACorneredOpponentPushesTheAttackerBack) {
    struct Case {
        const char* name;
        float opponentX;
        bool cornerPush, neverCornerPush;
        float pushed;
    };
    const Case cases[] = {
        {"cornered", 37, true, false, -5},
        {"left corner", -37, true, false, 5},
        {"in the open", 10, true, false, 0},
        {"no corner push", 37, false, false, 0},
        {"never corner push", 37, true, true, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        F().config()->comboOptions->neverCornerPush = c.neverCornerPush;
        // Puts the attacker on the inner side of the opponent: at 36 for an opponent at 37, and at
        // -36 for one at -37.
        const float side = c.opponentX > 0 ? -1.0f : 1.0f;
        p1->transform().SetPosition(Vector3(c.opponentX + side, 0, 0));
        p2->transform().SetPosition(Vector3(c.opponentX, 0, 0));
        p1->mirror = c.opponentX > 0 ? -1 : 1;
        Ref<MoveInfo> move = NewMove("Push");
        move->ignoreFriction = true;
        Ref<Hit> hit = AddReachingHit(move, 1, 2);
        // The helper has moved the opponent to one unit right of player 1. For the left corner
        // that is -36 + 1 = -35, so the wanted -37 is set again.
        p2->transform().SetPosition(Vector3(c.opponentX, 0, 0));
        hit->cornerPush = c.cornerPush;
        hit->pushForce = Vector2(5, 0);
        p1->CastMove(move, true);
        p1->DoFixedUpdate();
        ASSERT_TRUE(p1->currentMove && p1->currentMove->hitConfirmOnStrike) << c.name;
        // The push is opposite to the attacker's facing: -5 for one that faces right with mirror
        // -1, and 5 at the left corner.
        EXPECT_FLOAT_EQ(p1->Physics()->horizontalForce, c.pushed) << c.name;
    }
}

TEST_F(ControlsMoveTest, AnotherOwnersCameraIsNotReleased) {
    auto fightCamera = ManagerState::cameraScript();
    p1->CastMove(NewMove("Mine", 60), true);
    // Takes the camera away from player 1 while its move runs. The kill must then leave the camera
    // and both freezes as they are, since they belong to the other owner.
    fightCamera->SetCameraOwner("Player2");
    Vorn::SetFreezePhysics(true);
    p1->Physics()->freeze = true;
    p1->KillCurrentMove();
    EXPECT_EQ(fightCamera->GetCameraOwner(), "Player2");
    EXPECT_TRUE(Vorn::freezePhysics());
    EXPECT_TRUE(p1->Physics()->freeze);
}

// Every queued restore gives back the game speed, also while a later slow motion still runs.
TEST_F(ControlsMoveTest, OverlappingSlowMotionsEndWithTheFirstRestore) {
    F().config()->gameSpeed = 1;
    Ref<MoveInfo> move = NewMove("Slower", 120);
    move->slowMoEffects = {AtFrame<SlowMoEffect>(1), AtFrame<SlowMoEffect>(5)};
    move->slowMoEffects[0]->percentage = 50;
    move->slowMoEffects[0]->duration = 0.5f;
    move->slowMoEffects[1]->percentage = 25;
    move->slowMoEffects[1]->duration = 1;
    p1->CastMove(move, true);
    std::vector<std::pair<int, float>> changes;
    float scale = platform::Time::timeScale();
    // The frame counter goes on at one frame a step under slow motion, so the second record fires
    // in pass 5. Its own restore falls due around pass 64, within these 70.
    for (int pass = 1; pass <= 70; ++pass) {
        F().Steps(1);
        if (platform::Time::timeScale() != scale) {
            scale = platform::Time::timeScale();
            changes.emplace_back(pass, scale);
        }
    }
    // The first restore comes in pass 30 and ends both effects. The second one sets the same 1.0
    // again, so it leaves no entry.
    EXPECT_EQ(changes, (std::vector<std::pair<int, float>>{{1, 0.5f}, {5, 0.25f}, {30, 1.0f}}));
}

TEST_F(ControlsMoveTest, AnOpenCancelWindowStaysOpenWhenItsConditionIsGone) {
    Ref<MoveInfo> move = NewMove("Confirm", 60);
    auto link = New<FrameLink>();
    link->linkType = LinkType::HitConfirm;
    link->onStrike = true;
    link->activeFramesBegins = 2;
    link->activeFramesEnds = 5;
    move->frameLinks = {link};
    p1->CastMove(move, true);
    Ref<MoveInfo> running = p1->currentMove;
    std::vector<bool> open;
    for (int frame = 1; frame <= 6; ++frame) {
        // True just for the step that reaches frame 2. The condition is needed to open the window,
        // and from then on the end frame alone closes it.
        running->hitConfirmOnStrike = frame == 2;
        F().Steps(1);
        open.push_back(running->frameLinks[0]->cancelable);
    }
    EXPECT_EQ(open, (std::vector<bool>{false, true, true, true, true, false}));
    EXPECT_TRUE(running->cancelable);
}

TEST_F(ControlsMoveTest, OverridePullInsReuseTheOpponentsOwnRecordFromItsDefaults) {
    Ref<MoveInfo> move = NewMove("Twice", 60);
    move->opponentOverride = {AtFrame<OpponentOverride>(1), AtFrame<OpponentOverride>(2)};
    move->opponentOverride[0]->blendSpeed = 10;
    move->opponentOverride[1]->blendSpeed = 20;
    // Both overrides stun, so the second one finds the opponent still held by the first.
    move->opponentOverride[0]->stun = move->opponentOverride[1]->stun = true;
    move->opponentOverride[0]->stunTime = move->opponentOverride[1]->stunTime = 60;
    p1->CastMove(move, true);
    F().Steps(1);
    const Ref<PullIn> first = p2->activePullIn;
    ASSERT_TRUE(first);
    // Spoils two fields of the record, so the second override shows whether it puts them back
    // before reusing it.
    first->targetDistance = 7;
    first->forceStand = !first->forceStand;
    F().Steps(1);
    ASSERT_TRUE(p2->activePullIn);
    EXPECT_EQ(p2->activePullIn, first) << "the same record";
    EXPECT_EQ(p2->activePullIn->speed, 20);
    // Compared with a new PullIn, so the check follows the type's defaults if they change.
    EXPECT_EQ(p2->activePullIn->targetDistance, PullIn{}.targetDistance);
    EXPECT_EQ(p2->activePullIn->forceStand, PullIn{}.forceStand);
}

TEST_F(ControlsMoveTest, AHitConnectsUnlessOneOfItsRulesForbidsIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing. Each one alters the
        // defender or the hit from a standing opponent and a default hit.
        void (*set)(ControlsScript&, Hit&);
        bool valid;
    };
    const Case cases[] = {
        {"standing", [](ControlsScript&, Hit&) {}, true},
        {"combo limit", [](ControlsScript& c, Hit&) { c.comboHits = Vorn::config()->comboOptions->maxCombo; }, false},
        {"not a ground hit", [](ControlsScript&, Hit& h) { h.groundHit = false; }, false},
        {"not a crouching hit",
         [](ControlsScript& c, Hit& h) {
             c.currentState = PossibleStates::Crouch;
             h.crouchingHit = false;
         },
         false},
        {"not an air hit",
         [](ControlsScript& c, Hit& h) {
             c.transform().localPosition.y = 1;
             c.currentState = PossibleStates::StraightJump;
             h.airHit = false;
         },
         false},
        {"an air hit in the air",
         [](ControlsScript& c, Hit& h) {
             c.transform().localPosition.y = 1;
             c.currentState = PossibleStates::ForwardJump;
             // With the ground hit switched off, it must be the air rule that lets this one in.
             h.groundHit = false;
         },
         true},
        {"not a stun hit",
         [](ControlsScript& c, Hit& h) {
             c.currentSubState = SubStates::Stunned;
             h.stunHit = false;
         },
         false},
        {"not a down hit", [](ControlsScript& c, Hit&) { c.currentState = PossibleStates::Down; }, false},
        {"a down hit", [](ControlsScript& c, Hit& h) {
             c.currentState = PossibleStates::Down;
             // A default hit does not reach a fighter who is down, as the row before shows, so the
             // flag has to be set.
             h.downHit = true;
         },
         true},
        {"basic move condition",
         [](ControlsScript& c, Hit& h) {
             c.currentBasicMove = BasicMoveReference::Idle;
             h.opponentConditions->basicMoveLimitation = {BasicMoveReference::Crouching};
         },
         false},
        {"stance condition",
         [](ControlsScript&, Hit& h) {
             auto crouching = New<PossibleMoveStates>();
             crouching->possibleState = PossibleStates::Crouch;
             h.opponentConditions->possibleMoveStates = {crouching};
         },
         false},
    };
    for (const Case& c : cases) {
        // The setters change the defender, so each case needs a new match to start from a standing
        // opponent.
        Fresh();
        auto hit = New<Hit>();
        c.set(*p2, *hit);
        EXPECT_EQ(p2->ValidateHit(hit), c.valid) << c.name;
    }
    // The rules are tried in order: a hit refused by the combo limit does not test the ground.
    Fresh();
    p2->comboHits = F().config()->comboOptions->maxCombo;
    p2->transform().localPosition.y = 0.015f;
    EXPECT_FALSE(p2->ValidateHit(New<Hit>()));
    // The unchanged height is how the test sees that checking stopped at the combo limit.
    EXPECT_EQ(p2->transform().localPosition.y, 0.015f);
}

TEST_F(ControlsMoveTest, TheStanceDecidesWhichHitsCanBeGuarded) {
    struct Case {
        HitType type;
        PossibleStates state;
        bool airborne, allowAirBlock;
        bool blocks;
    };
    const Case cases[] = {
        {HitType::Mid, PossibleStates::Stand, false, false, true},
        {HitType::Mid, PossibleStates::StraightJump, true, false, false},
        {HitType::Mid, PossibleStates::StraightJump, true, true, true},
        {HitType::Low, PossibleStates::Stand, false, false, false},
        {HitType::Low, PossibleStates::Crouch, false, false, true},
        {HitType::Sweep, PossibleStates::Crouch, false, false, true},
        {HitType::Overhead, PossibleStates::Crouch, false, false, false},
        {HitType::Overhead, PossibleStates::Stand, false, false, true},
        {HitType::HighKnockdown, PossibleStates::StraightJump, true, false, false},
        {HitType::KnockBack, PossibleStates::StraightJump, true, false, false},
        {HitType::KnockBack, PossibleStates::StraightJump, true, true, true},
    };
    BlockOptions& options = *F().config()->blockOptions;
    options.blockType = BlockType::HoldBack;
    options.parryType = ParryType::TapForward;
    for (const Case& c : cases) {
        // State, height and both switches are written for every row, so the table can run on one
        // match without leftovers.
        p2->currentState = c.state;
        p2->transform().localPosition.y = c.airborne ? 1.0f : 0.0f;
        options.allowAirBlock = c.allowAirBlock;
        // The opposite of the block switch, so in the air exactly one of guard and parry is
        // allowed. A parry that read the block's switch would fail each airborne row.
        options.allowAirParry = !c.allowAirBlock;
        // Works because `c` is a reference into the array; with a copy the difference would mean
        // nothing.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(p2->TestBlockStances(c.type), c.blocks) << "row " << row;
        // The parry reads its own switch for the air.
        EXPECT_EQ(p2->TestParryStances(c.type), c.airborne ? !c.blocks : c.blocks)
            << "row " << row;
    }
    // The same standing fighter and Mid hit as in the first row, which could be guarded; with no
    // block type set, the guard is refused.
    options.blockType = BlockType::None;
    p2->currentState = PossibleStates::Stand;
    p2->transform().localPosition.y = 0;
    EXPECT_FALSE(p2->TestBlockStances(HitType::Mid));
}

TEST_F(ControlsMoveTest, TheMoveEndsAfterItsLastFrame) {
    int ends = 0;
    // A move's end is announced with a null move, and its start, which this handler also receives,
    // adds 0.
    Vorn::MoveHandler onMove = [&](Ref<MoveInfo> move, Ref<CharacterInfo>) { ends += move ? 0 : 1; };
    Vorn::OnMove().Add(onMove);
    p1->CastMove(NewMove("Short", 3), true);
    F().Steps(2);
    EXPECT_EQ(Current(p1), "Short");
    // The third step reaches frame 3 of 3 and ends the move at once, without a further step on its
    // last frame.
    F().Steps(1);
    Vorn::OnMove().Remove(onMove);
    EXPECT_EQ(Current(p1), "none");
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace vorn
