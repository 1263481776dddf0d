#pragma once
// The immediate-mode GUI pass: once per rendered frame, after the per-frame step, every registered drawer gets
// OnGUI. Headless, the pass still runs (what a drawer's state does there, such as a fade finishing, must happen
// without a window); a drawing backend reads what the drawers leave in their state.
#include <vector>

namespace vorn::platform {

class GuiDrawer {
public:
    virtual ~GuiDrawer() = default;
    virtual void OnGUI() = 0;
};

class GuiPass {
public:
    // Drawers register while live (typically OnEnable/OnDisable). Order of registration is drawing order.
    static void Register(GuiDrawer* drawer);
    static void Unregister(GuiDrawer* drawer);
    static void Run();
    static void Reset();
};

}  // namespace vorn::platform
