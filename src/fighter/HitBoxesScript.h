#pragma once
// A fighter's body boxes on its character model, kept on the model's bones, and every geometric question of the
// fight: does an attack's striking box touch this body (as a hit or a throw), does a move's block area reach it,
// how deeply do two bodies overlap, which box was struck, where a body part is. A hit box is a body box that can be
// struck; a hurt box is the striking box of an attack. The fight is in the x-y plane; z counts only with
// detect3D_Hits. No step of its own: the fighter, its moves and its projectiles call it.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "data/Hit.h"
#include "data/MoveInfo.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/object/ModelTemplate.h"
#include "platform/render/Renderer.h"

namespace vorn {

class ControlsScript;
class MoveSetScript;

// The points of a contact: the hurt box's anchor, the hit box's anchor and their midpoint; empty without one.
// Held by value, so a test allocates nothing.
class CollisionPoints {
public:
    CollisionPoints() = default;
    CollisionPoints(const Vector3& hurt, const Vector3& hit) : points_{hurt, hit, (hurt + hit) / 2.0f}, count_(3) {}

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Vector3& operator[](size_t i) const { return points_[i]; }
    const Vector3* begin() const { return points_.data(); }
    const Vector3* end() const { return points_.data() + count_; }
    std::vector<Vector3> ToVector() const { return {begin(), end()}; }

private:
    std::array<Vector3, 3> points_{};
    size_t count_ = 0;
};

class HitBoxesScript : public platform::Component {
public:
    static constexpr int kStartRank = -50;  // after the fighters, before the camera

    std::vector<Ref<HitBox>> hitBoxes;  // order matters: lookups take the first match, tests run in this order
    bool isHit = false;
    std::vector<Ref<HurtBox>> activeHurtBoxes;
    HitConfirmType hitConfirmType = HitConfirmType::Hit;
    Ref<BlockArea> blockableArea;
    float collisionBoxSize = 0;
    platform::Handle<ControlsScript> controlsScript;
    bool previewInvertRotation = false;
    bool previewMirror = false;
    platform::Handle<MoveSetScript> moveSetScript;
    bool inverted = false;
    platform::Handle<platform::Renderer> characterRenderer;
    bool drawBoxTextures = false;
    Color boxTexture = Color::red;  // the one opaque red pixel of the debug overlay's box fill

    // Against the attacker's hurt boxes; with confirm type Hit nothing is found while isHit is set.
    CollisionPoints TestCollision(std::span<const Ref<HurtBox>> hurtBoxes, HitConfirmType type);
    // The pair loop. Hurt boxes are mirrored by `mirror`, hit boxes by its negative.
    static CollisionPoints TestCollision(std::span<const Ref<HitBox>> hitBoxes, std::span<const Ref<HurtBox>> hurtBoxes,
                                         HitConfirmType type, int mirror);
    // Whether a move's block area reaches this body; a contact marks the touched box as struck.
    CollisionPoints TestCollision(const BlockArea& area);
    // The total overlap of the two bodies' body colliders, each a circle of its radius.
    float TestCollision(std::span<const Ref<HitBox>> opHitBoxes) const;

    Ref<HitBox> GetStrokeHitBox() const;
    // (min x, min y, max x, max y) of the renderer's world box; zero without a renderer.
    Rect GetBounds() const;
    void UpdateRenderer();
    void UpdateBounds(std::span<const Ref<HurtBox>> hurtBoxes) const;
    void InvertHitBoxes(bool invert);
    void HideHitBoxes(bool hide);
    static void HideHitBoxes(std::span<const Ref<HitBox>> boxes, bool hide);
    void ResetHit();
    // The zero vector when no box has that part.
    Vector3 GetPosition(BodyPart bodyPart) const;
    platform::Transform* GetTransform(BodyPart bodyPart) const;
    void SetTransform(BodyPart bodyPart, platform::Handle<platform::GameObject> bone);
    std::vector<Ref<HitBox>> GetHitBoxes(std::span<const BodyPart> bodyParts) const;
    // At the first step of a move: for each of its invincibility windows, the first own box of each of the window's
    // body parts, in the window's order (a part without a box adds nothing). Kept here rather than in the move,
    // whose windows are shared by every fighter that casts it; the storage is made ready at the start, so a cast
    // allocates nothing.
    void ResolveInvincibleBoxes(const MoveInfo& move);
    // The boxes window `window` of the move last resolved hides; empty past its windows.
    std::span<const Ref<HitBox>> InvincibleBoxes(size_t window) const;
    bool GetDefaultVisibility(BodyPart bodyPart) const;
    // Under the model, in hierarchy order: a child named "mixamorig:" + name, then model name + ":" + name, then
    // exactly name.
    platform::Handle<platform::GameObject> FindTransform(std::string_view boneName) const;

    // The boxes of a model file's section, each bound to its "bone" by FindTransform.
    void ReadModelSection(const platform::ModelSection& section);
    // The section as the model loads: every field through the checked reader, and each box's "bone" among the
    // model's objects as FindTransform will look for it. False when a box has no bone to follow.
    static bool CheckModelSection(const platform::ModelSection& section);

protected:
    void Awake() override;
    void Start() override;
    int StartRank() const override { return kStartRank; }

private:
    int OwnMirror() const;
    void ReserveInvincibleBoxes();

    std::vector<std::vector<Ref<HitBox>>> invincibleBoxes_;
    size_t invincibleWindows_ = 0;
};

}  // namespace vorn
