#pragma once
// What the HUD benchmarks share: a heap-allocation counter, and the manager started with the shipped HUD from
// content/, a game begun and both alerts sliding.
#include <atomic>
#include <cstdlib>
#include <new>

#include "core/Vorn.h"
#include "data/Records.h"
#include "game/GameLoop.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/log/Log.h"
#include "platform/object/Template.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/ManagerState.h"

// GCC takes the free() of a replaced operator delete for a mismatch with the new-expressions it inlines into.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long long> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace hudbench {

struct QuietSink final : vorn::platform::LogSink {
    void Write(vorn::platform::LogLevel, std::string_view) override {}
};

// The shipped HUD alone under the manager's canvas (the start-up screen hidden, as in a match), its game begun, both
// players' alerts sliding and player 1's life falling. Null when the content cannot be read.
inline vorn::platform::Handle<vorn::DefaultBattleGUI> StartShippedHud(std::unique_ptr<vorn::GameLoop>& loop) {
    using namespace vorn;
    platform::Log::SetSink(std::make_shared<QuietSink>());
    GameLoop::ResetEngine();
    platform::Resources::SetRoot(VORN_CONTENT);
    auto config = platform::Resources::Load<GlobalInfo>("config.json");
    if (!config) return {};
    loop = std::make_unique<GameLoop>(config);
    Vorn::HideScreen(Vorn::currentScreen());
    config->player1Character = config->characters[0];
    config->player2Character = config->characters[1];
    for (const auto& c : {config->player1Character, config->player2Character})
        c->currentLifePoints = static_cast<float>(c->lifePoints);
    auto object = platform::Instantiate(*config->gameGUI->battleGUI.asset,
                                        platform::Handle<platform::GameObject>(&Vorn::canvas()->gameObject()));
    auto display = object->GetComponent<DefaultBattleGUI>();
    display->OnShow();
    Vorn::FireGameBegins();
    ManagerState::canvasGroup()->alpha = 1;
    Vorn::FireAlert(config->selectedLanguage->parry, config->player1Character);
    Vorn::FireAlert(config->selectedLanguage->parry, config->player2Character);
    Vorn::FireAlert(config->selectedLanguage->fight, nullptr);
    config->player1Character->currentLifePoints = 0;
    return display;
}

}  // namespace hudbench
