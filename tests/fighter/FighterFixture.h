#pragma once
// A match of the two shipped characters (Kira as player 1, Doran as player 2) on the shipped stage, built from
// content/ with scripted inputs for both players: the fighters as the game builds them, for tests of their step.
#include <memory>
#include <string>

#include "Harness.h"
#include "core/Vorn.h"
#include "data/Records.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "fighter/PhysicsScript.h"
#include "game/GameLoop.h"
#include "input/InputEvent.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "support/ManagerState.h"

namespace vorn::testing {

class FighterFixture {
public:
    // Loads the shipped configuration; change `config` (or the characters in it) before Launch().
    FighterFixture() {
        platform::Resources::SetRoot(VORN_CONTENT);
        auto loaded = platform::Resources::Load<GlobalInfo>("config.json");
        if (loaded) h.config = loaded;
        h.config->debugOptions->startGameImmediately = false;
        h.config->p1CPUControl = false;
        h.config->p2CPUControl = false;
        if (h.config->characters.size() >= 2) {
            kira = h.config->characters[0];
            doran = h.config->characters[1];
        }
    }

    Ref<GlobalInfo>& config() { return h.config; }

    // Both characters lose their intros, so that each fighter's step starts the round at once.
    void WithoutIntros() {
        for (const auto& character : {kira, doran})
            if (character)
                for (const auto& set : character->moves)
                    if (set) set->cinematicIntro = nullptr;
    }

    // Starts the manager, selects the pair and the first stage and builds the match; the fighters have not started.
    void Launch(const Ref<CharacterInfo>& p1, const Ref<CharacterInfo>& p2) {
        h.Start();
        input1 = h.ScriptInput(1);
        input2 = h.ScriptInput(2);
        Vorn::SetPlayer1(p1);
        Vorn::SetPlayer2(p2);
        if (!h.config->stages.empty()) Vorn::SetStage(h.config->stages.front());
        Vorn::LaunchGame(0);
    }
    void Launch() { Launch(kira, doran); }

    // Runs the start pass: both fighters' start-up set-up, then their move sets' and physics' own starts.
    void StartFighters() { platform::World::StartPass(); }
    // Launch, start and run one frame (one fixed step: both fighters' first steps).
    void LaunchAndStep() {
        Launch();
        StartFighters();
        h.loop().Frame();
    }

    // `steps` fixed steps, each one frame.
    void Steps(int steps) { h.loop().FixedSteps(steps); }

    platform::Handle<ControlsScript> p1() { return ManagerState::p1ControlsScript(); }
    platform::Handle<ControlsScript> p2() { return ManagerState::p2ControlsScript(); }
    platform::Handle<ScriptedInput> input(int player) { return player == 1 ? input1 : input2; }

    // The player's configured reference of this kind (the first of them), or null.
    Ref<InputReferences> Reference(int player, InputReferenceType type, ButtonPress button = ButtonPress::Forward) {
        const auto& list = player == 1 ? h.config->player1_Inputs : h.config->player2_Inputs;
        for (const auto& r : list)
            if (r && r->inputType == type && (type != InputReferenceType::Button || r->engineRelatedButton == button))
                return r;
        return nullptr;
    }
    // Holds a stick at `value` (0 releases it).
    void Axis(int player, InputReferenceType type, float value) {
        if (auto r = Reference(player, type)) input(player)->Set(r, std::make_shared<const InputEvent>(value));
    }
    void Button(int player, ButtonPress button, bool held) {
        if (auto r = Reference(player, InputReferenceType::Button, button)) input(player)->Set(r, std::make_shared<const InputEvent>(held));
    }

    // Walking and jumping in a 90-step cycle, player 2 mirroring player 1: walk in, jump, rest, walk out, jump.
    // The fighters are driven through their physics, as their input step drives them.
    void WalkAndJump(long long step) {
        const long long t = step % 90;
        const float walk = t < 30 ? 1.0f : (t >= 45 && t < 80 ? -1.0f : 0.0f);
        for (const auto& fighter : {p1(), p2()}) {
            auto* physics = fighter->Physics();
            const float axis = fighter->playerNum == 1 ? walk : -walk;
            // Towards the opponent is forward: +x on the left (mirror -1), -x on the right.
            if (axis != 0) physics->Move(axis * static_cast<float>(-fighter->mirror) > 0 ? 1 : -1, axis);
            if (t == 30 || t == 80) physics->Jump();
        }
    }
    // Steps until both fighters may move (the round's fight has started), at most `limit` steps.
    void StepUntilTheFight(int limit = 2000) {
        for (int i = 0; i < limit && (h.config->lockInputs || h.config->lockMovements); ++i) Steps(1);
    }

    Harness h;
    Ref<CharacterInfo> kira;
    Ref<CharacterInfo> doran;
    platform::Handle<ScriptedInput> input1;
    platform::Handle<ScriptedInput> input2;
};

}  // namespace vorn::testing
