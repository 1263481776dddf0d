#include "platform/object/Scene.h"

#include <unordered_set>

namespace vorn::platform {

namespace {

std::unordered_set<ObjectId>& Survivors() {
    static std::unordered_set<ObjectId> survivors;
    return survivors;
}

}  // namespace

void Scene::DontDestroyOnLoad(GameObject& object) { Survivors().insert(object.id()); }

bool Scene::SurvivesLoad(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Survivors().count(t->gameObject().id())) return true;
    return false;
}

void Scene::Reset() { Survivors().clear(); }

}  // namespace vorn::platform
