// The rule-based opponent's own costs, on two bare fighters: a fixed step while its frame queue plays (no heap
// allocation is the target), a movement choice among twenty attack moves (target: at most 20 µs), and one decision,
// on the calling thread and on a worker thread (the inference itself is bench_fuzzy_decision's figure; the
// synchronous decision should add at most 2 µs to it). Each reports its heap allocations. Last, the manager's fixed
// step of the shipped computer-against-computer quick match (QuickMatchBench.h) with both slots on the rule-based
// opponent, deciding on the main thread (target: at most 20 µs median).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "QuickMatchBench.h"
#include "controllers/ai/AINames.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "data/Hit.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "game/GameLoop.h"
#include "game/GameTypes.h"
#include "input/AbstractInputController.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn::bench {
namespace {

using platform::Handle;
using platform::Vector3;
using platform::World;

Ref<InputReferences> Reference(InputReferenceType type, ButtonPress button) {
    auto reference = New<InputReferences>();
    reference->inputType = type;
    reference->engineRelatedButton = button;
    return reference;
}

// Twenty attack moves of every kind, each with a hit.
std::vector<Ref<MoveInfo>> Moves() {
    std::vector<Ref<MoveInfo>> moves;
    for (int i = 0; i < 20; ++i) {
        auto move = New<MoveInfo>();
        move->moveName = "move " + std::to_string(i);
        auto& kind = *move->moveClassification;
        kind.attackType = static_cast<AttackType>(i % 7);
        kind.hitType = static_cast<HitType>(i % 8);
        kind.startupSpeed = static_cast<FrameSpeed>(i % 6);
        kind.recoverySpeed = static_cast<FrameSpeed>((i + 3) % 6);
        kind.preferableDistance = static_cast<CharacterDistance>(i % 7);
        kind.hitConfirmType = static_cast<HitConfirmType>(i % 2);
        move->gaugeUsage = static_cast<float>(i % 5) * 25;
        move->buttonSequence = {ButtonPress::Down, ButtonPress::Forward};
        move->buttonExecution = {static_cast<ButtonPress>(static_cast<int>(ButtonPress::Button1) + i % 6)};
        auto hit = New<Hit>();
        hit->damageOnHit = 20.0f + static_cast<float>(i) * 5;
        move->hits.push_back(hit);
        moves.push_back(move);
    }
    return moves;
}

// Player 1's opponent against a bare fighter, with the generator's standard rules, every filter on and the
// attacks of twenty moves, deciding on the calling thread.
struct Scene {
    Scene() {
        QuietLog();
        World::Reset();
        Vorn::ResetState();
        platform::Time::Reset();
        Random::Reset();
        config->aiOptions->engine = AIEngine::FuzzyAI;
        config->aiOptions->multiCoreSupport = false;
        ManagerState::config() = config;
        self = World::CreateGameObject("Player1")->AddComponent<ControlsScript>();
        opponent = World::CreateGameObject("Player2")->AddComponent<ControlsScript>();
        for (const auto& fighter : {self, opponent}) {
            fighter->myInfo = New<CharacterInfo>();
            fighter->myInfo->maxGaugePoints = 100;
            fighter->myInfo->currentLifePoints = 800;
            fighter->myInfo->moves = {New<MoveSetData>()};
        }
        self->myInfo->moves[0]->attackMoves = Moves();
        self->opControlsScript = opponent;
        opponent->opControlsScript = self;
        opponent->transform().SetPosition(Vector3{4, 0, 0});
        ManagerState::p1ControlsScript() = self;
        ManagerState::p2ControlsScript() = opponent;

        ai = World::CreateGameObject("Vorn")->AddComponent<RuleBasedAI>();
        ai->SetPlayer(1);
        ai->Initialize(references);
        auto info = New<AIInfo>();
        auto& g = *info->rulesGenerator;
        g.autoMove = g.autoJump = g.autoAttack = g.autoBlock = g.obeyPreferableDistances = true;
        g.preferableCombatDistance = CharacterDistance::Mid;
        auto& p = *info->advancedOptions->reactionParameters;
        p.enableAttackTypeFilter = p.enableGaugeFilter = p.enableDistanceFilter = p.enableDamageFilter =
            p.enableHitConfirmTypeFilter = p.enableAttackSpeedFilter = p.enableHitTypeFilter = true;
        info->advancedOptions->attackDesirabilityCalculation = AIDesirabilityCalculation::Average;
        ai->SetAIInformation(info);
        ai->moveValidity = [](const ControlsScript&, const Ref<MoveInfo>&) { return true; };
        Vorn::FireGameBegins();
    }
    ~Scene() {
        World::Reset();
        Vorn::ResetState();
    }

    void Decide() { ai->RequestAIUpdate(self.Get(), opponent.Get(), 0.1f); }

