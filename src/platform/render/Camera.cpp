#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn::platform {
namespace {
// In the order the cameras were added, which is what "first" means for main(). Never destroyed: cameras still in
// the world at exit unlist themselves after other statics are gone.
std::vector<Camera*>& Cameras() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
}  // namespace

// Listed from Awake, when the camera is attached, and unlisted only when freed: main() skips the ones that are
// being destroyed, as the rest of the world does.
void Camera::Awake() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

Handle<Camera> Camera::main() {
    for (Camera* camera : Cameras()) {
        if (!camera->destroying() && camera->tag == "MainCamera" && camera->isActiveAndEnabled()) {
            return Handle<Camera>(camera);
        }
    }
    return {};
}

Handle<Camera> Camera::CreateMain() {
    auto object = World::CreateGameObject("Main Camera");
    auto camera = object->AddComponent<Camera>();
    camera->tag = "MainCamera";
    return camera;
}

}  // namespace vorn::platform
