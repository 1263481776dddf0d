#pragma once
// A camera on a game object: where the side view is drawn from. Its place is its object's transform; the fields
// are what the fight camera and the renderer read.
#include <string>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

class Camera : public Component {
public:
    // Game objects carry no tag, so the camera carries the one that marks the main camera.
    std::string tag = "Untagged";
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    Camera() = default;
    ~Camera() override;

    // The first camera made whose tag is "MainCamera" and that is enabled on an active object; empty when none is.
    static Handle<Camera> main();
    // An object "Main Camera" with a camera tagged "MainCamera", for a start-up whose scene has none.
    static Handle<Camera> CreateMain();

protected:
    void Awake() override;
};

}  // namespace vorn::platform

namespace vorn {
using platform::Camera;
}  // namespace vorn
