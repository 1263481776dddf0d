#include "platform/gui/GuiPass.h"

#include <algorithm>

namespace vorn::platform {
namespace {
// Never destroyed: drawers still alive at exit unregister themselves after other statics are gone.
std::vector<GuiDrawer*>& Drawers() {
    static auto* drawers = new std::vector<GuiDrawer*>();
    return *drawers;
}
// The snapshot a pass walks, kept between passes so that a steady frame allocates nothing.
std::vector<GuiDrawer*>& Snapshot() {
    static auto* snapshot = new std::vector<GuiDrawer*>();
    return *snapshot;
}
bool running = false;
}  // namespace

void GuiPass::Register(GuiDrawer* drawer) {
    auto& d = Drawers();
    if (std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void GuiPass::Unregister(GuiDrawer* drawer) {
    auto& d = Drawers();
    d.erase(std::remove(d.begin(), d.end(), drawer), d.end());
}

void GuiPass::Run() {
    // A drawer may unregister itself (or another) while drawing: walk a snapshot and skip the ones gone.
    // A pass started from inside a drawer walks a copy of its own.
    std::vector<GuiDrawer*> nested;
    auto& snapshot = running ? nested : Snapshot();
    snapshot.assign(Drawers().begin(), Drawers().end());
    const bool outer = !running;
    running = true;
    for (auto* drawer : snapshot) {
        auto& d = Drawers();
        if (std::find(d.begin(), d.end(), drawer) != d.end()) drawer->OnGUI();
    }
    if (outer) running = false;
}

void GuiPass::Reset() { Drawers().clear(); }

}  // namespace vorn::platform
