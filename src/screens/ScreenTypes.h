#pragma once
// Screen classes are entered in two registries under one name: UI templates add a screen to their root by that name
// (with its fields), and the calls of the templates' event lists reach its public operations through the type
// registry. Each screen's own file registers its operations after its class.
#include <string>
#include <vector>

#include "platform/records/Record.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiTemplate.h"

namespace vorn {

// base: the registered name of the direct base ("VornScreen"), empty for none. A class that declares no fields is
// known to the type registry only (an abstract screen whose stock screen is what templates carry).
template <class T>
void RegisterScreenClass(const std::string& name, const std::string& base) {
    if (base.empty()) platform::TypeRegistry::Register<T>(name);
    else platform::TypeRegistry::Register<T>(name, base);
    if constexpr (platform::Record<T>) {
        // A template path naming this screen as any of its bases finds it too.
        std::vector<std::string> bases;
        for (const platform::TypeInfo* type = platform::TypeRegistry::SearchClass(base); type;) {
            bases.push_back(type->name());
            type = type->bases().empty() ? nullptr : platform::TypeRegistry::SearchClass(type->bases().front());
            if (bases.size() > 16) break;
        }
        platform::UiComponentTypes::Register<T>(name, std::move(bases));
    }
}

}  // namespace vorn
