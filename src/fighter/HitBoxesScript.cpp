/*
 * Tests a fighter's hit boxes against strikes, throws, block areas and another fighter's bodies,
 * and answers queries about those boxes. Reading a model section fills hitBoxes and ties them to
 * bones; Start then finds the move set and the renderer. The strike, throw and block tests share
 * one loop that places both lists in the world and returns the first touching pair, marking the
 * hit box with state 1 when the test is for a hit. ResetHit clears that mark together with isHit,
 * which holds off further strike tests on the fighter's own boxes. Invincible boxes are resolved
 * for a move before they are asked for by window.
 */
#include "fighter/HitBoxesScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace vorn {

using platform::GameObject;
using platform::Handle;

namespace {

constexpr const char* kEmptyMoveEntry =
    "You have empty entries in your move list. Check your special moves under Character Editor.";
constexpr const char* kNoRenderer =
    "Warning: You are trying to access the character's bounds, but it does not have a renderer.";

// Without a config the tests are flat.
bool Detect3D() {
    const auto& config = Vorn::config();
    return config && config->detect3D_Hits;
}

// A box placed for a test: its anchor after the depth rule, and its rectangle (left, right, bottom, top).
struct Placed {
    Vector3 anchor;
    float left = 0, right = 0, bottom = 0, top = 0;
};

// Mirroring reflects the rectangle about its anchor. With the anchor at x 1, r.x 0.2 and width
// 0.5, a mirror of 1 gives 1.2 to 1.7, while -1 gives 1 - 0.7 = 0.3 to 0.8. For shapes other than
// a rectangle the edges stay 0, and Touch works from the anchor and radius.
template <class Box>
Placed Place(const Box& box, const Vector3& anchor, float mirror, bool detect3D) {
    Placed p;
    p.anchor = anchor;
    // In flat mode both boxes of a pair get the same depth, so the distance between two circles
    // ignores z.
    if (!detect3D) p.anchor.z = -1;
    const Rect& r = box.rect;
    if (box.shape == HitBoxShape::rectangle) {
        p.left = p.anchor.x + mirror * (r.x + (mirror < 0 ? r.width : 0.0f));
        p.right = p.left + r.width;
        p.bottom = p.anchor.y + r.y;
        p.top = p.bottom + r.height;
        // This Rect holds corners, not a size: width and height are the maximum x and y, as
        // GetBounds returns them.
        const Rect& bounds = box.rendererBounds;  // min x, min y, max x, max y
        // On this axis the renderer's extent replaces the anchored edges, and the rectangle's size
        // becomes a margin shared by both sides: bounds of 0 to 2 with width 0.4 give -0.2 to 2.2.
        // Offset and mirror no longer count here.
        if (box.followXBounds) {
            p.left = bounds.x - r.width / 2;
            p.right = bounds.width + r.width / 2;
        }
        if (box.followYBounds) {
            p.bottom = bounds.y - r.height / 2;
            p.top = bounds.height + r.height / 2;
        }
    }
    return p;
}

// Distance in the x-y plane from a point to a rectangle; 0 inside or on an edge.
float DistanceToRect(const Vector3& point, const Placed& rect) {
    // A negative width puts right below left, so the two are ordered before comparing.
    const float left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    const float bottom = rect.bottom, top = rect.top;
    auto corner = [&](float x, float y) {
        return std::sqrt((point.x - x) * (point.x - x) + (point.y - y) * (point.y - y));
    };
    // Beside the rectangle the nearest point is a corner or the side edge, depending on the
    // height. From (0, 0) to a rectangle whose lower left corner is (3, 4) the distance is 5.
    if (point.x < left) {
        if (point.y < bottom) return corner(left, bottom);
        if (point.y > top) return corner(left, top);
        return left - point.x;
    }
    if (point.x > right) {
        if (point.y < bottom) return corner(right, bottom);
        if (point.y > top) return corner(right, top);
        return point.x - right;
    }
    if (point.y < bottom) return bottom - point.y;
    if (point.y > top) return point.y - top;
    return 0;
}

// Two rectangles must really overlap, as edges that just meet do not count; the tests with a
// circle accept exact contact. Depth matters for two circles alone, because rectangles are
// compared in x and y. Any other shape touches nothing.
bool Touch(const HitBox& hit, const Placed& h, const HurtBox& hurt, const Placed& u) {
    const bool hitRect = hit.shape == HitBoxShape::rectangle, hurtRect = hurt.shape == HitBoxShape::rectangle;
    const bool hitCircle = hit.shape == HitBoxShape::circle, hurtCircle = hurt.shape == HitBoxShape::circle;
    if (hurtRect && hitRect) return h.right > u.left && h.left < u.right && h.top > u.bottom && h.bottom < u.top;
    if (hurtCircle && hitRect) return DistanceToRect(u.anchor, h) <= hurt.radius;
    if (hurtRect && hitCircle) return DistanceToRect(h.anchor, u) <= hit.radius;
    if (hurtCircle && hitCircle) return Vector3::Distance(u.anchor, h.anchor) <= hurt.radius + hit.radius;
    return false;
}

// The two overloads let one pair loop read both a list of references and the array of plain
// pointers made for a block area. Neither accepts null.
const HurtBox& Deref(const Ref<HurtBox>& box) { return *box; }
const HurtBox& Deref(const HurtBox* box) { return *box; }

// The pair loop over any list of hurt boxes.
template <class HurtList>
CollisionPoints RunTest(std::span<const Ref<HitBox>> hitBoxes, const HurtList& hurtBoxes, HitConfirmType type,
                        int mirror) {
    const bool detect3D = Detect3D();
    // The two sides are placed with opposite signs: a mirror of -1 places the hurt boxes with -1
    // and the hit boxes with +1.
    const float hurtMirror = static_cast<float>(mirror), hitMirror = -static_cast<float>(mirror);
    // The striking boxes are placed once per test (the first few on the stack; the rest, rare, per pair).
    constexpr size_t kPlacedAhead = 16;
    std::array<Placed, kPlacedAhead> ahead;
    const size_t hurtCount = std::size(hurtBoxes);
    // A hurt box's placement does not depend on the hit box, so it can be reused for each of them.
    // With 20 hurt boxes, the first 16 are reused and the last 4 are placed again for every pair.
    for (size_t i = 0; i < hurtCount && i < kPlacedAhead; ++i) {
        const HurtBox& hurt = Deref(hurtBoxes[i]);
        ahead[i] = Place(hurt, hurt.position, hurtMirror, detect3D);
    }
    for (const Ref<HitBox>& hitRef : hitBoxes) {
        HitBox& hit = *hitRef;
        if (hit.hide || hit.collisionType == CollisionType::noCollider) continue;
        // Throw boxes answer throws and nothing else: a strike passes over them, and a throw
        // passes over all the others.
        if (type == HitConfirmType::Hit && hit.collisionType == CollisionType::throwCollider) continue;
        if (type == HitConfirmType::Throw && hit.collisionType != CollisionType::throwCollider) continue;
        // An old mark is taken off before the test, so a box that is tested and missed does not
        // keep state 1.
        hit.state = 0;
        const GameObject* bone = hit.position.Get();
        if (!bone) continue;  // a box that follows no bone is nowhere
        const Placed h = Place(hit, bone->transform().position(), hitMirror, detect3D);
        for (size_t i = 0; i < hurtCount; ++i) {
            const HurtBox& hurt = Deref(hurtBoxes[i]);
            const Placed u = i < kPlacedAhead ? ahead[i] : Place(hurt, hurt.position, hurtMirror, detect3D);
            if (!Touch(hit, h, hurt, u)) continue;
            // A throw reports its contact points but leaves no mark, so GetStrokeHitBox does not
            // pick up a box because of it.
            if (type == HitConfirmType::Hit) hit.state = 1;
            // The first pair ends the test, so the order of the hit boxes, then of the hurt boxes,
            // decides which contact counts. The hurt box's anchor goes first in the result.
            return CollisionPoints(u.anchor, h.anchor);
        }
    }
    // After a full miss this also clears marks on boxes that the filters above passed over, such
    // as hidden ones.
    for (const Ref<HitBox>& hit : hitBoxes) {
        if (hit->state == 1) hit->state = 0;
    }
    return {};
}

// True in one direction only, left part first. InvertHitBoxes looks at every ordered pair, so a
// test true both ways would swap the same two bones twice and undo itself.
bool IsLeftOf(BodyPart left, BodyPart right) {
    switch (left) {
        case BodyPart::leftUpperArm: return right == BodyPart::rightUpperArm;
        case BodyPart::leftForearm: return right == BodyPart::rightForearm;
        case BodyPart::leftHand: return right == BodyPart::rightHand;
        case BodyPart::leftThigh: return right == BodyPart::rightThigh;
        case BodyPart::leftCalf: return right == BodyPart::rightCalf;
        case BodyPart::leftFoot: return right == BodyPart::rightFoot;
        default: return false;
    }
}

// Takes null entries as not following, which lets the list be scanned before its entries are
// checked.
bool FollowsBounds(const Ref<HitBox>& box) { return box && (box->followXBounds || box->followYBounds); }

}  // namespace

