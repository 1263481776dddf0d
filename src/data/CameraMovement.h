#pragma once
// One cinematic of a move: from its casting frame the fight camera leaves the fighters and eases to the framing
// given here (or plays a camera rig, or spawns a template) for `duration` seconds.
#include "data/CloneObject.h"
#include "data/MoveEnums.h"
#include "platform/math/Vector3.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {

struct CameraMovement {
    CinematicType cinematicType = CinematicType::CameraEditor;
    Resource<AnimationClip> animationClip;  // the camera rig's clip (AnimationFile)
    Resource<Template> prefab;              // spawned at the fighter (Prefab)
    float camAnimationSpeed = 1;
    float blendSpeed = 100;        // easing speed toward the rig (AnimationFile)
    Vector3 gameObjectPosition;    // local position of the rig under the fighter (AnimationFile)
    Vector3 position;              // relative to the fighter, x mirrored with its facing (CameraEditor)
    Vector3 rotation;              // Euler degrees (CameraEditor)
    int castingFrame = 0;
    float duration = 0;            // seconds; an AnimationFile cinematic lasts its clip ÷ camAnimationSpeed
    float fieldOfView = 0;
    float camSpeed = 2;            // easing speed (CameraEditor)
    bool freezePhysics = false;    // both fighters' physics stand still while it runs
    float myAnimationSpeed = 100;  // percent, the moving fighter's animation
    float opAnimationSpeed = 100;  // percent, the opponent's animation
    bool previewToggle = false;
    float startTime = 0;

    bool casted = false;
    bool over = false;
    float time = 0;  // seconds since the casting frame

    template <class V>
    static void Fields(V& v) {
        v("cinematicType", &CameraMovement::cinematicType);
        v("animationClip", &CameraMovement::animationClip);
        v("prefab", &CameraMovement::prefab);
        v("camAnimationSpeed", &CameraMovement::camAnimationSpeed);
        v("blendSpeed", &CameraMovement::blendSpeed);
        v("gameObjectPosition", &CameraMovement::gameObjectPosition);
        v("position", &CameraMovement::position);
        v("rotation", &CameraMovement::rotation);
        v("castingFrame", &CameraMovement::castingFrame);
        v("duration", &CameraMovement::duration);
        v("fieldOfView", &CameraMovement::fieldOfView);
        v("camSpeed", &CameraMovement::camSpeed);
        v("freezePhysics", &CameraMovement::freezePhysics);
        v("myAnimationSpeed", &CameraMovement::myAnimationSpeed);
        v("opAnimationSpeed", &CameraMovement::opAnimationSpeed);
        v("previewToggle", &CameraMovement::previewToggle);
        v("startTime", &CameraMovement::startTime);
        v("casted", &CameraMovement::casted, platform::Runtime);
        v("over", &CameraMovement::over, platform::Runtime);
        v("time", &CameraMovement::time, platform::Runtime);
    }

    Ref<CameraMovement> Clone() const { return CloneObject::Clone(*this); }
};

}  // namespace vorn
