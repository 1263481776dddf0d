/*
 * Draws the running match as flat shapes on a DrawSurface: boxes for the stage, lines and discs
 * for the figures, with the menus and overlays on top. DrawFrame paints a whole picture and calls
 * DrawMatch for the world part. World points go through a ViewProjection made from the main
 * camera, which gives pixels, or nothing for a point short of the near plane. There is no depth
 * buffer, so later calls cover earlier ones and the order of the calls decides what is seen.
 * Fighters and settings are read from Vorn on each call, and a missing fighter, model or camera is
 * handled.
 */
#include "game/MatchView.h"

#include "platform/ads/HouseAds.h"

#include <algorithm>
#include <vector>

#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "core/CameraFade.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/AnimationDrivers.h"
#include "fighter/HeadLookScript.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDraw.h"
#include "platform/video/DecodedVideo.h"

namespace vorn {

using platform::Color;
using platform::DrawSurface;
using platform::GameObject;
using platform::Mathf;
using platform::Quaternion;
using platform::Rect;
using platform::Renderer;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kLimbThickness = 0.11f;  // world units
constexpr float kHeadRadius = 0.15f;     // world units, when the model gives no box for the head
// In world units, like the two sizes above.
constexpr float kProjectileRadius = 0.2f;
// The debug colours are translucent, so the figure stays visible under its boxes.
const Color kHitBoxColor{0.2f, 0.9f, 0.3f, 0.35f};
const Color kHurtBoxColor{1.0f, 0.15f, 0.1f, 0.5f};

// Players are numbered 1 and 2. The pointer is null when that fighter does not exist, so callers
// test it, and it is borrowed for the current draw only.
ControlsScript* Fighter(int player) { return Vorn::GetControlsScript(player).Get(); }

// Gives the first renderer found in the character's model, or null while the fighter has no
// character.
Renderer* FighterRenderer(const ControlsScript& fighter) {
    if (!fighter.character) return nullptr;
    return fighter.character->GetComponentInChildren<Renderer>().Get();
}

// The fighter's own handle comes first, then a search of the model. Null is a normal result and
// means the bones are drawn where they are.
const HeadLookScript* HeadLookOf(const ControlsScript& fighter) {
    if (fighter.headLookScript) return fighter.headLookScript.Get();
    return fighter.character ? fighter.character->GetComponentInChildren<HeadLookScript>().Get() : nullptr;
}

// Reads the bone's position through the head look when there is one, so the figure follows the
// pose that script gives rather than the bare skeleton.
Vector3 Drawn(const HeadLookScript* look, const Transform& bone) {
    return look ? look->DrawnPosition(bone) : bone.position();
}

// Finds the box by the address of its bone's transform. The result points into renderer.boxes and
// is good only while that list is unchanged.
const Renderer::Box* BoxOf(const Renderer& renderer, const Transform& bone) {
    for (const auto& box : renderer.boxes)
        if (box.bone && &box.bone->transform() == &bone) return &box;
    return nullptr;
}

// The head: the bone of the head hit box, or a bone named "Head".
const Transform* HeadBone(const HitBoxesScript* boxes, const Renderer& renderer) {
    // The hit box marked as the head wins, whatever its bone is called; the name "Head" is the
    // fallback.
    if (boxes)
        for (const auto& box : boxes->hitBoxes)
            if (box && box->bodyPart == BodyPart::head && box->position) return &box->position->transform();
    for (const auto& box : renderer.boxes)
        if (box.bone && box.bone->name == "Head") return &box.bone->transform();
    return nullptr;
}

// Draws nothing unless both ends project: a line that crosses the near plane is dropped, not
// clipped. The thickness is in world units, scaled at the midpoint and kept to at least one pixel.
// At 60 pixels per unit, a limb of 0.11 is 6.6 pixels wide.
void Line(DrawSurface& surface, const ViewProjection& view, const Vector3& a, const Vector3& b, float thickness,
          const Color& color) {
    auto pa = view.Project(a);
    auto pb = view.Project(b);
    if (!pa || !pb) return;
    surface.DrawLine(*pa, *pb, std::max(1.0f, thickness * view.PixelsPerUnit((a + b) * 0.5f)), color);
}

// A disc whose centre does not project is left out; a distant one shrinks to a radius of one
// pixel, not to nothing.
void Disc(DrawSurface& surface, const ViewProjection& view, const Vector3& centre, float radius, const Color& color) {
    if (auto p = view.Project(centre)) surface.FillCircle(*p, std::max(1.0f, radius * view.PixelsPerUnit(centre)), color);
}

// The front face of a world box, as the camera sees it.
void Face(DrawSurface& surface, const ViewProjection& view, const Vector3& min, const Vector3& max,
          const Color& color) {
    // Both corners use min.z, so max.z has no effect on the result. The screen corners are sorted
    // again below, because a turned camera can swap them.
    auto a = view.Project({min.x, max.y, min.z});
    auto b = view.Project({max.x, min.y, min.z});
    if (!a || !b) return;
    surface.FillRect(Rect::MinMaxRect(std::min(a->x, b->x), std::min(a->y, b->y), std::max(a->x, b->x),
                                      std::max(a->y, b->y)),
                     color);
}

// Lets the stage and preview passes leave out the models that DrawFighter draws, so that no
// fighter is painted twice.
bool UnderFighter(const GameObject& object) {
    for (int player : {1, 2})
        if (auto* fighter = Fighter(player); fighter && object.transform().IsChildOf(fighter->transform()))
            return true;
    return false;
}

// A character's model (it carries hit boxes) is drawn as a figure; any other model, a stage's, as boxes.
bool IsCharacterModel(const Renderer& renderer) {
    return static_cast<bool>(renderer.gameObject().GetComponent<HitBoxesScript>());
}

// Limbs as thick lines between the bones that carry boxes, the head as a disc, in the renderer's colour.
void DrawFigure(DrawSurface& surface, const ViewProjection& view, const Renderer& renderer,
                const HeadLookScript* look, const Transform* head) {
    // One colour serves the whole figure; the colours of the single boxes are used for stages
    // only.
    const Color color = renderer.material.color;
    for (const auto& box : renderer.boxes) {
        if (!box.bone) continue;
        const Transform& bone = box.bone->transform();
        const Transform* parent = bone.parent();
        // A limb needs a box on both the bone and its direct parent. The topmost boxed bone
        // therefore starts no line, and a bone without a box leaves a gap.
        if (parent && BoxOf(renderer, *parent))
            Line(surface, view, Drawn(look, *parent), Drawn(look, bone), kLimbThickness, color);
    }
    if (head) {
        const Renderer::Box* box = BoxOf(renderer, *head);
        // Half the larger side of the head's box: 0.3 by 0.4 gives a radius of 0.2. Without a box
        // it is kHeadRadius.
        const float radius = box ? std::max(box->size.x, box->size.y) * 0.5f : kHeadRadius;
        Disc(surface, view, Drawn(look, *head), radius, color);
    }
}

// Character models that are no fighter's, wherever they sit (the previews of the character selection).
void DrawOtherCharacterModels(DrawSurface& surface, const ViewProjection& view) {
    // Searches the whole world rather than the match's object, because previews may sit anywhere.
    platform::World::ForEachObjectOfType<Renderer>([&](const Renderer& renderer) {
        if (!IsCharacterModel(renderer) || UnderFighter(renderer.gameObject())) return;
        const auto look = renderer.gameObject().GetComponentInChildren<HeadLookScript>();
        DrawFigure(surface, view, renderer, look.Get(),
                   HeadBone(renderer.gameObject().GetComponent<HitBoxesScript>().Get(), renderer));
    });
}

void DrawStage(DrawSurface& surface, const ViewProjection& view) {
    // The stage is looked for under this object; without it there is nothing to draw.
    auto game = Vorn::state().gameEngine;
    if (!game) return;
    struct Face3 {
        Vector3 min, max;
        Color color;
    };
    // The faces are collected first and painted after, since their order by depth is known only
    // once all boxes have been read.
    std::vector<Face3> faces;
    for (const auto& renderer : game->GetComponentsInChildren<Renderer>()) {
        // Fighters and character models have their own passes; what remains is the stage.
        if (UnderFighter(renderer->gameObject()) || IsCharacterModel(*renderer)) continue;
        for (const auto& box : renderer->boxes) {
            if (!box.bone) continue;
            // Each box is drawn in the plane through its centre, so the stage's floor meets the fighters' ground.
            const Vector3 centre = box.bone->transform().position() + box.center;
            Vector3 min = centre - box.size * 0.5f, max = centre + box.size * 0.5f;
            // Flattens the box to the depth of its centre: a box 4 deep centred at z 5 spans 3 to
            // 7 but is drawn at 5. The sort below relies on min.z being that depth.
            min.z = max.z = centre.z;
            // A box's own colour takes precedence over that of the renderer's material.
            faces.push_back({min, max, box.color.value_or(renderer->material.color)});
        }
    }
    // Far faces first.
    std::sort(faces.begin(), faces.end(), [](const Face3& a, const Face3& b) { return a.min.z > b.min.z; });
    // The nearer faces have to be painted last, as they cover the ones behind them.
    for (const auto& face : faces) Face(surface, view, face.min, face.max, face.color);
    // The ground the fighters stand on, along the fight's plane.
    Line(surface, view, {-60, 0, 0}, {60, 0, 0}, 0.06f, Color{0.15f, 0.12f, 0.1f, 1});
}

void DrawFighter(DrawSurface& surface, const ViewProjection& view, const ControlsScript& fighter, bool debug) {
    const Renderer* renderer = FighterRenderer(fighter);
    if (!renderer) return;
    const Color color = renderer->material.color;
    // The hit boxes passed here may be null; HeadBone then goes by the bone's name.
    DrawFigure(surface, view, *renderer, HeadLookOf(fighter), HeadBone(fighter.myHitBoxesScript.Get(), *renderer));
    // Halfway from the fighter's colour to white, so a red of 0.4 becomes 0.7: the shot stands out
    // and still shows whose it is.
    const Color projectileColor{Mathf::Lerp(color.r, 1, 0.5f), Mathf::Lerp(color.g, 1, 0.5f),
                                Mathf::Lerp(color.b, 1, 0.5f), 1};
    // The list can still hold projectiles that are already destroyed, so each one is tested before
    // its transform is read.
    for (const auto& projectile : fighter.projectiles)
        if (projectile && !projectile->IsDestroyed())
            Disc(surface, view, projectile->transform().position(), kProjectileRadius, projectileColor);
    if (!debug) return;
    if (const HitBoxesScript* boxes = fighter.myHitBoxesScript.Get()) {
        for (const auto& box : boxes->hitBoxes) {
            // Boxes without a bone have no place in the world, and hidden ones are left out of the
            // debug view.
            if (!box || !box->position || box->hide) continue;
            const Vector3 at = box->position->transform().position();
            if (box->shape == HitBoxShape::circle) {
                Disc(surface, view, at, box->radius, kHitBoxColor);
            } else {
                // The rectangle is an offset from the bone: with the bone at x 1, a rectangle at
                // -0.5 that is 1 wide covers 0.5 to 1.5.
                Face(surface, view, {at.x + box->rect.x, at.y + box->rect.y, at.z},
                     {at.x + box->rect.xMax(), at.y + box->rect.y + box->rect.height, at.z}, kHitBoxColor);
            }
        }
        // Hurt boxes carry their own world position, so no bone is looked up for them.
        for (const auto& hurt : boxes->activeHurtBoxes) {
            if (!hurt) continue;
            if (hurt->shape == HitBoxShape::circle) {
                Disc(surface, view, hurt->position, hurt->radius, kHurtBoxColor);
            } else {
                const Vector3& at = hurt->position;
                Face(surface, view, {at.x + hurt->rect.x, at.y + hurt->rect.y, at.z},
                     {at.x + hurt->rect.xMax(), at.y + hurt->rect.y + hurt->rect.height, at.z}, kHurtBoxColor);
            }
        }
    }
}

// A driver's "Animation Data" box at the right edge, as its GUI pass composed it.
void DrawAnimationOverlay(DrawSurface& surface, const AnimationOverlay& overlay) {
    if (overlay.empty()) return;
    constexpr float kMargin = 8;
    constexpr int kTitleSize = 18, kTextSize = 13;
    // Works on a copy, since only the drawn box moves: on a surface 1280 wide, a box of width 300
    // starts at x 980. The height and y stay as composed.
    Rect box = overlay.box;
    box.x = static_cast<float>(surface.width()) - box.width;
    surface.FillRect(box, Color{0, 0, 0, 0.7f});
    surface.DrawText(overlay.title, "", kTitleSize, {box.x, box.y + kMargin, box.width, kTitleSize + kMargin},
                     platform::TextAnchor::UpperCenter, Color::white);
    // The text starts below the title: for a box at y 0 this is 2 * 8 + 18 = 34, and a height of
    // 200 leaves 200 - 34 - 8 = 158 for the text.
    const float top = box.y + 2 * kMargin + kTitleSize;
    surface.DrawText(overlay.text, "", kTextSize,
                     {box.x + kMargin, top, box.width - 2 * kMargin, box.y + box.height - top - kMargin},
                     platform::TextAnchor::UpperLeft, Color::white);
}

// Each of the two animation drivers has its own overlay; an empty one draws nothing.
void DrawAnimationOverlays(DrawSurface& surface) {
    for (int player : {1, 2}) {
        const ControlsScript* fighter = Fighter(player);
        const MoveSetScript* moveSet = fighter ? fighter->MoveSet() : nullptr;
        if (!moveSet) continue;
        if (moveSet->mecanimControl) DrawAnimationOverlay(surface, moveSet->mecanimControl->overlay);
        if (moveSet->legacyControl) DrawAnimationOverlay(surface, moveSet->legacyControl->overlay);
    }
}

}  // namespace