// The fighter script is looked for on the parent object; Start tries again if it was not there
// yet.
void HitBoxesScript::Awake() {
    if (platform::Transform* parent = transform().parent()) {
        controlsScript = parent->gameObject().GetComponent<ControlsScript>();
    }
}

// The move set is added to the model after the model is made, and a renderer may come with it; so both are looked
// up here, once everything of the fighter exists.
void HitBoxesScript::Start() {
    if (!controlsScript) {
        if (platform::Transform* parent = transform().parent()) {
            controlsScript = parent->gameObject().GetComponent<ControlsScript>();
        }
    }
    moveSetScript = gameObject().GetComponent<MoveSetScript>();
    // Has to follow the move set lookup, because the moves' hurt boxes and block areas also decide
    // whether a renderer is needed.
    UpdateRenderer();
    if (moveSetScript) {
        for (const Ref<MoveInfo>& move : moveSetScript->moves) {
            if (!move) platform::Log::Warning(kEmptyMoveEntry);
        }
    }
    // Also needs both scripts found, since it measures the moves of each.
    ReserveInvincibleBoxes();
    drawBoxTextures = false;
}

// Room for the windows of every move of every stance, each window as long as the longest list of parts.
void HitBoxesScript::ReserveInvincibleBoxes() {
    size_t windows = 0, parts = 0;
    auto measure = [&](const Ref<MoveInfo>& move) {
        if (!move) return;
        windows = std::max(windows, move->invincibleBodyParts.size());
        for (const Ref<InvincibleBodyParts>& window : move->invincibleBodyParts)
            if (window) parts = std::max(parts, window->bodyParts.size());
    };
    if (const MoveSetScript* moves = moveSetScript.Get())
        for (const Ref<MoveInfo>& move : moves->moves) measure(move);
    if (const ControlsScript* fighter = controlsScript.Get(); fighter && fighter->myInfo) {
        // The character's sets are measured too, with their intro and outro moves, so changing
        // stance does not call for more room.
        for (const Ref<MoveSetData>& set : fighter->myInfo->moves) {
            if (!set) continue;
            for (const Ref<MoveInfo>& move : set->attackMoves) measure(move);
            measure(set->cinematicIntro);
            measure(set->cinematicOutro);
        }
    }
    // The list of windows never shrinks; invincibleWindows_ tells how many of its entries belong
    // to the present move.
    if (invincibleBoxes_.size() < windows) invincibleBoxes_.resize(windows);
    for (auto& boxes : invincibleBoxes_) boxes.reserve(parts);
}

