/*
 * Moves the main camera once per fixed step by easing it part of the way towards a wanted framing.
 * Start snaps it to the configured pose and records the fighters' opening distance, the reference
 * for later zoom. MoveCameraToLocation stores targets and raises the manager's freeCamera flag,
 * which DoFixedUpdate reads to choose between those targets and the fighters. ReleaseCam lowers
 * it, and following resumes from wherever the camera stands.
 */
#include "fighter/CameraScript.h"

#include <algorithm>

#include "core/Vorn.h"
#include "data/FightOptions.h"
#include "data/GlobalInfo.h"
#include "data/ScreenRecords.h"
#include "platform/math/Mathf.h"
#include "platform/object/World.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::Camera;
using platform::Mathf;
using platform::Time;
using platform::World;

namespace {

const CameraOptions& Options() {
    static const CameraOptions defaults;
    const auto& config = Vorn::config();
    return config && config->cameraOptions ? *config->cameraOptions : defaults;
}

// A missing fighter counts as standing at the origin, so the step still runs.
Vector3 PositionOf(const platform::Handle<platform::GameObject>& object) {
    const platform::GameObject* o = object.Get();
    return o ? o->transform().position() : Vector3::zero;
}

}  // namespace

void CameraScript::Start() {
    playerLight = World::Find("Player Light");
    player1Transform = World::Find("Player1");
    player2Transform = World::Find("Player2");
    ResetCam();
    startDistance = Vector3::Distance(PositionOf(player1Transform), PositionOf(player2Transform));
    currentMovementSpeed = Options().movementSpeed;
    currentRotationSpeed = Options().rotationSpeed;
    Vorn::SetFreeCamera(false);
}

Camera* CameraScript::View() {
    if (!mainCamera) mainCamera = Camera::main();
    return mainCamera.Get();
}

void CameraScript::SetLight(bool on) const {
    if (const platform::GameObject* light = playerLight.Get()) {
        if (auto component = light->GetComponent<platform::Light>()) component->SetEnabled(on);
    }
}

void CameraScript::DoFixedUpdate() {
    if (killCamMove) return;
    Camera* camera = View();
    if (!camera) return;
    platform::Transform& view = camera->transform();
    const float dt = Time::fixedDeltaTime();

    if (Vorn::freeCamera()) {
        // With a step of 0.02 s and targetSpeed 5, t is 0.18: each step closes 18% of the
        // remaining gap, so the move slows as it arrives.
        const float t = dt * targetSpeed * 1.8f;
        camera->fieldOfView = Mathf::Lerp(camera->fieldOfView, targetFieldOfView, t);
        view.localPosition = Vector3::Lerp(view.localPosition, targetPosition, t);
        view.localRotation = Quaternion::Slerp(view.localRotation, targetRotation, t);
        return;
    }

    const CameraOptions& options = Options();
    const Vector3 p1 = PositionOf(player1Transform), p2 = PositionOf(player2Transform);
    const Vector3 centre = (p1 + p2) / 2.0f;
    Vector3 wanted = centre + options.initialDistance;
    // centre.y is midway between the fighters, so half their height difference lifts it to the
    // higher one: heights 0 and 4 give 2 + 2 = 4.
    if (options.followJumpingCharacter) wanted.y += std::abs(p1.y - p2.y) * 0.5f;
    if (const auto& config = Vorn::config(); config && config->selectedStage) {
        // Stays 8 units inside each boundary: a stage from -20 to 20 allows -12 to 12. std::clamp
        // needs its low bound not above the high one, so a stage must be at least 16 wide.
        wanted.x =
            std::clamp(wanted.x, config->selectedStage->leftBoundary + 8, config->selectedStage->rightBoundary - 8);
    }
    // Fighters moving apart push the camera back: initial z -8, startDistance 4 and a distance of
    // 7 give -11. The limits are negated, so maxZoom forms the lower bound.
    wanted.z = std::clamp(options.initialDistance.z - Vector3::Distance(p1, p2) + startDistance, -options.maxZoom,
                          -options.minZoom);
    const float t = dt * currentMovementSpeed;
    camera->fieldOfView = Mathf::Lerp(camera->fieldOfView, options.initialFieldOfView, t);
    view.SetPosition(Vector3::Lerp(view.position(), wanted, t));

    // The configured speed, not the overridden one: a hit shakes the framing, never the tilt.
    const Quaternion rest = Quaternion::Euler(options.initialRotation);
    view.localRotation = Quaternion::Slerp(view.localRotation, rest, dt * options.movementSpeed);
    if (view.localRotation == rest) Vorn::SetNormalizedCam(true);
    // The light goes out here, on the first followed step, not in ReleaseCam.
    SetLight(false);

    if (options.enableLookAt) {
        lookAtTarget = Vector3::Lerp(lookAtTarget, centre + options.rotationOffSet, dt * currentRotationSpeed);
        view.SetRotation(Quaternion::LookRotation(lookAtTarget - view.position(), Vector3::up));
    }
}

void CameraScript::MoveCameraToLocation(const Vector3& position, const Vector3& rotation, float fieldOfView,
                                        float speed, const std::string& owner) {
    targetPosition = position;
    targetRotation = Quaternion::Euler(rotation);
    targetFieldOfView = fieldOfView;
    targetSpeed = speed;
    Vorn::SetFreeCamera(true);
    Vorn::SetNormalizedCam(false);
    cameraOwner = owner;
    SetLight(true);
}

void CameraScript::ReleaseCam() {
    if (Camera* camera = View()) camera->SetEnabled(true);
    cinematicFreeze = false;
    Vorn::SetFreeCamera(false);
    cameraOwner.clear();
}

void CameraScript::ResetCam() {
    Camera* camera = View();
    if (!camera) return;
    const CameraOptions& options = Options();
    camera->transform().localPosition = options.initialDistance;
    // Written after localPosition, so the world position wins when the camera has a parent.
    camera->transform().SetPosition(options.initialDistance);
    camera->transform().localRotation = Quaternion::Euler(options.initialRotation);
    camera->fieldOfView = options.initialFieldOfView;
}

void CameraScript::OverrideSpeed(float movementSpeed, float rotationSpeed) {
    currentMovementSpeed = movementSpeed;
    currentRotationSpeed = rotationSpeed;
}

void CameraScript::RestoreSpeed() {
    currentMovementSpeed = Options().movementSpeed;
    currentRotationSpeed = Options().rotationSpeed;
}

void CameraScript::DisableCam() {
    if (Camera* camera = View()) camera->SetEnabled(false);
}

// x is a speed: 5 with a 0.02 s step moves 0.1 units. The move is not capped at b and can pass it.
Vector3 CameraScript::LerpByDistance(const Vector3& a, const Vector3& b, float x) {
    return a + (b - a).normalized() * (x * Time::fixedDeltaTime());
}

// Projects onto the origin's turned axes and ignores its scale: from an unrotated origin at (1, 0,
// 0), the point (3, 2, 0) gives (2, 2, 0).
Vector3 CameraScript::GetRelativePosition(const platform::Transform& origin, const Vector3& point) {
    const Vector3 d = point - origin.position();
    const Quaternion r = origin.rotation();
    return {Vector3::Dot(d, r * Vector3::right), Vector3::Dot(d, r * Vector3::up),
            Vector3::Dot(d, r * Vector3::forward)};
}

}  // namespace vorn
