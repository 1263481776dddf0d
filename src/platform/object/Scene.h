#pragma once
// Scene membership: which root objects a scene load leaves in place.
#include "platform/object/GameObject.h"

namespace vorn::platform {

class Scene {
public:
    // The object and its children survive the loads of other scenes.
    static void DontDestroyOnLoad(GameObject& object);
    static bool SurvivesLoad(const GameObject& object);
    static void Reset();
};

}  // namespace vorn::platform