// Keeps the inverse rotation, which turns world directions into the camera's. The focal length is
// in pixels, half the height over the tangent of half the vertical angle: 720 high at 60 degrees
// gives 360 / 0.577, about 624. The angle has to lie between 0 and 180 degrees for this to be
// positive.
ViewProjection::ViewProjection(const Vector3& position, const Quaternion& rotation, float verticalFov,
                               float nearPlane, int width, int height)
    : position_(position),
      inverse_(Quaternion::Inverse(rotation)),
      focal_(static_cast<float>(height) * 0.5f / Mathf::Tan(verticalFov * 0.5f * Mathf::Deg2Rad)),
      nearPlane_(nearPlane),
      width_(width),
      height_(height) {}

// Without a main camera the view stands 1 up and 10 back from the origin, unturned, with a 60
// degree angle, so a picture can still be made.
ViewProjection ViewProjection::OfMainCamera(int width, int height) {
    if (auto camera = platform::Camera::main())
        return {camera->transform().position(), camera->transform().rotation(), camera->fieldOfView,
                camera->nearClipPlane, width, height};
    return {{0, 1, -10}, Quaternion::identity, 60, 0.3f, width, height};
}

// Divides by depth and moves the origin to the middle of the surface; y is subtracted because
// screen y grows downwards. At 1280 by 720 with a focal length of 624, the camera-space point (1,
// 1, 10) lands at about (702, 298). Both axes share one focal length, so shapes keep their
// proportions.
std::optional<Vector2> ViewProjection::Project(const Vector3& world) const {
    const Vector3 p = inverse_ * (world - position_);
    // With a positive near plane, this also keeps the division below away from zero and negative
    // depths.
    if (p.z < nearPlane_) return std::nullopt;
    return Vector2{static_cast<float>(width_) * 0.5f + p.x * focal_ / p.z,
                   static_cast<float>(height_) * 0.5f - p.y * focal_ / p.z};
}

