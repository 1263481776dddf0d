/*
 * Checks hit box collision, body pushing, mirroring and bone lookup on a model assembled by hand,
 * without running a match. Tests put boxes on bones, probe them with hurt boxes through
 * TestCollision, and read back the contact points and the mark it leaves in each box's state. The
 * world and the config are global, so SetUp rebuilds both, and table tests repeat SetUp and
 * TearDown for each case. The side a box extends to depends on the mirror, taken from the
 * fighter's controls or passed to the static overload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/HitBoxesScript.h"
#include "game/GameLoop.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/Renderer.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::World;

// A bare fighter: the controls sit on the parent object and the hit box script on the child model.
// The nesting matters, since the script is expected to find the controls of its parent.
class HitBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameLoop::ResetEngine();
        // A fresh config per setup keeps a setting such as detect3D_Hits from carrying over into
        // the next case.
        ManagerState::config() = New<GlobalInfo>();
        fighter = World::CreateGameObject("Player1");
        controls = fighter->AddComponent<ControlsScript>();
        controls->mirror = 1;  // the hit boxes are mirrored by -1, hurt boxes by +1
        model = World::CreateGameObject("Kira", fighter);
        script = model->AddComponent<HitBoxesScript>();
    }
    void TearDown() override { GameLoop::ResetEngine(); }

    Handle<GameObject> Bone(const std::string& name, Vector3 at) {
        auto bone = World::CreateGameObject(name, model);
        bone->transform().SetPosition(at);
        return bone;
    }

    Ref<HitBox> AddBox(BodyPart part, Vector3 at, HitBoxShape shape = HitBoxShape::circle, float radius = 0.5f,
                       Rect rect = {0, 0, 1, 1}) {
        auto box = New<HitBox>();
        box->bodyPart = part;
        box->shape = shape;
        box->radius = radius;
        box->rect = rect;
        // Naming the bone after the list's current size gives bone0, bone1 and so on, so names
        // stay distinct within a model.
        box->position = Bone("bone" + std::to_string(script->hitBoxes.size()), at);
        script->hitBoxes.push_back(box);
        return box;
    }

    static Ref<HurtBox> Hurt(Vector3 at, HitBoxShape shape = HitBoxShape::circle, float radius = 0.5f,
                             Rect rect = {0, 0, 1, 1}) {
        auto box = New<HurtBox>();
        box->position = at;
        box->shape = shape;
        box->radius = radius;
        box->rect = rect;
        return box;
    }

    // An empty result means no contact. The call also changes the marks on the script's boxes, so
    // the order of calls within a test matters.
    CollisionPoints Test(const Ref<HurtBox>& hurt, HitConfirmType type = HitConfirmType::Hit) {
        std::vector<Ref<HurtBox>> one{hurt};
        return script->TestCollision(one, type);
    }

    Handle<GameObject> fighter, model;
    Handle<ControlsScript> controls;
    Handle<HitBoxesScript> script;
};

TEST_F(HitBoxesTest, PairTestsByShape) {
    struct Case {
        const char* what;
        HitBoxShape hitShape;
        Vector3 hitAt;
        float hitRadius;
        HitBoxShape hurtShape;
        Vector3 hurtAt;
        float hurtRadius;
        bool detect3D;
        bool contact;
    };
    // Touching counts for circles but not for two rectangles: spans [0, 1] and [1, 2] share an
    // edge and miss. For the far point, the rectangle spans x 3 to 4 and y 4 to 5, so its nearest
    // corner (3, 4) is 5 from the origin: radius 5 reaches it, 4.99 does not, and z 9 is ignored.
    const auto R = HitBoxShape::rectangle, C = HitBoxShape::circle;
    // Rectangles are {0, 0, 1, 1} from their anchors; the hit box's mirror is -1, so it spans [x - 1, x].
    const Case cases[] = {
        {"rectangles sharing an edge", R, {1, 0, 0}, 0, R, {1, 0, 0}, 0, false, false},
        {"overlapping rectangles", R, {1.5f, 0, 0}, 0, R, {1, 0, 0}, 0, false, true},
        {"circle edge reaching a rectangle", R, {1, 0, 0}, 0, C, {2, 0.5f, 0}, 1, false, true},
        {"circle short of a rectangle", R, {1, 0, 0}, 0, C, {2.01f, 0.5f, 0}, 1, false, false},
        {"point left of and below a rectangle, any z", R, {4, 4, 0}, 0, C, {0, 0, 9}, 5, false, true},
        {"the same point, a little farther", R, {4, 4, 0}, 0, C, {0, 0, 9}, 4.99f, false, false},
        {"circle inside a hurt rectangle", C, {1.5f, 0.5f, 0}, 0.1f, R, {1, 0, 0}, 0, false, true},
        {"circles at the same x, y and another z", C, {0, 0, 0}, 0.5f, C, {0, 0, 5}, 0.5f, false, true},
        {"the same with depth counted", C, {0, 0, 0}, 0.5f, C, {0, 0, 5}, 0.5f, true, false},
        {"circles touching", C, {0, 0, 0}, 0.5f, C, {1, 0, 0}, 0.5f, false, true},
    };
    for (const Case& c : cases) {
        // Called by hand so that each case starts with an empty box list; a box left from an
        // earlier case could be struck instead. The framework's own SetUp and TearDown still run
        // around the loop, so a reset is repeated with nothing in between.
        SetUp();
        ManagerState::config()->detect3D_Hits = c.detect3D;
        AddBox(BodyPart::head, c.hitAt, c.hitShape, c.hitRadius);
        EXPECT_EQ(!Test(Hurt(c.hurtAt, c.hurtShape, c.hurtRadius)).empty(), c.contact) << c.what;
        TearDown();
    }
}

TEST_F(HitBoxesTest, WhichBoxesTakeHitsAndThrows) {
    auto hidden = AddBox(BodyPart::head, {0, 0, 0});
    hidden->hide = true;
    auto none = AddBox(BodyPart::upperTorso, {0, 0, 0});
    none->collisionType = CollisionType::noCollider;
    auto grab = AddBox(BodyPart::lowerTorso, {0, 0, 0});
    grab->collisionType = CollisionType::throwCollider;
    auto body = AddBox(BodyPart::root, {0, 0, 0});
    body->collisionType = CollisionType::hitCollider;
    // The probe and the four boxes share one point, so they always overlap and only the flags and
    // collision types decide the outcome.
    const auto probe = Hurt({0, 0, 0});

    // The first three boxes are passed over although they come earlier in the list, and the mark
    // goes to body.
    EXPECT_FALSE(Test(probe).empty());
    EXPECT_EQ(script->GetStrokeHitBox(), nullptr) << "isHit is the hit resolution's to set";
    script->isHit = true;
    // The mark was already set by the test above; GetStrokeHitBox reports the box only once isHit
    // is true as well.
    EXPECT_EQ(script->GetStrokeHitBox(), body);
    EXPECT_TRUE(Test(probe).empty()) << "no second hit before ResetHit";
    EXPECT_FALSE(Test(probe, HitConfirmType::Throw).empty()) << "throws still test";
    // The throw did touch grab, yet its state stays 0, so a throw test cannot disturb which box
    // counts as struck.
    EXPECT_EQ(grab->state, 0) << "a throw marks nothing";
    EXPECT_EQ(hidden->state + none->state, 0);
    // Clears both halves of the hit, the flag and the mark, after which hits can land again.
    script->ResetHit();
    EXPECT_FALSE(script->isHit);
    EXPECT_EQ(body->state, 0);

    body->hide = true;
    EXPECT_TRUE(Test(probe).empty()) << "only the throw box is left, and Hit tests skip it";
}

TEST_F(HitBoxesTest, TheFirstBoxInListOrderWinsWithBothAnchorsAndTheirMidpoint) {
    auto first = AddBox(BodyPart::head, {0, 2, 0});
    auto second = AddBox(BodyPart::upperTorso, {0, 1, 0});
    // Marked by hand, to show what a hit on an earlier box does to a later one.
    second->state = 1;
    // The probe reaches from y 0.5 to 2.5 and overlaps both boxes equally, so distance cannot
    // decide and list order must.
    auto points = Test(Hurt({0, 1.5f, 3}, HitBoxShape::circle, 1));
    ASSERT_EQ(points.size(), 3u);
    // The points come as hurt anchor, hit anchor, midpoint: y is 1.5, 2 and (1.5 + 2) / 2 = 1.75.
    // The probe's own z of 3 is replaced.
    EXPECT_EQ(points[0], (Vector3{0, 1.5f, -1})) << "depth rule: z is -1";
    EXPECT_EQ(points[1], (Vector3{0, 2, -1}));
    EXPECT_EQ(points[2], (Vector3{0, 1.75f, -1}));
    EXPECT_EQ(first->state, 1);
    EXPECT_EQ(second->state, 1) << "boxes after the struck one keep their mark";
    EXPECT_TRUE(Test(Hurt({9, 9, 0})).empty());
    EXPECT_EQ(first->state + second->state, 0) << "a miss clears every mark";
}

TEST_F(HitBoxesTest, MirrorReflectsAboutTheAnchorAndFollowBoundsIgnoreIt) {
    // Probing a rectangle {1, 0, 2, 1} at the origin with thin circles tells where it lies.
    auto box = AddBox(BodyPart::head, {0, 0, 0}, HitBoxShape::rectangle, 0, {1, 0, 2, 1});
    const std::vector<Ref<HitBox>> boxes{box};
    // Uses the static overload, which takes the mirror as an argument, so the fixture's controls
    // play no part here.
    auto spans = [&](int mirror, float x) {
        std::vector<Ref<HurtBox>> probe{Hurt({x, 0.5f, 0}, HitBoxShape::circle, 0.01f)};
        return !HitBoxesScript::TestCollision(boxes, probe, HitConfirmType::Hit, mirror).empty();
    };
    // Hit boxes take the negative of the test's mirror.
    EXPECT_TRUE(spans(-1, 2) && !spans(-1, -2) && !spans(-1, 0.5f));
    // Mirror 1 reflects the box's 1 to 3 into -3 to -1, so -2 is inside while 2 and -0.5 are
    // outside.
    EXPECT_TRUE(spans(1, -2) && !spans(1, 2) && !spans(1, -0.5f));

    box->followXBounds = true;
    auto renderer = model->AddComponent<platform::Renderer>();
    renderer->boxes = {{box->position, {10, 0, 0}, {2, 2, 2}}};  // bounds x 9..11
    // The renderer was added after the script, so the script has to refresh its bounds before they
    // are read.
    script->UpdateRenderer();
    EXPECT_EQ(script->GetBounds(), (Rect{9, -1, 11, 1})) << "min x, min y, max x, max y";
    // [min x - w/2, max x + w/2] = [8, 12], wherever the anchor is and whatever the mirror.
    for (int mirror : {1, -1}) {
        // Test goes through the member overload, so here the mirror has to be changed on the
        // controls.
        controls->mirror = mirror;
        // The width of 2 adds 1 on each side of the bounds 9 to 11. The thin probes sit just
        // within either end, and the one at 7.9 reaches no farther than 7.91.
        EXPECT_FALSE(Test(Hurt({8.005f, 0.5f, 0}, HitBoxShape::circle, 0.01f)).empty()) << mirror;
        EXPECT_FALSE(Test(Hurt({11.995f, 0.5f, 0}, HitBoxShape::circle, 0.01f)).empty()) << mirror;
        EXPECT_TRUE(Test(Hurt({7.9f, 0.5f, 0}, HitBoxShape::circle, 0.01f)).empty()) << mirror;
        EXPECT_TRUE(Test(Hurt({11.995f, 1.5f, 0}, HitBoxShape::circle, 0.01f)).empty()) << "the same vertical range";
    }
}

TEST_F(HitBoxesTest, BodyPushAddsTheOverlapOfBodyColliders) {
    struct Case {
        float apart;
        float overlap;
    };
    // Both radii are 0.25, so the push is 0.5 less the distance: 0.3 apart gives 0.2. At 0.5 it is
    // 0, and beyond that it stays 0 instead of turning negative.
    for (const Case c : {Case{0.3f, 0.2f}, Case{0.5f, 0}, Case{0.8f, 0}}) {
        SetUp();
        AddBox(BodyPart::upperTorso, {0, 0, 0}, HitBoxShape::circle, 0.25f)->hide = true;  // hiding does not matter
        // A second box at the same spot would double the push to 0.4 if it counted; as a
        // hitCollider it adds nothing.
        AddBox(BodyPart::head, {0, 0, 0}, HitBoxShape::circle, 0.25f)->collisionType = CollisionType::hitCollider;
        auto other = New<HitBox>();
        other->radius = 0.25f;
        // The z of 7 shows that depth is left out of the distance.
        other->position = Bone("op", {c.apart, 0, 7});
        const std::vector<Ref<HitBox>> op{other};
        EXPECT_NEAR(script->TestCollision(op), c.overlap, 1e-6f) << c.apart;
        TearDown();
    }
}

TEST_F(HitBoxesTest, InvertingSwapsLimbBonesOnceAndBack) {
    auto leftHand = AddBox(BodyPart::leftHand, {-1, 0, 0});
    auto rightHand = AddBox(BodyPart::rightHand, {1, 0, 0});
    auto head = AddBox(BodyPart::head, {0, 2, 0});
    // The bones are noted before the swap, because inverting exchanges the position references
    // while each box keeps its body part.
    const auto l = leftHand->position, r = rightHand->position, h = head->position;
    script->InvertHitBoxes(true);
    // The argument is the wanted state, not a toggle: a repeated true must not swap the bones
    // back.
    script->InvertHitBoxes(true);
    EXPECT_EQ(leftHand->position, r);
    EXPECT_EQ(rightHand->position, l);
    EXPECT_EQ(head->position, h);
    // Lookups by part follow the swapped bone, so the left hand is now found where the right one
    // was.
    EXPECT_EQ(script->GetPosition(BodyPart::leftHand), (Vector3{1, 0, 0}));
    script->InvertHitBoxes(false);
    EXPECT_EQ(leftHand->position, l);
    EXPECT_EQ(rightHand->position, r);
}

TEST_F(HitBoxesTest, PartLookups) {
    auto head = AddBox(BodyPart::head, {0, 2, 0});
    head->defaultVisibility = false;
    auto chest = AddBox(BodyPart::upperTorso, {0, 1, 0});
    auto head2 = AddBox(BodyPart::head, {0, 3, 0});
    // With two head boxes the first in the list answers, so y is 2 and not 3.
    EXPECT_EQ(script->GetPosition(BodyPart::head), (Vector3{0, 2, 0}));
    // A missing part reads as the origin, which a caller cannot tell from a part that really is
    // there; GetTransform returns null instead.
    EXPECT_EQ(script->GetPosition(BodyPart::leftFoot), Vector3::zero) << "a missing part";
    EXPECT_EQ(script->GetTransform(BodyPart::leftFoot), nullptr);
    EXPECT_TRUE(script->GetDefaultVisibility(BodyPart::head)) << "some head box is visible";
    const std::vector<BodyPart> parts{BodyPart::head, BodyPart::head, BodyPart::leftFoot};
    // Naming a part twice does not repeat its boxes, and a part without boxes adds nothing.
    EXPECT_EQ(script->GetHitBoxes(parts), (std::vector<Ref<HitBox>>{head, head2}));
    script->SetTransform(BodyPart::upperTorso, head2->position);
    EXPECT_EQ(chest->position, head2->position);
    script->HideHitBoxes(true);
    EXPECT_TRUE(head->hide && chest->hide && head2->hide);
    EXPECT_EQ(script->GetBounds(), Rect::zero) << "no renderer";
}

TEST_F(HitBoxesTest, FindTransformTriesThreeNamesAtEachLevelInHierarchyOrder) {
    auto hips = Bone("Hips", {});
    auto plain = World::CreateGameObject("Hand", hips);
    auto prefixed = World::CreateGameObject("Kira:Hand", hips);
    auto deeper = World::CreateGameObject("mixamorig:Hand", plain);
    // The plain bone was created first among these siblings, so the name's rank outweighs creation
    // order. The prefix is the model object's own name, "Kira".
    EXPECT_EQ(script->FindTransform("Hand"), prefixed) << "the prefixed name before the exact one";
    // The search must miss the destroyed bone at once, as no pass runs before the next lookup.
    World::Destroy(prefixed);
    // The remaining rival, "mixamorig:Hand", also matches but hangs one level below the plain
    // bone.
    EXPECT_EQ(script->FindTransform("Hand"), plain) << "a shallower level before a deeper one";
    EXPECT_EQ(script->FindTransform("Hips"), hips);
    EXPECT_FALSE(script->FindTransform("Tail"));
    (void)deeper;
}

TEST_F(HitBoxesTest, AStartWithBoundsToFollowButNoRendererWarns) {
    // The capture must exist before the start pass, since that is when the warning is written.
    platform::CapturedLog log;
    AddBox(BodyPart::head, {})->followYBounds = true;
    // The fixture leaves the start pass out, so the script's start runs here, after the box has
    // been set to follow the bounds.
    platform::World::StartPass();
    EXPECT_TRUE(
        log.Contains("Warning: You are trying to access the character's bounds, but it does not have a renderer."));
    EXPECT_EQ(script->controlsScript, controls);
}

}  // namespace
}  // namespace vorn
