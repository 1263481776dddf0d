#pragma once
// Named layers of game objects. The table is fixed: the engine's built-in layers and the layers the game uses.
#include <cstdint>
#include <string_view>

namespace vorn::platform {

class LayerMask {
public:
    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for an index outside 0..31 or a free slot.
    static std::string_view LayerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    template <class... Names>
    static std::uint32_t GetMask(Names... names) {
        return (Bit(NameToLayer(names)) | ... | 0u);
    }
    static constexpr std::uint32_t kAll = 0xffffffffu;

    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
};

}  // namespace vorn::platform
