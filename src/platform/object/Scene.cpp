/*
 * Builds scenes from "<name>.ui.json" templates and remembers their roots, so that a load can
 * destroy them and make the next scene in their place. Objects marked to survive are held in a
 * separate set of ids, which a load consults but does not clear.
 */
#include "platform/object/Scene.h"

#include <unordered_set>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/records/LoadReport.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {

namespace {

std::unordered_set<ObjectId>& Survivors() {
    static std::unordered_set<ObjectId> survivors;
    return survivors;
}

// The roots of the scenes made so far.
std::vector<Handle<GameObject>>& SceneRoots() {
    static std::vector<Handle<GameObject>> roots;
    return roots;
}

}  // namespace

void Scene::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    Survivors().insert(object.id());
}

bool Scene::SurvivesLoad(const GameObject& object) {
    // Walks up from the object to the top, so marking a parent covers everything below it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Survivors().count(t->gameObject().id())) return true;
    return false;
}

Handle<GameObject> Scene::Make(const std::string& name, Handle<GameObject> parent) {
    LoadReport report;  // logs each problem as it is found
    auto scene = Resources::LoadResource<Template>(name + ".ui.json", report);
    if (!scene) {
        Log::Error(name + ".ui.json: the scene cannot be made");
        return {};
    }
    auto root = Instantiate(*scene.asset, parent);
    if (root) SceneRoots().push_back(root);
    return root;
}

Handle<GameObject> Scene::LoadScene(const std::string& name) {
    auto& roots = SceneRoots();
    Handle<GameObject> parent;
    // Taken before the roots are destroyed and forgotten. If the first root is gone or at the top
    // level, the new scene has no parent.
    if (!roots.empty() && roots.front() && roots.front()->transform().parent())
        parent = Handle<GameObject>(&roots.front()->transform().parent()->gameObject());
    for (const auto& root : roots)
        if (root && !SurvivesLoad(*root)) World::Destroy(root);
    // Surviving roots leave the list too, so later loads neither destroy nor list them.
    roots.clear();
    return Make(name, parent);
}

const std::vector<Handle<GameObject>>& Scene::Roots() { return SceneRoots(); }

void Scene::Reset() {
    Survivors().clear();
    SceneRoots().clear();
}

}  // namespace vorn::platform