// Keeps one list per window, at the window's own index. Each body part adds the first box that has
// it, and a part without a box adds nothing. The result holds for this move until the next call.
void HitBoxesScript::ResolveInvincibleBoxes(const MoveInfo& move) {
    const auto& windows = move.invincibleBodyParts;
    // Only a move from outside the fighter's own move sets can need more room than the start made.
    if (invincibleBoxes_.size() < windows.size()) invincibleBoxes_.resize(windows.size());
    invincibleWindows_ = windows.size();
    for (size_t i = 0; i < windows.size(); ++i) {
        auto& boxes = invincibleBoxes_[i];
        // Clearing keeps the reserved room, so refilling a list in play need not allocate.
        boxes.clear();
        // A null window keeps its place as an empty list, so the windows after it keep their
        // numbers.
        if (!windows[i]) continue;
        for (const BodyPart part : windows[i]->bodyParts) {
            const auto found = std::find_if(hitBoxes.begin(), hitBoxes.end(),
                                            [part](const Ref<HitBox>& box) { return box && box->bodyPart == part; });
            if (found != hitBoxes.end()) boxes.push_back(*found);
        }
    }
}

// The span looks into a stored list: it must not be kept past the next ResolveInvincibleBoxes,
// which refills that list. A window beyond those of the resolved move is empty, even if storage
// from a longer move remains.
std::span<const Ref<HitBox>> HitBoxesScript::InvincibleBoxes(size_t window) const {
    if (window >= invincibleWindows_) return {};
    return invincibleBoxes_[window];
}

