#pragma once
// Starts the manager headless from a configuration and advances it frame by frame, with scripted inputs.
#include <map>
#include <memory>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "game/GameLoop.h"
#include "input/AbstractInputController.h"
#include "input/InputEvent.h"
#include "input/VornController.h"
#include "support/ManagerState.h"

namespace vorn::testing {

// An input source whose values a test sets per reference; unset references read neutral.
class ScriptedInput : public AbstractInputController {
public:
    void Set(const Ref<InputReferences>& reference, Ref<const InputEvent> value) { values_[reference.get()] = value; }
    void Clear() { values_.clear(); }

    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override {
        auto found = values_.find(reference.get());
        return found == values_.end() ? InputEvent::Default() : found->second;
    }

private:
    std::map<const InputReferences*, Ref<const InputEvent>> values_;
};

class Harness {
public:
    Harness() { GameLoop::ResetEngine(); }
    ~Harness() { GameLoop::ResetEngine(); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The configuration the manager starts from; change it before Start().
    Ref<GlobalInfo> config = New<GlobalInfo>();

    GameLoop& Start() {
        loop_ = std::make_unique<GameLoop>(config);
        return *loop_;
    }
    GameLoop& loop() { return *loop_; }

    // Replaces a player's human source with a scripted one.
    platform::Handle<ScriptedInput> ScriptInput(int player) {
        auto& controller = player == 1 ? ManagerState::p1Controller() : ManagerState::p2Controller();
        auto input = ManagerState::managerObject()->AddComponent<ScriptedInput>();
        input->SetPlayer(player);
        controller->SetHumanController(input);
        return input;
    }

private:
    std::unique_ptr<GameLoop> loop_;
};

}  // namespace vorn::testing