// The scale at the point's depth: a focal length of 624 at depth 10 gives 62.4 pixels. It is 0
// short of the near plane, where Project gives nothing.
float ViewProjection::PixelsPerUnit(const Vector3& world) const {
    const Vector3 p = inverse_ * (world - position_);
    return p.z < nearPlane_ ? 0 : focal_ / p.z;
}

// White stands for a missing fighter or model, so callers need no test of their own.
Color FighterColor(int player) {
    const ControlsScript* fighter = Fighter(player);
    const Renderer* renderer = fighter ? FighterRenderer(*fighter) : nullptr;
    return renderer ? renderer->material.color : Color::white;
}

// Averages the drawn positions of the boxed bones in world space and projects the result once.
// Empty when there is no model, no boxed bone, or the average is short of the near plane.
std::optional<Vector2> FighterScreenPosition(int player, const ViewProjection& view) {
    const ControlsScript* fighter = Fighter(player);
    const Renderer* renderer = fighter ? FighterRenderer(*fighter) : nullptr;
    if (!renderer) return std::nullopt;
    const HeadLookScript* look = HeadLookOf(*fighter);
    Vector3 sum;
    int count = 0;
    for (const auto& box : renderer->boxes) {
        if (!box.bone) continue;
        sum += Drawn(look, box.bone->transform());
        ++count;
    }
    // Guards the division below when no box has a bone.
    if (count == 0) return std::nullopt;
    return view.Project(sum / static_cast<float>(count));
}