// Without a fighter script the boxes are placed as for a mirror of -1.
int HitBoxesScript::OwnMirror() const {
    const ControlsScript* fighter = controlsScript.Get();
    return fighter ? fighter->mirror : -1;
}

CollisionPoints HitBoxesScript::TestCollision(std::span<const Ref<HurtBox>> hurtBoxes, HitConfirmType type) {
    // A strike that has already landed keeps further strikes out until isHit is cleared; throws
    // are still tested.
    if (type == HitConfirmType::Hit && isHit) return {};
    const Rect bounds = GetBounds();
    // The fighter may have moved since the last test, so its following boxes get fresh bounds
    // before they are placed. The hurt boxes are left as they come: their bounds are filled by
    // UpdateBounds.
    for (const Ref<HitBox>& box : hitBoxes) {
        if (FollowsBounds(box)) box->rendererBounds = bounds;
    }
    return RunTest(hitBoxes, hurtBoxes, type, OwnMirror());
}

// Tests the lists exactly as given: isHit is not asked and no renderer bounds are refreshed, so
// boxes that follow bounds must already hold current ones.
CollisionPoints HitBoxesScript::TestCollision(std::span<const Ref<HitBox>> boxes,
                                              std::span<const Ref<HurtBox>> hurtBoxes, HitConfirmType type,
                                              int mirror) {
    return RunTest(boxes, hurtBoxes, type, mirror);
}

// Dresses the area as a single hurt box so that it goes through the same pair loop as a strike. It
// runs as a hit test, so throw boxes are passed over and a touching box is marked with state 1,
// but isHit does not stop it.
CollisionPoints HitBoxesScript::TestCollision(const BlockArea& area) {
    HurtBox hurt;
    hurt.position = area.position;
    hurt.shape = area.shape;
    hurt.rect = area.rect;
    hurt.followXBounds = area.followXBounds;
    hurt.followYBounds = area.followYBounds;
    hurt.radius = area.radius;
    hurt.offSet = area.offSet;
    hurt.isBlock = true;
    const std::array<const HurtBox*, 1> one{&hurt};
    return RunTest(hitBoxes, one, HitConfirmType::Hit, OwnMirror());
}

