/*
 * Translates layer names to numbers and back by scanning one fixed table, so the free slots 3, 6
 * and 7 have no name.
 */
#include "platform/object/Layers.h"

#include <array>

namespace vorn::platform {
namespace {

struct Layer {
    std::string_view name;
    int index;
};

constexpr std::array<Layer, 6> kLayers{{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"Water", 4},
    {"UI", 5},
    {"Ground", 8},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const Layer& layer : kLayers) {
        if (layer.name == name) return layer.index;
    }
    // Bit turns this into 0, which is how GetMask skips unknown names.
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const Layer& entry : kLayers) {
        if (entry.index == layer) return entry.name;
    }
    return {};
}

}  // namespace vorn::platform
