#pragma once
// Templates (prefabs): a named builder that makes a fresh tree of objects under the given parent each time it runs.
// Screen templates read from data register their builders here like any other.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

struct Template {
    using Builder = std::function<Handle<GameObject>(Handle<GameObject> parent)>;

    std::string name;
    Builder build;
    // The registered type names of the components on the root, when the template comes from data (screens are told
    // apart by them before anything is built).
    std::vector<std::string> rootTypes;
};

class Templates {
public:
    // A second builder under the same name replaces the first; pointers from Find stay valid and see the new one.
    static const Template& Register(std::string name, Template::Builder builder);
    // Null when absent.
    static const Template* Find(std::string_view name);
    static void Reset();
};

// The root of the new tree, under parent when one is given (even if the builder left it elsewhere); empty, with a
// logged error, when the template has no builder.
Handle<GameObject> Instantiate(const Template& source, Handle<GameObject> parent = {});
// The same, with the root placed at a world position and rotation.
Handle<GameObject> Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                               Handle<GameObject> parent = {});

}  // namespace vorn::platform