// Adds up how deeply the body boxes of two fighters overlap, treating each as a circle by its
// radius. Radii of 0.5 and 0.4 at a distance of 0.7 add 0.2, and several overlapping pairs sum.
// The result is 0 when nothing overlaps.
float HitBoxesScript::TestCollision(std::span<const Ref<HitBox>> opHitBoxes) const {
    const bool detect3D = Detect3D();
    auto anchor = [detect3D](const HitBox& box, Vector3& out) {
        const GameObject* bone = box.position.Get();
        // A box without a bone has no place and is left out of the sum.
        if (!bone) return false;
        out = bone->transform().position();
        // Both anchors are flattened to the same depth, so in flat mode only x and y separate the
        // bodies.
        if (!detect3D) out.z = 0;
        return true;
    };
    float total = 0;
    for (const Ref<HitBox>& own : hitBoxes) {
        Vector3 b;
        if (own->collisionType != CollisionType::bodyCollider || !anchor(*own, b)) continue;
        for (const Ref<HitBox>& op : opHitBoxes) {
            Vector3 a;
            if (op->collisionType != CollisionType::bodyCollider || !anchor(*op, a)) continue;
            const float d = Vector3::Distance(a, b), s = op->radius + own->radius;
            if (d <= s) total += s - d;
        }
    }
    return total;
}

Ref<HitBox> HitBoxesScript::GetStrokeHitBox() const {
    // State 1 alone is not proof of a strike, because the block area test leaves it too; isHit has
    // to agree.
    if (!isHit) return nullptr;
    for (const Ref<HitBox>& box : hitBoxes) {
        if (box->state == 1) return box;
    }
    return nullptr;
}

// Packs the corners into a Rect as min x, min y, max x, max y, the layout Place reads. Using the
// result as an ordinary position and size would be wrong. Without a renderer all four are 0.
Rect HitBoxesScript::GetBounds() const {
    const platform::Renderer* renderer = characterRenderer.Get();
    if (!renderer) return Rect::zero;
    const platform::Bounds bounds = renderer->bounds();
    const Vector3 min = bounds.min(), max = bounds.max();
    return {min.x, min.y, max.x, max.y};
}

// Looks for a renderer when some hit box, hurt box or block area follows its bounds, and otherwise
// leaves characterRenderer as it was. Needs another call if boxes that follow bounds are added
// later.
void HitBoxesScript::UpdateRenderer() {
    bool needed = std::any_of(hitBoxes.begin(), hitBoxes.end(), FollowsBounds);
    if (const MoveSetScript* moves = moveSetScript.Get()) {
        for (const Ref<MoveInfo>& move : moves->moves) {
            if (!move) {
                platform::Log::Warning(kEmptyMoveEntry);
                continue;
            }
            for (const Ref<Hit>& hit : move->hits) {
                for (const Ref<HurtBox>& hurt : hit->hurtBoxes) needed |= hurt->followXBounds || hurt->followYBounds;
            }
            if (move->blockableArea) needed |= move->blockableArea->followXBounds || move->blockableArea->followYBounds;
        }
    }
    if (!needed) return;
    auto renderers = gameObject().GetComponentsInChildren<platform::Renderer>();
    if (renderers.empty()) {
        platform::Log::Warning(kNoRenderer);
        return;
    }
    // With several renderers on the model, the first one found alone gives the bounds.
    characterRenderer = renderers.front();
}

// Gives hurt boxes that follow bounds this fighter's present extent. Place reads the stored value,
// so this has to come before the test that uses them.
void HitBoxesScript::UpdateBounds(std::span<const Ref<HurtBox>> hurtBoxes) const {
    const Rect bounds = GetBounds();
    for (const Ref<HurtBox>& box : hurtBoxes) {
        if (box->followXBounds || box->followYBounds) box->rendererBounds = bounds;
    }
}

void HitBoxesScript::InvertHitBoxes(bool invert) {
    // The swap undoes itself when repeated, so a second call with the same value must do nothing.
    if (invert == inverted) return;
    inverted = invert;
    for (const Ref<HitBox>& a : hitBoxes) {
        for (const Ref<HitBox>& b : hitBoxes) {
            // The boxes trade bones and keep their body parts: after inverting, the box for the
            // left hand follows the bone that the right hand's box had.
            if (IsLeftOf(a->bodyPart, b->bodyPart)) std::swap(a->position, b->position);
        }
    }
}

void HitBoxesScript::HideHitBoxes(bool hide) { HideHitBoxes(hitBoxes, hide); }

