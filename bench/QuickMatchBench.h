#pragma once
// The quick-start match of the shipped fighters, CPU against CPU, as the step benchmarks run it. The match is kept
// going for as long as a benchmark runs: the round clock does not run out and a life that falls low is filled
// again, so that every step measured is a step of a fight rather than of a round's end or the menus.
#include "BenchSupport.h"
#include "game/GameLoop.h"
#include "game/QuickMatch.h"
#include "core/Vorn.h"
#include "data/Records.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace vorn::bench {

// The shipped configuration on a fresh engine, or null when the content did not load or lacks two characters and
// a stage.
inline Ref<GlobalInfo> ShippedConfig() {
    QuietLog();
    GameLoop::ResetEngine();
    platform::Resources::SetRoot(VORN_CONTENT);
    auto config = platform::Resources::Load<GlobalInfo>("config.json");
    if (!config || config->characters.size() < 2 || config->stages.empty()) return nullptr;
    return config;
}

// The shipped configuration set up for the quick start with the given computer players, or null.
inline Ref<GlobalInfo> QuickMatchConfig(bool withHud, AIEngine engine, int seed) {
    auto config = ShippedConfig();
    if (!config) return nullptr;
    PrepareQuickMatch(*config, true, false);
    config->aiOptions->engine = engine;
    config->aiOptions->multiCoreSupport = false;  // decisions on the stepping thread, as a replay has them
    if (!withHud) config->gameGUI->battleGUI = {};
    config->roundOptions->hasTimer = false;
    platform::Random::Engine().InitState(seed);
    return config;
}

// Until the fight has started, then a warm-up in which every clip and queue is used once; false without fighters.
inline bool WarmUp(GameLoop& loop, const GlobalInfo& config) {
    for (int i = 0; i < 2000 && (config.lockInputs || config.lockMovements || !Vorn::GetPlayer1ControlsScript()); ++i)
        loop.Frame();
    for (int i = 0; i < 600; ++i) loop.Frame();
    return Vorn::GetPlayer1ControlsScript() && Vorn::GetPlayer2ControlsScript();
}

// A life below a quarter is filled again: no round ends.
inline void KeepBothStanding() {
    for (int player : {1, 2}) {
        auto* fighter = Vorn::GetControlsScript(player).Get();
        if (!fighter || !fighter->myInfo) continue;
        auto& info = *fighter->myInfo;
        if (info.currentLifePoints < 0.25f * static_cast<float>(info.lifePoints))
            info.currentLifePoints = static_cast<float>(info.lifePoints);
    }
}

}  // namespace vorn::bench
