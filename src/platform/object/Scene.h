#pragma once
// Scenes: trees of objects made from content ("<name>.ui.json"), and which of their objects a scene load leaves in
// place. Objects made otherwise (the manager's, the match's) belong to no scene and no load touches them.
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

class Scene {
public:
    // The object and its children survive the loads of scenes. An object inside a scene's tree is first moved to
    // the top level, keeping its place in the world, so that its scene's end does not take it along.
    static void DontDestroyOnLoad(GameObject& object);
    static bool SurvivesLoad(const GameObject& object);

    // Makes the scene from content, under parent when one is given (a canvas that draws it); null, with the problems
    // logged, when its file cannot be used.
    static Handle<GameObject> Make(const std::string& name, Handle<GameObject> parent = {});
    // Destroys the trees of every scene made so far, except the objects marked to survive, then makes the named
    // scene again, under the parent of the first of them. The old objects go at the end of the frame; the new scene's components start at the next one.
    static Handle<GameObject> LoadScene(const std::string& name);

    // The roots of the scenes made since the last load, for drawing; some may be gone.
    static const std::vector<Handle<GameObject>>& Roots();

    static void Reset();
};

}  // namespace vorn::platform