// A hidden box is passed over by the strike, throw and block tests, but still counts in the body
// overlap.
void HitBoxesScript::HideHitBoxes(std::span<const Ref<HitBox>> boxes, bool hide) {
    for (const Ref<HitBox>& box : boxes) box->hide = hide;
}

// Clears the mark and the flag together: with isHit left on, the fighter's own boxes would take no
// further strike.
void HitBoxesScript::ResetHit() {
    for (const Ref<HitBox>& box : hitBoxes) {
        if (box->state == 1) box->state = 0;
    }
    isHit = false;
}

// A part with no box or no bone gives the origin, which cannot be told from a real position there;
// GetTransform gives null for those cases.
Vector3 HitBoxesScript::GetPosition(BodyPart bodyPart) const {
    const platform::Transform* bone = GetTransform(bodyPart);
    return bone ? bone->position() : Vector3::zero;
}

platform::Transform* HitBoxesScript::GetTransform(BodyPart bodyPart) const {
    for (const Ref<HitBox>& box : hitBoxes) {
        if (box->bodyPart != bodyPart) continue;
        GameObject* bone = box->position.Get();
        // The first box with this part decides: if it has no bone the answer is null, even when a
        // later box for the same part has one.
        return bone ? &bone->transform() : nullptr;
    }
    return nullptr;
}

// Changes just the first box with the part, the same one GetTransform reads. A part without a box
// is ignored.
void HitBoxesScript::SetTransform(BodyPart bodyPart, Handle<GameObject> bone) {
    for (const Ref<HitBox>& box : hitBoxes) {
        if (box->bodyPart != bodyPart) continue;
        box->position = bone;
        return;
    }
}

// The result follows the order of hitBoxes, not of the parts asked for, and a part listed twice
// does not repeat its boxes.
std::vector<Ref<HitBox>> HitBoxesScript::GetHitBoxes(std::span<const BodyPart> bodyParts) const {
    std::vector<Ref<HitBox>> found;
    for (const Ref<HitBox>& box : hitBoxes) {
        if (std::find(bodyParts.begin(), bodyParts.end(), box->bodyPart) != bodyParts.end()) found.push_back(box);
    }
    return found;
}

// One visible box is enough when several share the part; a part with no box gives false.
bool HitBoxesScript::GetDefaultVisibility(BodyPart bodyPart) const {
    return std::any_of(hitBoxes.begin(), hitBoxes.end(), [bodyPart](const Ref<HitBox>& box) {
        return box->bodyPart == bodyPart && box->defaultVisibility;
    });
}

namespace {

// At each level the naming style outranks the order of the children: with "Head" before
// "mixamorig:Head" under one parent, the second is taken. The starting transform itself is not
// compared.
Handle<GameObject> FindChildIn(platform::Transform& t, const std::string& mixamo, const std::string& prefixed,
                               std::string_view exact) {
    for (const std::string_view name : {std::string_view(mixamo), std::string_view(prefixed), exact}) {
        for (int i = 0; i < t.childCount(); ++i) {
            platform::Transform* child = t.GetChild(i);
            // An object being destroyed can still be among the children, so it is passed over
            // along with its name.
            if (!child->gameObject().destroying() && child->gameObject().name == name) {
                return Handle<GameObject>(&child->gameObject());
            }
        }
    }
    // Direct children are all tried before going deeper; after that the search finishes one
    // child's whole subtree before the next, so the first branch with a match wins.
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto found = FindChildIn(*t.GetChild(i), mixamo, prefixed, exact)) return found;
    }
    return {};
}

}  // namespace

// On a model named "Hero", the bone "Head" is sought as "mixamorig:Head", "Hero:Head" and "Head".
// The handle is empty when none exists.
Handle<GameObject> HitBoxesScript::FindTransform(std::string_view boneName) const {
    const std::string mixamo = "mixamorig:" + std::string(boneName);
    const std::string prefixed = gameObject().name + ":" + std::string(boneName);
    return FindChildIn(transform(), mixamo, prefixed, boneName);
}