    Ref<GlobalInfo> config = New<GlobalInfo>();
    Handle<ControlsScript> self;
    Handle<ControlsScript> opponent;
    Handle<RuleBasedAI> ai;
    std::vector<Ref<InputReferences>> references = {
        Reference(InputReferenceType::HorizontalAxis, ButtonPress::Forward),
        Reference(InputReferenceType::VerticalAxis, ButtonPress::Up),
        Reference(InputReferenceType::Button, ButtonPress::Button1),
        Reference(InputReferenceType::Button, ButtonPress::Button2),
        Reference(InputReferenceType::Button, ButtonPress::Button3),
        Reference(InputReferenceType::Button, ButtonPress::Button4),
    };
};

void ReportAllocations(benchmark::State& state, long long before, long long steps) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(steps));
}

// The opponent's fixed steps with movements of half a second (30 frames) and moves of ten or so: the time is that
// of every step, the choices included; the allocations are those of the steps that only play the queue.
void BM_AIStepWhileTheQueuePlays(benchmark::State& state) {
    Scene scene;
    scene.ai->GetAIInformation()->advancedOptions->movementDuration = 0.5f;
    Vorn::FireGameBegins();
    scene.Decide();
    long long playing = 0;
    long long playingAllocations = 0;
    for (auto _ : state) {
        const bool chooses = scene.ai->Queue().size() <= 2;
        const long long before = allocations.load();
        scene.ai->DoFixedUpdate();
        if (!chooses) {
            playingAllocations += allocations.load() - before;
            ++playing;
        }
    }
    state.counters["allocs/playing step"] =
        benchmark::Counter(static_cast<double>(playingAllocations) / static_cast<double>(playing ? playing : 1));
    state.counters["playing steps"] = static_cast<double>(playing);
}
BENCHMARK(BM_AIStepWhileTheQueuePlays);

// Without rule compliance no candidate is dropped: every one of them is weighed and kept.
void BM_AIChoiceAmong20AttackMoves(benchmark::State& state) {
    Scene scene;
    scene.ai->GetAIInformation()->advancedOptions->ruleCompliance = 0;
    scene.Decide();
    // The first two choices make the candidates and the room their spares wait in: made before the count.
    for (int i = 0; i < 2; ++i)
        benchmark::DoNotOptimize(scene.ai->ChooseMovement(scene.self.Get(), scene.opponent.Get(), 1 / 60.0f));
    const long long before = allocations.load();
    long long choices = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.ai->ChooseMovement(scene.self.Get(), scene.opponent.Get(), 1 / 60.0f));
        ++choices;
    }
    ReportAllocations(state, before, choices);
    state.counters["candidates"] = static_cast<double>(scene.ai->Movements().size());
}
BENCHMARK(BM_AIChoiceAmong20AttackMoves)->Unit(benchmark::kMicrosecond);

void BM_AISynchronousDecision(benchmark::State& state) {
    Scene scene;
    // The results of a decision stay read while the next is made, so two blocks take turns; the first two decisions
    // make them (and look up the requested outputs), before the count.
    scene.Decide();
    scene.Decide();
    const long long before = allocations.load();
    long long decisions = 0;
    for (auto _ : state) {
        scene.Decide();
        ++decisions;
    }
    ReportAllocations(state, before, decisions);
}
BENCHMARK(BM_AISynchronousDecision)->Unit(benchmark::kMicrosecond);

// One decision handed to a worker thread, polled as the opponent does until its results are in: the thread's start
// and hand-off on top of the inference.
void BM_AIThreadedDecision(benchmark::State& state) {
    Scene scene;
    scene.config->aiOptions->multiCoreSupport = true;
    // The opponent's own polls only take results: its clock never calls for a decision of its own.
    scene.ai->GetAIInformation()->advancedOptions->timeBetweenDecisions = 1e30f;
    auto poll = [&](const FuzzyInferenceEngine::Results& previous) {
        while (!scene.ai->Results() || scene.ai->Results() == previous) {
            scene.ai->DoUpdate();
            std::this_thread::yield();
        }
    };
    poll(nullptr);  // the first frame decides at once
    for (auto _ : state) {
        const FuzzyInferenceEngine::Results previous = scene.ai->Results();
        scene.Decide();
        poll(previous);
    }
}
BENCHMARK(BM_AIThreadedDecision)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CpuVersusCpuStepWithTheRuleBasedOpponent(benchmark::State& state) {
    auto config = QuickMatchConfig(true, AIEngine::FuzzyAI, 7);
    if (!config) {
        state.SkipWithError("no shipped configuration with a stage");
        return;
    }
    RegisterGameTypes();  // after the engine reset, which empties the type registry
    {
        GameLoop loop(config);
        if (!WarmUp(loop, *config)) {
            state.SkipWithError("the match did not start");
            return;
        }
        const long long before = allocations.load();
        long long steps = 0;
        for (auto _ : state) {
            KeepBothStanding();
            loop.Frame();
            ++steps;
        }
        ReportAllocations(state, before, steps);
    }
    GameLoop::ResetEngine();
}
BENCHMARK(BM_CpuVersusCpuStepWithTheRuleBasedOpponent)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vorn::bench
