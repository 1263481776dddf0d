// The worst mash a fighter's input step can meet: 15 button references all pressed in one step (each press also
// tries every other as a plinked pair), 40 moves of which none matches, and a full button-press record. The figure
// is one fixed step's input reading; none of it may allocate.
#include <benchmark/benchmark.h>

#include <array>

#include "BenchSupport.h"
#include "controllers/InputEvent.h"
#include "controllers/VornController.h"
#include "core/GameLoop.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/Records.h"
#include "fighter/ControlsScript.h"
#include "fighter/MoveSetScript.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace {

using vorn::ButtonPress;

// Every reference held now and not in the step before: each one is a fresh press in every step.
class MashController final : public vorn::VornController {
public:
    void Mash(const std::vector<vorn::Ref<vorn::InputReferences>>& references) {
        auto pressed = std::make_shared<const vorn::InputEvent>(true);
        auto released = std::make_shared<const vorn::InputEvent>(false);
        for (const auto& reference : references) {
            now_.Set(reference, pressed);
            before_.Set(reference, released);
        }
    }
    vorn::InputDictionary* inputs() override { return &now_; }
    vorn::InputDictionary* previousInputs() override { return &before_; }

private:
    vorn::InputDictionary now_;
    vorn::InputDictionary before_;
};

vorn::Ref<vorn::MoveInfo> Unmatched(int index) {
    auto move = vorn::New<vorn::MoveInfo>();
    move->name = move->moveName = "Unmatched " + std::to_string(index);
    if (index % 2 == 0) {
        // A long special whose sequence is never in the record.
        move->buttonSequence = {ButtonPress::Down, ButtonPress::Back, ButtonPress::Down, ButtonPress::Forward,
                                ButtonPress::Up,   ButtonPress::Down, ButtonPress::Back, ButtonPress::Up};
        move->allowInputLeniency = true;
        move->leniencyBuffer = 8;
        move->buttonExecution = {ButtonPress::Button1};
    } else {
        // Directions that are never pressed with a button.
        move->buttonExecution = {ButtonPress::Forward, ButtonPress::Back};
    }
    return move;
}

void BM_WorstMash(benchmark::State& state) {
    vorn::bench::QuietLog();
    vorn::GameLoop::ResetEngine();
    vorn::platform::Resources::SetRoot(VORN_CONTENT);
    auto config = vorn::platform::Resources::Load<vorn::GlobalInfo>("config.json");
    if (!config || config->characters.size() < 2) {
        state.SkipWithError("the shipped configuration is missing");
        return;
    }
    for (const auto& character : config->characters)
        for (const auto& set : character->moves) set->cinematicIntro = nullptr;
    config->debugOptions->startGameImmediately = false;
    vorn::GameLoop loop(config);
    vorn::Vorn::SetPlayer1(config->characters[0]);
    vorn::Vorn::SetPlayer2(config->characters[1]);
    if (!config->stages.empty()) vorn::Vorn::SetStage(config->stages.front());
    vorn::Vorn::LaunchGame(0);
    vorn::platform::World::StartPass();
    for (int i = 0; i < 600 && config->lockMovements; ++i) loop.Frame();

    vorn::ControlsScript* fighter = vorn::Vorn::GetPlayer1ControlsScript().Get();
    if (!fighter || !fighter->MoveSet()) {
        state.SkipWithError("no fighter");
        return;
    }
    vorn::MoveSetScript& moveSet = *fighter->MoveSet();
    moveSet.moves.clear();
    for (int i = 0; i < 40; ++i) moveSet.moves.push_back(Unmatched(i));

    // 15 button references: the twelve buttons, Start, and two more records for the first two buttons.
    std::vector<vorn::Ref<vorn::InputReferences>> references;
    for (int b = static_cast<int>(ButtonPress::Button1); b <= static_cast<int>(ButtonPress::Start); ++b) {
        auto reference = vorn::New<vorn::InputReferences>();
        reference->inputType = vorn::InputReferenceType::Button;
        reference->engineRelatedButton = static_cast<ButtonPress>(b);
        references.push_back(reference);
    }
    for (ButtonPress extra : {ButtonPress::Button1, ButtonPress::Button2}) {
        auto reference = vorn::New<vorn::InputReferences>();
        reference->inputType = vorn::InputReferenceType::Button;
        reference->engineRelatedButton = extra;
        references.push_back(reference);
    }
    auto mash = vorn::Vorn::state().managerObject->AddComponent<MashController>();
    mash->Initialize(references, 2);
    mash->Mash(references);

    auto prepare = [&] {
        // Fresh presses (so that every button plinks every other), a full record within the execution timing.
        for (auto& held : fighter->inputHeldDown) held.second = 0;
        while (moveSet.lastButtonSequence.size() < static_cast<size_t>(vorn::MoveSetScript::kMaxButtonRecords))
            moveSet.lastButtonSequence.emplace_back(ButtonPress::Button3, 0.0f);
        moveSet.lastTimePress = static_cast<float>(vorn::platform::Time::fixedTime());
        fighter->storedMove = nullptr;
    };
    prepare();
    fighter->ProcessInput(mash.Get());

    const long long before = vorn::bench::allocations.load();
    for (auto _ : state) {
        prepare();
        fighter->ProcessInput(mash.Get());
    }
    state.counters["allocations/step"] =
        benchmark::Counter(static_cast<double>(vorn::bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["stored"] = fighter->storedMove ? 1 : 0;
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_WorstMash)->Unit(benchmark::kMicrosecond);

}  // namespace