namespace {

// A box of a model section and the name of the bone it follows (empty when the section names none).
struct SectionBox {
    Ref<HitBox> box;
    std::string bone;
};

// The section's fields through the checked reader; every problem goes to the section's report. False when a box
// names no bone as a text: no default can stand for it.
bool ReadSection(const platform::ModelSection& section, float& collisionBoxSize, std::vector<SectionBox>& boxes) {
    const platform::Json& json = *section.json;
    platform::JsonReader reader(section.file, *section.report);
    for (const auto& [key, value] : json.items()) {
        (void)value;
        // A stray field gives a warning and does not make the section fail.
        if (key != "type" && key != "hitBoxes" && key != "collisionBoxSize") {
            section.report->Warning(section.file, section.field + "." + key, "unknown field");
        }
    }
    if (auto size = json.find("collisionBoxSize"); size != json.end()) {
        reader.ReadValue(*size, collisionBoxSize, section.field + ".collisionBoxSize");
    }
    auto list = json.find("hitBoxes");
    // A section without boxes is valid.
    if (list == json.end()) return true;
    if (!list->is_array()) {
        section.report->Error(section.file, section.field + ".hitBoxes", "expected a list of hit boxes");
        return false;
    }
    bool stands = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const platform::Json& entry = (*list)[i];
        const std::string at = section.field + ".hitBoxes[" + std::to_string(i) + "]";
        SectionBox read{New<HitBox>(), {}};
        // The box's own fields go through the reader, with "bone" named apart because it is not a
        // field of HitBox and is read below.
        reader.ReadRecord(entry, *read.box, at, {"bone"});
        const auto bone = entry.is_object() ? entry.find("bone") : entry.end();
        // The entry's kind is checked before the iterator is used, so an entry that is no object
        // ends in the missing bone error.
        if (entry.is_object() && bone != entry.end() && bone->is_string() && !bone->get<std::string>().empty()) {
            read.bone = bone->get<std::string>();
        } else {
            section.report->Error(section.file, at + ".bone", "expected the name of a bone");
            stands = false;
        }
        // A box without a bone name is kept, so that positions in this list match those in the
        // file and later messages can name the right entry.
        boxes.push_back(std::move(read));
    }
    return stands;
}

}  // namespace

// Judges a section from the names of the model's objects alone, without building anything. The
// boxes and the size read here are thrown away; what remains is the report and the answer.
bool HitBoxesScript::CheckModelSection(const platform::ModelSection& section) {
    float collisionBoxSize = 0;
    std::vector<SectionBox> boxes;
    bool stands = ReadSection(section, collisionBoxSize, boxes);
    // FindTransform's names: "mixamorig:" + bone, model name + ":" + bone, or the bone's own name.
    auto found = [&](const std::string& bone) {
        for (const std::string& name : *section.objects) {
            if (name == bone || name == "mixamorig:" + bone || name == *section.model + ":" + bone) return true;
        }
        return false;
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        // An empty bone name was reported during reading and has already made the result false, so
        // it is not reported again.
        if (boxes[i].bone.empty() || found(boxes[i].bone)) continue;
        section.report->Error(section.file, section.field + ".hitBoxes[" + std::to_string(i) + "].bone",
                              "no bone \"" + boxes[i].bone + "\" in the model");
        stands = false;
    }
    return stands;
}

// Adds the section's boxes to those already in hitBoxes, so reading the same section twice would
// double them. Whether the section stands is not asked here: whatever boxes were read are used.
void HitBoxesScript::ReadModelSection(const platform::ModelSection& section) {
    std::vector<SectionBox> boxes;
    ReadSection(section, collisionBoxSize, boxes);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The search goes through this object's children, so the model's bones must already be in
        // place below it.
        boxes[i].box->position = FindTransform(boxes[i].bone);
        if (!boxes[i].box->position) {
            section.report->Error(section.file, section.field + ".hitBoxes[" + std::to_string(i) + "].bone",
                                  "no bone \"" + boxes[i].bone + "\" in the model");
        }
        // A box whose bone was not found is added all the same; without a bone, the tests pass
        // over it.
        hitBoxes.push_back(std::move(boxes[i].box));
    }
}

}  // namespace vorn
