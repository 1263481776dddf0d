/*
 * Checks the records that describe a hit, its boxes, its pulls and its links to further moves: the
 * numbers their enumerations are stored as, the values of a fresh record, what Clone copies,
 * shares or resets, and how JSON is read into them. The parts lean on each other: a field absent
 * from the JSON keeps its default, so the default tests also fix what a short file means. The
 * loading tests pass a record and a LoadReport to Read; a wrong value becomes an issue in the
 * report while the field keeps its default.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "LoadingTest.h"
#include "data/Loading.h"
#include "TempDir.h"
#include "data/Hit.h"
#include "data/MoveInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"

// Loading a hit loads the moves it refers to, and a move holds animation clips: the loader needs the clip type
// complete. Until the engine's animation clips exist, an empty stand-in serves.
namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;
using platform::LogLevel;
using platform::Resources;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Read;

// Content files hold these enumerations as plain numbers: a "bodyPart" of 9 is read as rightHand.
// An enumerator inserted in the middle would shift those after it and silently change the meaning
// of existing files, so new ones belong at the end, with a row here.
TEST(HitEnumerations, KeepTheirStoredNumbers) {
    struct Case {
        int value;
        int number;
    };
    const Case numbers[] = {
        {static_cast<int>(BodyPart::none), 0},
        {static_cast<int>(BodyPart::head), 1},
        {static_cast<int>(BodyPart::upperTorso), 2},
        {static_cast<int>(BodyPart::lowerTorso), 3},
        {static_cast<int>(BodyPart::leftUpperArm), 4},
        {static_cast<int>(BodyPart::rightUpperArm), 5},
        {static_cast<int>(BodyPart::leftForearm), 6},
        {static_cast<int>(BodyPart::rightForearm), 7},
        {static_cast<int>(BodyPart::leftHand), 8},
        {static_cast<int>(BodyPart::rightHand), 9},
        {static_cast<int>(BodyPart::leftThigh), 10},
        {static_cast<int>(BodyPart::rightThigh), 11},
        {static_cast<int>(BodyPart::leftCalf), 12},
        {static_cast<int>(BodyPart::rightCalf), 13},
        {static_cast<int>(BodyPart::leftFoot), 14},
        {static_cast<int>(BodyPart::rightFoot), 15},
        {static_cast<int>(BodyPart::root), 16},
        {static_cast<int>(BodyPart::custom1), 17},
        {static_cast<int>(BodyPart::custom2), 18},
        {static_cast<int>(BodyPart::custom3), 19},
        {static_cast<int>(BodyPart::custom4), 20},
        {static_cast<int>(BodyPart::custom5), 21},
        {static_cast<int>(BodyPart::custom6), 22},
        {static_cast<int>(BodyPart::custom7), 23},
        {static_cast<int>(BodyPart::custom8), 24},
        {static_cast<int>(BodyPart::custom9), 25},
        {static_cast<int>(HitBoxType::high), 0},
        {static_cast<int>(HitBoxType::low), 1},
        {static_cast<int>(HitBoxShape::circle), 0},
        {static_cast<int>(HitBoxShape::rectangle), 1},
        {static_cast<int>(CollisionType::bodyCollider), 0},
        {static_cast<int>(CollisionType::hitCollider), 1},
        {static_cast<int>(CollisionType::noCollider), 2},
        {static_cast<int>(CollisionType::throwCollider), 3},
        {static_cast<int>(HitConfirmType::Hit), 0},
        {static_cast<int>(HitConfirmType::Throw), 1},
        {static_cast<int>(HitType::Mid), 0},
        {static_cast<int>(HitType::Low), 1},
        {static_cast<int>(HitType::Overhead), 2},
        {static_cast<int>(HitType::Launcher), 3},
        {static_cast<int>(HitType::HighKnockdown), 4},
        {static_cast<int>(HitType::MidKnockdown), 5},
        {static_cast<int>(HitType::KnockBack), 6},
        {static_cast<int>(HitType::Sweep), 7},
        {static_cast<int>(HitStrength::Weak), 0},
        {static_cast<int>(HitStrength::Medium), 1},
        {static_cast<int>(HitStrength::Heavy), 2},
        {static_cast<int>(HitStrength::Crumple), 3},
        {static_cast<int>(HitStrength::Custom1), 4},
        {static_cast<int>(HitStrength::Custom2), 5},
        {static_cast<int>(HitStrength::Custom3), 6},
        {static_cast<int>(HitStunType::FrameAdvantage), 0},
        {static_cast<int>(HitStunType::Frames), 1},
        {static_cast<int>(HitStunType::Seconds), 2},
        {static_cast<int>(DamageType::Percentage), 0},
        {static_cast<int>(DamageType::Points), 1},
        {static_cast<int>(LinkType::HitConfirm), 0},
        {static_cast<int>(LinkType::CounterMove), 1},
        {static_cast<int>(LinkType::NoConditions), 2},
        {static_cast<int>(CounterMoveType::MoveFilter), 0},
        {static_cast<int>(CounterMoveType::SpecificMove), 1},
    };
    // The row number counts from 0 over the whole table, not within one enumeration: BodyPart
    // fills rows 0 to 25, so row 26 is HitBoxType::high.
    for (size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(numbers[i].value, numbers[i].number) << "row " << i;
}

// Tries the edges of the ranges: for BodyPart, 25 is the last defined number, while 26 and -1 fall
// outside. The loading tests below expect the same limits, with 26 refused as a body part and 7 as
// a hit strength. An enumerator added at the end moves the limit and needs its rows changed here.
TEST(HitEnumerations, OnlyTheirNumbersAreDefined) {
    const std::pair<bool, bool> cases[] = {
        {EnumIsDefined(static_cast<BodyPart>(25)), true},
        {EnumIsDefined(static_cast<BodyPart>(26)), false},
        {EnumIsDefined(static_cast<BodyPart>(-1)), false},
        {EnumIsDefined(static_cast<HitType>(8)), false},
        {EnumIsDefined(static_cast<HitStrength>(6)), true},
        {EnumIsDefined(static_cast<HitStrength>(7)), false},
        {EnumIsDefined(static_cast<CollisionType>(4)), false},
        {EnumIsDefined(static_cast<HitStunType>(3)), false},
        {EnumIsDefined(static_cast<LinkType>(3)), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << "row " << i;
}

// These defaults apply to every field a file leaves out, so changing one changes the hits that
// rely on it. Of the flags for the opponent's state, only downHit starts false; groundHit is true
// like the crouching, air and stun ones.
TEST(HitDefaults, AFreshHitConnectsEverywhereButOnTheGround) {
    Hit hit;
    EXPECT_EQ(hit.hitConfirmType, HitConfirmType::Hit);
    EXPECT_TRUE(hit.techable);
    EXPECT_TRUE(hit.resetHitAnimations);
    EXPECT_TRUE(hit.groundHit);
    EXPECT_TRUE(hit.crouchingHit);
    EXPECT_TRUE(hit.airHit);
    EXPECT_TRUE(hit.stunHit);
    EXPECT_FALSE(hit.downHit);
    EXPECT_EQ(hit.spaceBetweenHits, Sensitivity::None);
    EXPECT_EQ(hit.spawnPoint, HitEffectSpawnPoint::StrokeHitBox);
    EXPECT_EQ(hit.hitStunType, HitStunType::Frames);
    EXPECT_TRUE(hit.overrideHitAcceleration);
    EXPECT_FLOAT_EQ(hit.accelerationMagnitude, 0.2f);
    EXPECT_EQ(hit.newHitAnimation, BasicMoveReference::HitKnockBack);
    // Files store this reference by number too, so 27 is pinned here; the loading test below
    // writes 27 and expects HitKnockBack.
    EXPECT_EQ(static_cast<int>(hit.newHitAnimation), 27);
    EXPECT_EQ(hit.newAirRecoveryType, AirRecoveryType::AllowMoves);
    EXPECT_TRUE(hit.cornerPush);
    EXPECT_TRUE(hit.groundBounce);
    EXPECT_FALSE(hit.wallBounce);
    EXPECT_EQ(hit.hitStrength, HitStrength::Weak);
    EXPECT_EQ(hit.damageType, DamageType::Percentage);
    EXPECT_EQ(hit.hitType, HitType::Mid);
    EXPECT_FALSE(hit.throwMove);
    EXPECT_FALSE(hit.techMove);
    // A fresh hit already owns its nested records. ASSERT stops the test on a null one, because
    // the next lines read through the pointer.
    ASSERT_TRUE(hit.opponentConditions);
    EXPECT_THAT(hit.opponentConditions->basicMoveLimitation, IsEmpty());
    EXPECT_THAT(hit.opponentConditions->possibleMoveStates, IsEmpty());
    ASSERT_TRUE(hit.hitEffects);
    EXPECT_THAT(hit.hurtBoxes, IsEmpty());
    ASSERT_TRUE(hit.pullEnemyIn);
    ASSERT_TRUE(hit.pullSelfIn);
    // The two pulls must be separate objects, or setting the speed of one would also set it for
    // the other.
    EXPECT_NE(hit.pullEnemyIn, hit.pullSelfIn);
    EXPECT_FALSE(hit.disabled);

    const PullIn& pull = *hit.pullEnemyIn;
    EXPECT_EQ(pull.speed, 50);
    EXPECT_TRUE(pull.forceStand);
    EXPECT_EQ(pull.characterBodyPart, BodyPart::none);
    EXPECT_FLOAT_EQ(pull.targetDistance, 0.5f);
}

// A link read from an empty file behaves as listed here: the "any" flags are on, so no strength,
// box or type needs to be named, and nextMoveStartupFrame starts at 1, not 0.
TEST(HitDefaults, AFreshFrameLinkHasNoConditionsAndAcceptsAnyHit) {
    FrameLink link;
    EXPECT_EQ(link.linkType, LinkType::NoConditions);
    EXPECT_TRUE(link.allowBuffer);
    EXPECT_TRUE(link.onStrike);
    EXPECT_TRUE(link.onBlock);
    EXPECT_TRUE(link.onParry);
    EXPECT_EQ(link.counterMoveType, CounterMoveType::MoveFilter);
    EXPECT_TRUE(link.disableHitImpact);
    EXPECT_TRUE(link.anyHitStrength);
    EXPECT_TRUE(link.anyStrokeHitBox);
    EXPECT_TRUE(link.anyHitType);
    EXPECT_FALSE(link.ignoreInputs);
    EXPECT_EQ(link.nextMoveStartupFrame, 1);
    EXPECT_THAT(link.linkableMoves, IsEmpty());
    EXPECT_FALSE(link.cancelable);
    EXPECT_FALSE(link.counterCancelable);
}

// The three box types are separate classes with the same shape fields. Copying those fields into
// one row type lets a single loop hold them to the same defaults; what only one type has is
// checked after the loop.
TEST(HitDefaults, EveryFreshBoxIsACircleOfHalfAUnitWithAFourUnitRectangle) {
    struct Box {
        const char* kind;
        HitBoxShape shape;
        float radius;
        Rect rect;
        BodyPart bodyPart;
    };
    HitBox hitBox;
    HurtBox hurtBox;
    BlockArea blockArea;
    const Box boxes[] = {
        {"hit box", hitBox.shape, hitBox.radius, hitBox.rect, hitBox.bodyPart},
        {"hurt box", hurtBox.shape, hurtBox.radius, hurtBox.rect, hurtBox.bodyPart},
        {"block area", blockArea.shape, blockArea.radius, blockArea.rect, blockArea.bodyPart},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.kind);
        EXPECT_EQ(box.shape, HitBoxShape::circle);
        EXPECT_FLOAT_EQ(box.radius, 0.5f);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in Rect would split the macro's arguments.
        EXPECT_EQ(box.rect, (Rect{0, 0, 4, 4}));
        EXPECT_EQ(box.bodyPart, BodyPart::none);
    }
    EXPECT_TRUE(hitBox.defaultVisibility);
    EXPECT_EQ(hitBox.type, HitBoxType::high);
    EXPECT_EQ(hitBox.collisionType, CollisionType::bodyCollider);
    EXPECT_FALSE(hitBox.position);
    EXPECT_FALSE(hitBox.visibility);
    EXPECT_EQ(hurtBox.rendererBounds, Rect::zero);
}

// Fills stored fields (bodyPart, radius) and run-time ones (position, rendererBounds) alike. The
// run-time values differ from zero on purpose of the clone test: only then does a zero in the copy
// show that Clone reset them.
Ref<HurtBox> Box(BodyPart part, float radius) {
    auto box = New<HurtBox>();
    box->bodyPart = part;
    box->radius = radius;
    box->position = Vector3{1, 2, 3};
    box->rendererBounds = Rect{1, 1, 2, 2};
    return box;
}

// Clone works at two depths. Hurt boxes and pulls become new objects, so a copy can change them
// alone; conditions, effects and moves stay the same objects, so a change made through one hit
// shows in the other. The values set here differ from the defaults, such as a speed of 80 against
// 50, so that a field Clone forgot would be noticed.
TEST(HitClone, CopiesBoxesAndPullsAndSharesConditionsEffectsAndMoves) {
    Hit hit;
    hit.damageOnHit = 12;
    hit.pushForce = Vector2{3, 1};
    hit.hurtBoxes = {Box(BodyPart::rightHand, 0.7f), Box(BodyPart::rightFoot, 0.9f)};
    hit.pullEnemyIn->speed = 80;
    hit.pullSelfIn->targetDistance = 1.5f;
    hit.opponentConditions->basicMoveLimitation = {BasicMoveReference::HitKnockBack};
    hit.hitEffects->freezingTime = 0.3f;
    hit.throwMove = New<MoveInfo>();
    hit.techMove = New<MoveInfo>();
    hit.disabled = true;

    Ref<Hit> copy = hit.Clone();

    EXPECT_EQ(copy->damageOnHit, 12.0f);
    EXPECT_TRUE(copy->pushForce.Equals(Vector2{3, 1}));
    ASSERT_EQ(copy->hurtBoxes.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Compares the references, not the contents: the copy must hold another object, whose
        // stored fields then match.
        EXPECT_NE(copy->hurtBoxes[i], hit.hurtBoxes[i]);
        EXPECT_EQ(copy->hurtBoxes[i]->bodyPart, hit.hurtBoxes[i]->bodyPart);
        EXPECT_EQ(copy->hurtBoxes[i]->radius, hit.hurtBoxes[i]->radius);
        EXPECT_TRUE(copy->hurtBoxes[i]->position.Equals(Vector3::zero));  // run-time: fresh
        EXPECT_EQ(copy->hurtBoxes[i]->rendererBounds, Rect::zero);
    }
    // Writes through the copy to prove the separation: the original box keeps 0.7 after the copy's
    // radius becomes 5.
    copy->hurtBoxes[0]->radius = 5;
    EXPECT_FLOAT_EQ(hit.hurtBoxes[0]->radius, 0.7f);

    EXPECT_NE(copy->pullEnemyIn, hit.pullEnemyIn);
    EXPECT_NE(copy->pullSelfIn, hit.pullSelfIn);
    EXPECT_EQ(copy->pullEnemyIn->speed, 80);
    EXPECT_FLOAT_EQ(copy->pullSelfIn->targetDistance, 1.5f);

    // Equal references here mean shared objects, so an edit to the conditions or effects of a
    // cloned hit reaches the hit it came from.
    EXPECT_EQ(copy->opponentConditions, hit.opponentConditions);
    EXPECT_EQ(copy->hitEffects, hit.hitEffects);
    EXPECT_EQ(copy->throwMove, hit.throwMove);
    EXPECT_EQ(copy->techMove, hit.techMove);
    // The original was set to disabled above, yet the copy starts enabled: this is run-time state
    // and does not travel with Clone.
    EXPECT_FALSE(copy->disabled);
}

TEST(HitClone, FrameLinksAndBoxesResetTheirRunTimeState) {
    FrameLink link;
    link.linkType = LinkType::CounterMove;
    link.counterMoveFilter = New<MoveInfo>();
    // The null entry checks that Clone carries the list over as it is, without dropping or
    // following empty entries.
    link.linkableMoves = {New<MoveInfo>(), nullptr};
    link.cancelable = true;
    link.counterCancelable = true;
    Ref<FrameLink> linkCopy = link.Clone();
    EXPECT_EQ(linkCopy->linkType, LinkType::CounterMove);
    EXPECT_EQ(linkCopy->counterMoveFilter, link.counterMoveFilter);
    EXPECT_EQ(linkCopy->linkableMoves, link.linkableMoves);
    // The list belongs to each link although the moves in it are shared: removing the copy's last
    // entry leaves the original with both of its 2 entries.
    linkCopy->linkableMoves.pop_back();
    EXPECT_EQ(link.linkableMoves.size(), 2u);
    EXPECT_FALSE(linkCopy->cancelable);
    EXPECT_FALSE(linkCopy->counterCancelable);

    // The world is reached through static calls, so it outlives a single test. It is reset before
    // the box gets its game object and again after the checks, so that "head" is not left behind
    // for later tests.
    platform::World::Reset();
    HitBox box;
    box.bodyPart = BodyPart::head;
    box.collisionType = CollisionType::throwCollider;
    box.position = platform::World::CreateGameObject("head");
    box.state = 2;
    box.hide = true;
    box.visibility = true;
    Ref<HitBox> boxCopy = box.Clone();
    EXPECT_EQ(boxCopy->bodyPart, BodyPart::head);
    EXPECT_EQ(boxCopy->collisionType, CollisionType::throwCollider);
    // A hit box's position refers to a game object and is kept by Clone, unlike a hurt box's
    // position, which is a Vector3 and goes back to zero. The other run-time members, state, hide
    // and visibility, are reset.
    EXPECT_EQ(boxCopy->position, box.position) << "a copy follows the same bone";
    EXPECT_TRUE(boxCopy->position);
    EXPECT_EQ(boxCopy->state, 0);
    EXPECT_FALSE(boxCopy->hide);
    EXPECT_FALSE(boxCopy->visibility);
    platform::World::Reset();

    PullIn pull;
    pull.enemyBodyPart = BodyPart::lowerTorso;
    Ref<PullIn> pullCopy = pull.Clone();
    EXPECT_NE(pullCopy.get(), &pull);
    EXPECT_EQ(pullCopy->enemyBodyPart, BodyPart::lowerTorso);
}

// Gives the tests below their own suite name; the `dir` and `report` they use come from the base
// fixture.
class HitLoading : public testing::LoadingTest {};

TEST_F(HitLoading, ReadsFieldsByNameWithBoxesConditionsAndMoves) {
    // The move must exist before the hit is read, since a path to an absent file is reported as an
    // error. An empty object is enough for a move to load.
    dir.Write("moves/suplex.json", "{}");
    Hit hit;
    // Covers several stored forms at once. Enumerations are numbers, so hitType 7 is Sweep and
    // hitStrength 3 is Crumple; a Vector2 may be an object with x and y, as in pushForce, or an
    // array, as in offSet; a move is named by its path.
    Read("jab.json", R"({"activeFramesBegin": 4, "activeFramesEnds": 6, "hitConfirmType": 1,
                         "throwMove": "moves/suplex.json", "techable": false, "hitType": 7, "hitStrength": 3,
                         "pushForce": {"x": 2, "y": 1},
                         "opponentConditions": {"basicMoveLimitation": [27, 0], "possibleMoveStates": [{"possibleState": 5}]},
                         "hitEffects": {"freezingTime": 0.25},
                         "hurtBoxes": [{"bodyPart": 9, "shape": 1, "rect": {"x": 1, "y": 2, "width": 3, "height": 4}},
                                       {"offSet": [0.5, 1]}],
                         "pullSelfIn": {"speed": 20}})",
         hit, report);
    EXPECT_THAT(report.Issues(), IsEmpty());
    EXPECT_EQ(hit.activeFramesBegin, 4);
    EXPECT_EQ(hit.activeFramesEnds, 6);
    EXPECT_EQ(hit.hitConfirmType, HitConfirmType::Throw);
    ASSERT_TRUE(hit.throwMove);
    // Loading the same path again must give the very object the hit refers to, so hits naming one
    // move share it.
    EXPECT_EQ(hit.throwMove, Resources::Load<MoveInfo>("moves/suplex.json"));
    EXPECT_FALSE(hit.techMove);
    EXPECT_FALSE(hit.techable);
    EXPECT_TRUE(hit.groundHit);  // absent: default kept
    EXPECT_EQ(hit.hitType, HitType::Sweep);
    EXPECT_EQ(hit.hitStrength, HitStrength::Crumple);
    EXPECT_TRUE(hit.pushForce.Equals(Vector2{2, 1}));
    EXPECT_THAT(hit.opponentConditions->basicMoveLimitation,
                ElementsAre(BasicMoveReference::HitKnockBack, static_cast<BasicMoveReference>(0)));
    ASSERT_EQ(hit.opponentConditions->possibleMoveStates.size(), 1u);
    EXPECT_EQ(hit.opponentConditions->possibleMoveStates[0]->possibleState, PossibleStates::Down);
    EXPECT_FLOAT_EQ(hit.hitEffects->freezingTime, 0.25f);
    ASSERT_EQ(hit.hurtBoxes.size(), 2u);
    EXPECT_EQ(hit.hurtBoxes[0]->bodyPart, BodyPart::rightHand);
    EXPECT_EQ(hit.hurtBoxes[0]->shape, HitBoxShape::rectangle);
    EXPECT_EQ(hit.hurtBoxes[0]->rect, (Rect{1, 2, 3, 4}));
    EXPECT_TRUE(hit.hurtBoxes[1]->offSet.Equals(Vector2{0.5f, 1}));
    // This box gave only offSet, so its radius is the default 0.5: defaults hold for each list
    // element on its own.
    EXPECT_FLOAT_EQ(hit.hurtBoxes[1]->radius, 0.5f);
    EXPECT_EQ(hit.pullSelfIn->speed, 20);
    // Only pullSelfIn was in the file. Its speed became 20 while the enemy's pull keeps 50, so
    // reading one leaves the other alone.
    EXPECT_EQ(hit.pullEnemyIn->speed, 50);
}

// A null entry is accepted without an issue and still leaves a record behind, and an empty object
// leaves one with its defaults. Code that uses a loaded hit may thus follow these four references
// without a null check.
TEST_F(HitLoading, NestedRecordsArePresentAfterEmptyOrNullEntries) {
    Hit hit;
    Read("hit.json", R"({"opponentConditions": null, "hitEffects": null, "pullEnemyIn": null, "pullSelfIn": {}})", hit,
         report);
    EXPECT_THAT(report.Issues(), IsEmpty());
    ASSERT_TRUE(hit.opponentConditions);
    ASSERT_TRUE(hit.hitEffects);
    ASSERT_TRUE(hit.pullEnemyIn);
    ASSERT_TRUE(hit.pullSelfIn);
    EXPECT_EQ(hit.pullSelfIn->speed, 50);

    FrameLink link;
    Read("link.json", "{}", link, report);
    EXPECT_EQ(link.nextMoveStartupFrame, 1);
    EXPECT_THAT(report.Issues(), IsEmpty());
}

// A run-time member named in a file is treated like any unknown field: it draws a warning, not an
// error, and its value is not taken over. Making such a member loadable would break these rows.
TEST_F(HitLoading, RunTimeMembersAreNotStored) {
    struct Case {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {R"({"disabled": true})", "hit.json: disabled: unknown field"},
        {R"({"hurtBoxes": [{"position": [1, 2, 3]}]})", "hit.json: hurtBoxes[0].position: unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh report for each case, since the check below expects its issue to be the only
        // one.
        LoadReport r;
        Hit hit;
        Read("hit.json", c.json, hit, r);
        ASSERT_TRUE(testing::OnlyIssue(r, LogLevel::Warning, c.text));
        EXPECT_FALSE(hit.disabled);
    }
}

// Each row spoils one field and expects one error whose text gives the file, the path to the field
// and the cause. The index in a path counts from 0: in the third row the empty first box is fine
// and the fault is reported at hurtBoxes[1].
TEST_F(HitLoading, BadValuesAreErrorsNamingFileAndField) {
    struct Case {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {R"({"damageOnHit": "lots"})", "hit.json: damageOnHit: expected a number, found string"},
        {R"({"hitStrength": 7})", "hit.json: hitStrength: unknown enumeration number 7"},
        {R"({"hurtBoxes": [{}, {"bodyPart": 26}]})", "hit.json: hurtBoxes[1].bodyPart: unknown enumeration number 26"},
        {R"({"opponentConditions": {"basicMoveLimitation": 3}})",
         "hit.json: opponentConditions.basicMoveLimitation: expected an array, found number"},
        {R"({"pullEnemyIn": {"speed": 1.5}})", "hit.json: pullEnemyIn.speed: expected a whole number, found number"},
        {R"({"techMove": 4})", "hit.json: techMove: expected an asset path, found number"},
        {R"({"throwMove": "moves/none.json"})", "hit.json: throwMove: missing file \"moves/none.json\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LoadReport r;
        Hit hit;
        Read("hit.json", c.json, hit, r);
        ASSERT_TRUE(testing::OnlyIssue(r, LogLevel::Error, c.text));
        // Run after every row, though each line matters most for its own: hitStrength 7 is refused
        // and stays Weak, and a speed of 1.5 is not rounded but leaves 50.
        EXPECT_EQ(hit.hitStrength, HitStrength::Weak);
        EXPECT_EQ(hit.pullEnemyIn->speed, 50);
    }

    // One bad field does not stop the rest. counterMoveType 2 is refused and keeps MoveFilter,
    // while linkType before it and nextMoveStartupFrame after it are still read; both expected
    // values differ from the defaults, which proves it.
    LoadReport r;
    FrameLink link;
    Read("link.json", R"({"linkType": 0, "counterMoveType": 2, "nextMoveStartupFrame": 3})", link, r);
    ASSERT_EQ(r.Issues().size(), 1u);
    EXPECT_EQ(r.Issues()[0].Text(), "link.json: counterMoveType: unknown enumeration number 2");
    EXPECT_EQ(link.linkType, LinkType::HitConfirm);
    EXPECT_EQ(link.counterMoveType, CounterMoveType::MoveFilter);
    EXPECT_EQ(link.nextMoveStartupFrame, 3);

    // The box is read into the same report, which already holds the link's issue. Its two new ones
    // make 3 and stand at indexes 1 and 2, so moving this block ahead of the link would change the
    // numbers.
    HitBox box;
    Read("box.json", R"({"collisionType": 4, "type": 1, "state": 3})", box, r);
    ASSERT_EQ(r.Issues().size(), 3u);
    EXPECT_EQ(r.Issues()[1].Text(), "box.json: collisionType: unknown enumeration number 4");
    EXPECT_EQ(r.Issues()[2].Text(), "box.json: state: unknown field");
    EXPECT_EQ(box.type, HitBoxType::low);
    // `state` is run-time data, so the 3 in the file is ignored and the fresh value 0 remains,
    // while `type` beside it is read as low.
    EXPECT_EQ(box.state, 0);
}

}  // namespace
}  // namespace vorn
