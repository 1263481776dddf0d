/*
 * Keeps templates by name and makes instances by running a template's builder, then makes sure the
 * result sits under the requested parent.
 */
#include "platform/object/Template.h"

#include <map>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {

// Nodes keep their address, so a Template found once can be held.
std::map<std::string, Template, std::less<>>& Registered() {
    // std::less<> lets Find search by string_view without building a string.
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

}  // namespace

const Template& Templates::Register(std::string name, Template::Builder builder) {
    // Registering a name again overwrites the same node, so pointers already held see the new
    // builder. The name is copied as the key here before it is moved below.
    Template& entry = Registered()[name];
    entry.name = std::move(name);
    entry.build = std::move(builder);
    return entry;
}

const Template* Templates::Find(std::string_view name) {
    auto& templates = Registered();
    auto found = templates.find(name);
    return found == templates.end() ? nullptr : &found->second;
}

// Ends the life of every registered template, so references from Register and Find must not be
// used afterwards.
void Templates::Reset() { Registered().clear(); }

Handle<GameObject> Instantiate(const Template& source, Handle<GameObject> parent) {
    if (!source.build) {
        Log::Error("Templates: \"" + source.name + "\" has no builder");
        return {};
    }
    Handle<GameObject> root = source.build(parent);
    // Covers builders that ignore their parent argument.
    if (root && parent && root->transform().parent() != &parent->transform()) {
        root->transform().SetParent(&parent->transform());
    }
    return root;
}

Handle<GameObject> Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                               Handle<GameObject> parent) {
    Handle<GameObject> root = Instantiate(source, parent);
    if (root) {
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    return root;
}

}  // namespace vorn::platform
