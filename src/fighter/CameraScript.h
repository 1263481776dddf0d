#pragma once
// The fight camera on the object "Game": each fixed step it keeps both fighters framed (follow mode) or eases the
// main camera to the framing a move asked for (cinematic mode). The manager's freeCamera and normalizedCam flags are
// its state: cinematic mode on, and the camera back at its configured rotation.
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/render/Camera.h"

namespace vorn {

class CameraScript : public platform::Component {
public:
    static constexpr int kStartRank = 100;  // last: it measures the fighters where they start

    platform::Handle<platform::GameObject> playerLight;
    bool killCamMove = false;  // only the end of a match sets it
    bool cinematicFreeze = false;
    Vector3 targetPosition;
    Vector3 lookAtTarget;
    Quaternion targetRotation{0, 0, 0, 0};
    float targetFieldOfView = 0;
    float currentMovementSpeed = 0;
    float currentRotationSpeed = 0;
    float targetSpeed = 0;
    platform::Handle<platform::GameObject> player1Transform;
    platform::Handle<platform::GameObject> player2Transform;
    std::string cameraOwner;
    float startDistance = 0;
    // The scene's main camera, found at start (and kept while it is switched off).
    platform::Handle<platform::Camera> mainCamera;

    virtual void DoFixedUpdate();

    void MoveCameraToLocation(const Vector3& position, const Vector3& rotation, float fieldOfView, float speed,
                              const std::string& owner);
    void ReleaseCam();
    void ResetCam();
    void OverrideSpeed(float movementSpeed, float rotationSpeed);
    void RestoreSpeed();
    void SetCameraOwner(const std::string& owner) { cameraOwner = owner; }
    const std::string& GetCameraOwner() const { return cameraOwner; }
    void DisableCam();
    static Vector3 LerpByDistance(const Vector3& a, const Vector3& b, float x);
    static Vector3 GetRelativePosition(const platform::Transform& origin, const Vector3& point);

protected:
    void Start() override;
    int StartRank() const override { return kStartRank; }

private:
    void SetLight(bool on) const;
    platform::Camera* View();
};

}  // namespace vorn