// The stage goes first so that it lies behind the figures; player 2 is painted over player 1, and
// the other character models over both.
void DrawMatch(DrawSurface& surface) {
    const ViewProjection view = ViewProjection::OfMainCamera(surface.width(), surface.height());
    DrawStage(surface, view);
    const auto& config = Vorn::config();
    // Hit and hurt boxes appear only with a configuration whose debug mode is on.
    const bool debug = config && config->debugOptions->debugMode;
    for (int player : {1, 2})
        if (const ControlsScript* fighter = Fighter(player)) DrawFighter(surface, view, *fighter, debug);
    DrawOtherCharacterModels(surface, view);
}

// The order of the calls is the stacking order. The fade darkens the match, menus and animation
// overlays alike, while a playing video and a house ad come after it and are not faded.
void DrawFrame(DrawSurface& surface) {
    auto camera = platform::Camera::main();
    surface.Clear(camera ? camera->backgroundColor : Color::black);
    DrawMatch(surface);
    // The menus are drawn from the canvas's parent, the same root GameLoop passes to the pointer,
    // so what is seen and what can be clicked agree.
    if (auto canvas = Vorn::canvas(); canvas && canvas->gameObject().transform().parent())
        platform::UiDraw::Draw(surface, canvas->gameObject().transform().parent()->gameObject());
    platform::UiDraw::DrawLabels(surface);
    DrawAnimationOverlays(surface);
    // Existing() may give null, in which case no overlay is painted.
    if (auto* fade = CameraFade::Existing())
        surface.FillRect({0, 0, static_cast<float>(surface.width()), static_cast<float>(surface.height())},
                         fade->m_CurrentScreenOverlayColor);
    // A clip playing in the window covers the menus; a house ad still shows over it.
    if (const auto* video = dynamic_cast<const platform::DecodedVideo*>(platform::VideoPlayer::Backend()))
        video->Draw(surface);
    // A house ad shows over everything while it runs.
    platform::HouseAds::Shared()->Draw(surface);
}

}  // namespace vorn
