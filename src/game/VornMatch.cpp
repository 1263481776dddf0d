// The manager's side of a match: players, stage and computer opponents, building and ending the match, the
// round announcement, the timer and pause.
#include <algorithm>

#include "controllers/RandomAI.h"
#include "core/CameraFade.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "data/MoveInfo.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/PhysicsScript.h"
#include "input/AbstractInputController.h"
#include "input/VornController.h"
#include "platform/log/Log.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {

using platform::GameObject;
using platform::Handle;
using platform::Log;
using platform::Time;
using platform::World;

namespace {

// The configuration is dereferenced without a test, so it has to be set before anything here runs;
// EndGame tests s.config itself before calling this.
GlobalInfo& Config() { return *Vorn::state().config; }

// The preload walk: every template a record refers to, directly, through nested records or through arrays, is
// copied once far off screen and destroyed after the delay, so the engine has loaded it before the fight.
class PreloadWalk {
public:
    explicit PreloadWalk(float delay) : delay_(delay) {}

    // R::Fields calls the visitor once for each field it lists, and the visitor passes the field's
    // value to Value. Value comes back here for a referenced record, so the walk goes depth first
    // through everything reachable from the first record.
    template <class R>
    void Walk(const R& record) {
        Visitor<R> visitor{*this, record};
        R::Fields(visitor);
    }

private:
    // Adapts the walk to the call that Fields makes. The field's name and flags are ignored: only
    // the type of the member decides what happens to it.
    template <class R>
    struct Visitor {
        PreloadWalk& walk;
        const R& record;
        template <class O, class F>
        void operator()(const char*, F O::*member, platform::FieldFlags = platform::Stored) {
            walk.Value(record.*member);
        }
    };

    // Identity is the address, so two records with equal contents count as two. The list lives in
    // the shared state, not in the walk, so it also spans several walks. It cuts both repeated
    // copies and endless recursion between records that refer to each other. Null counts as
    // already visited, which spares the callers a case.
    bool FirstVisit(const void* identity) {
        auto& visited = Vorn::state().preloadedObjectList;
        if (!identity || std::find(visited.begin(), visited.end(), identity) != visited.end()) return false;
        visited.push_back(identity);
        return true;
    }

    template <class F>
    void Value(const F& value) {
        // The branch is picked at compile time from the field's type. Resources other than
        // templates, and plain values such as numbers or strings, match no inner branch and are
        // skipped.
        if constexpr (platform::IsResource<F>::value) {
            if constexpr (std::is_same_v<typename platform::IsResource<F>::element, platform::Template>) {
                if (value.asset && FirstVisit(value.asset.get())) Preload(*value.asset);
            }
        } else if constexpr (platform::IsVector<F>::value) {
            using E = typename platform::IsVector<F>::element;
            // Enum elements can refer to nothing, so such arrays are not looped over at all.
            if constexpr (!std::is_enum_v<E>)
                for (const auto& element : value) Element(element);
        } else if constexpr (platform::IsRecordRef<F>::value) {
            // The record is marked before it is walked. Marking it afterwards would let a record
            // that leads back to itself recurse without end.
            if (value && FirstVisit(value.get())) Walk(*value);
        }
    }

    template <class E>
    void Element(const E& element) {
        // Array elements may be references, which are followed only if they point to a record.
        // Everything else goes back to Value, so an array of templates or an array of arrays is
        // handled by the same rules as a field.
        if constexpr (platform::IsRef<E>::value) {
            using T = typename platform::IsRef<E>::element;
            if constexpr (platform::Record<T>) {
                if (element && FirstVisit(element.get())) Walk(*element);
            }
        } else {
            Value(element);
        }
    }

    // The caller has already passed FirstVisit, so this runs once per template until the visited
    // list is cleared. An empty result from Instantiate just ends this one copy and the walk goes
    // on.
    void Preload(const platform::Template& source) {
        if (Config().debugOptions->preloadedObjects) Log::Info(source.name + " preloaded");
        auto copy = platform::Instantiate(source);
        if (!copy) return;
        copy->transform().SetPosition({-999, -999, 0});
        World::Destroy(copy, delay_);
    }

    float delay_;
};

// Ties one configuration switch to one walk. A null record needs no test here because
// SearchAndCastGameObject makes it.
template <class R>
void Preload(const Ref<R>& record, float delay, bool enabled, const char* loaded) {
    if (!enabled) return;
    Vorn::SearchAndCastGameObject(record, delay);
    if (Config().debugOptions->preloadedObjects) Log::Info(loaded);
}

// Gives the offline slot itself, unlike Vorn::GetController, which answers with the local or
// remote controller while connected. Any number other than 1 or 2 gets a shared empty handle,
// emptied again on each call so that nothing a caller wrote into it survives.
Handle<VornController>& PlayerController(int player) {
    static Handle<VornController> none;
    none = {};
    auto& s = Vorn::state();
    return player == 1 ? s.p1Controller : player == 2 ? s.p2Controller : none;
}

// Hands the character's AI data to the CPU controller's "SetAIInformation", found by name.
void HandAIInformation(int player, const Ref<CharacterInfo>& character, const Ref<AIDifficultySettings>& difficulty,
                       bool byBehaviour) {
    auto controller = Vorn::GetController(player);
    if (!controller || !controller->isCPU) return;
    auto cpu = controller->cpuController();
    if (!cpu) return;
    const auto* type = platform::TypeRegistry::TypeOf(*cpu);
    // Controllers that do not offer the operation are left alone, so the caller need not know
    // which kind of AI is plugged in.
    if (!type || !type->HasOperation("SetAIInformation")) return;
    Ref<AIInfo> info;
    if (character && !character->aiInstructionsSet.empty()) {
        const auto& sets = character->aiInstructionsSet;
        // The first set is the default. With sets A, B, C and a startup behaviour that only C has,
        // the search below replaces A's info with C's; if none has it, A's stays. A character
        // without sets leaves info null, and null is still handed over.
        info = sets.front() ? sets.front()->aiInfo : nullptr;
        if (byBehaviour && difficulty && difficulty->startupBehavior != AIBehaviour::Any) {
            auto match = std::find_if(sets.begin(), sets.end(), [&](const Ref<AIInstructionsSet>& set) {
                return set && set->behavior == difficulty->startupBehavior;
            });
            if (match != sets.end()) info = (*match)->aiInfo;
        }
    }
    type->Invoke(*cpu, "SetAIInformation", info);
}

void BuildBattleGUI() {
    auto& s = Vorn::state();
    const auto& hud = Config().gameGUI->battleGUI;
    Handle<GameObject> object;
    if (!hud) {
        Log::Error("Battle GUI not found! Make sure you have set the prefab correctly in the Global Editor");
        object = World::CreateGameObject("BattleGUI");
        // The bare screen keeps s.battleGUI filled even without a template, so the OnShow below
        // and the OnHide in EndGame have something to call.
        s.battleGUI = object->AddComponent<VornScreen>();
    } else {
        object = platform::Instantiate(*hud.asset);
        if (object) s.battleGUI = object->GetComponent<VornScreen>();
        if (!s.battleGUI && object) {
            Log::Error("Battle GUI template \"" + hud.path + "\" has no screen; a bare one is used");
            s.battleGUI = object->AddComponent<VornScreen>();
        }
    }
    // Reached when the template could not be instantiated. The match then goes on without a battle
    // GUI, which EndGame allows for.
    if (!object) return;
    object->transform().SetParent(s.canvas ? &s.canvas->transform() : nullptr, false);
    s.battleGUI->OnShow();
}

// Needs a selected stage; LaunchGame checks that first. A stage that cannot be found is logged and
// the match is still built, only without its scenery.
void BuildStage(const Handle<GameObject>& game) {
    const auto& config = Config();
    const auto& stage = *config.selectedStage;
    if (config.stagePrefabStorage == StorageMode::ResourcesFolder) {
        platform::LoadReport report;
        auto found = stage.stageResourcePath.empty()
                         ? Resource<Template>{}
                         : platform::Resources::LoadResource<Template>(stage.stageResourcePath, report);
        if (found)
            platform::Instantiate(*found.asset, game);
        else
            Log::Error(
                "Stage prefab not found! Make sure the prefab is correctly located under the Resources folder and "
                "the path is written correctly.");
    } else if (stage.prefab) {
        platform::Instantiate(*stage.prefab.asset, game);
    } else {
        Log::Error("Stage prefab not found! Make sure you have set the prefab correctly in the Global Editor.");
    }
}

// The selected reference is an in-out parameter: on return the configuration points to the match's
// own copy, the same record as myInfo. Two players who chose one character therefore get separate
// records, and playerNum or a costume set on one does not show on the other.
Handle<ControlsScript> BuildFighter(const char* name, int player, const Handle<GameObject>& game,
                                    Ref<CharacterInfo>& selected) {
    auto object = World::CreateGameObject(name, game);
    auto fighter = object->AddComponent<ControlsScript>();
    fighter->myPhysicsScript = object->AddComponent<PhysicsScript>();
    fighter->myInfo = CopyCharacterForMatch(*selected);
    selected = fighter->myInfo;
    selected->playerNum = player;
    fighter->playerNum = player;
    return fighter;
}

}  // namespace

// The fade time is split in two: 1.0 gives 0.5 to fade out and 0.5 to fade in. The event system
// stays off until the fade's callback runs, and the callback holds fadeTime by value because this
// function has returned by then.
void Vorn::StartGame(float fadeTime) {
    auto& s = state();
    if (s.eventSystem) s.eventSystem->SetEnabled(false);
    s.switchingToMainMenu = false;  // this fade replaces any screen switch's
    CameraFade::StartAlphaFade(Config().gameGUI->gameFadeColor, false, fadeTime * 0.5f, 0, [fadeTime] {
        if (auto& events = state().eventSystem) events->SetEnabled(true);
        LaunchGame(fadeTime * 0.5f);
    });
}

void Vorn::StartGame() { StartGame(Config().gameGUI->screenFadeDuration); }

void Vorn::LaunchGame(float fadeTime) {
    auto& s = state();
    auto& config = Config();
    CameraFade::StartAlphaFade(config.gameGUI->gameFadeColor, true, fadeTime, 0);
    // Must come before anything is built: it destroys whatever s.battleGUI and s.gameEngine hold,
    // which would be the new match if it ran later.
    EndGame();
    HideScreen(s.currentScreen);
    BuildBattleGUI();
    if (s.canvasGroup) s.canvasGroup->alpha = 0;
    s.gameEngine = World::CreateGameObject("Game");
    s.cameraScript = s.gameEngine->AddComponent<CameraScript>();

    // The battle GUI and the game object already exist here. Leaving early keeps both in the
    // state, where the next EndGame finds and removes them.
    if (!config.player1Character) return Log::Error("No character selected for player 1.");
    if (!config.player2Character) return Log::Error("No character selected for player 2.");
    if (!config.selectedStage) return Log::Error("No stage selected.");

    // The AI is chosen before the fighters are built, so it is given the character as selected and
    // not the match's copy.
    if (config.aiOptions->engine == AIEngine::FuzzyAI) {
        SetFuzzyAI(1, config.player1Character);
        SetFuzzyAI(2, config.player2Character);
    } else {
        SetRandomAI(1);
        SetRandomAI(2);
    }
    // Life and gauge are set on the selected records before BuildFighter copies them, so the
    // copies are made from characters at their starting values.
    config.player1Character->currentLifePoints = static_cast<float>(config.player1Character->lifePoints);
    config.player2Character->currentLifePoints = static_cast<float>(config.player2Character->lifePoints);
    config.player1Character->currentGaugePoints = 0;
    config.player2Character->currentGaugePoints = 0;
    BuildStage(s.gameEngine);

    config.currentRound = 1;
    // Inputs stay locked and the timer stays paused until StartFight releases both, so no time
    // runs off during the intros.
    config.lockInputs = true;
    SetTimer(static_cast<float>(config.roundOptions->timer));
    PauseTimer();

    s.p1ControlsScript = BuildFighter("Player1", 1, s.gameEngine, config.player1Character);
    s.p2ControlsScript = BuildFighter("Player2", 2, s.gameEngine, config.player2Character);

    // Bound only now because BuildFighter replaces both configuration references; taken earlier,
    // these would name the selected records instead of the match's copies.
    auto& p1 = *config.player1Character;
    auto& p2 = *config.player2Character;
    // Names are compared because the two are separate copies even for the same character. Only
    // player 2 changes, to costume 0, and its fighter sees the new prefab because myInfo shares
    // this record.
    if (p1.name == p2.name && !p2.alternativeCostumes.empty() && p2.alternativeCostumes.front()) {
        p2.isAlt = true;
        p2.selectedCostume = 0;
        p2.characterPrefab = p2.alternativeCostumes.front()->prefab;
    }
    PauseGame(false);
}

// Can be called at any time and repeatedly: each handle is tested, then emptied after its object
// is destroyed, so a second call finds nothing to tear down. The time scale is restored first
// because a paused match would leave it at 0.
void Vorn::EndGame() {
    auto& s = state();
    if (s.config) Time::SetTimeScale(Config().gameSpeed);
    s.gameRunning = false;
    s.roundCast = false;
    if (s.battleGUI) {
        s.battleGUI->OnHide();
        World::Destroy(Handle<GameObject>(&s.battleGUI->gameObject()));
        s.battleGUI = {};
    }
    if (s.gameEngine) {
        World::Destroy(s.gameEngine);
        s.gameEngine = {};
    }
}

// The three overloads differ only in the record type. Each starts a new walk, but all share the
// visited list in the state, so a later call skips what an earlier one has copied until
// PreloadBattle clears that list.
void Vorn::SearchAndCastGameObject(const Ref<HitOptions>& object, float delay) {
    if (object) PreloadWalk(delay).Walk(*object);
}
void Vorn::SearchAndCastGameObject(const Ref<StageOptions>& object, float delay) {
    if (object) PreloadWalk(delay).Walk(*object);
}
void Vorn::SearchAndCastGameObject(const Ref<CharacterInfo>& object, float delay) {
    if (object) PreloadWalk(delay).Walk(*object);
}

// The four walks share one visited list, which is cleared at the end so the next battle is
// preloaded afresh. If both players use the same character record and both switches are on, the
// second walk finds its templates visited and copies nothing.
void Vorn::PreloadBattle(float destroyDelay) {
    auto& config = Config();
    Preload(config.hitOptions, destroyDelay, config.preloadHitEffects, "Hit Effects Loaded");
    Preload(config.selectedStage, destroyDelay, config.preloadStage, "Stage Loaded");
    Preload(config.player1Character, destroyDelay, config.preloadCharacter1, "Character 1 Loaded");
    Preload(config.player2Character, destroyDelay, config.preloadCharacter2, "Character 2 Loaded");
    // Shader warm-up: the renderer compiles what it draws on first use, so there is nothing to warm here.
    state().preloadedObjectList.clear();
}

void Vorn::PreloadBattle() { PreloadBattle(Config().preloadingTime); }

// Meant to be called repeatedly: it does nothing until both intros have played, then announces the
// round once. roundCast blocks further announcements until ResetRoundCast, FireGameEnds or EndGame
// clears it.
void Vorn::CastNewRound() {
    auto& s = state();
    if (s.roundCast) return;
    if (!s.p1ControlsScript || !s.p1ControlsScript->introPlayed()) return;
    if (!s.p2ControlsScript || !s.p2ControlsScript->introPlayed()) return;
    FireRoundBegins(Config().currentRound);
    // The action is made on first use and kept in the state, so later rounds reuse it.
    if (!s.startFightAction) s.startFightAction = Action::Of<&Vorn::StartFight>();
    DelaySynchronizedAction(s.startFightAction, 2.0f);
    s.roundCast = true;
}

// Has to run between rounds of one match, or CastNewRound stays silent for the next one.
void Vorn::ResetRoundCast() { state().roundCast = false; }

void Vorn::StartFight() {
    auto& config = Config();
    // The alert text comes from the selected language; without one there is nothing to say.
    FireAlert(config.selectedLanguage ? config.selectedLanguage->fight : std::string(), nullptr);
    config.lockInputs = false;
    config.lockMovements = false;
    PlayTimer();
}

void Vorn::FireGameBegins() {
    auto& s = state();
    // A match runs whether or not a display listens.
    s.gameRunning = true;
    if (s.OnGameBegin.HasListeners())
        s.OnGameBegin.Raise(Config().player1Character, Config().player2Character, Config().selectedStage);
}

// Unlike EndGame, this leaves the battle GUI and the game object in place, so listeners can still
// show them.
void Vorn::FireGameEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser) {
    auto& s = state();
    Time::SetTimeScale(Config().gameSpeed);
    s.gameRunning = false;
    s.roundCast = false;
    // Compared by reference, so the winner has to be the match's copy that BuildFighter put into
    // the configuration, not the record picked on the selection screen.
    s.player1Won = winner == Config().player1Character;
    s.OnGameEnds.Raise(winner, loser);
}

// Keeps the exact time and its whole seconds in step: 99.7 gives timerSeconds 99, since the cast
// drops the fraction. Setting timer directly would leave the two apart and the listeners
// uninformed.
void Vorn::SetTimer(float seconds) {
    auto& s = state();
    s.timer = seconds;
    s.timerSeconds = static_cast<int>(seconds);
    s.OnTimer.Raise(s.timer);
}

// Only the time is reset. Whether the timer runs is a separate flag, changed by PauseTimer and
// PlayTimer.
void Vorn::ResetTimer() { SetTimer(static_cast<float>(Config().roundOptions->timer)); }
void Vorn::PauseTimer() { state().timerPaused = true; }
void Vorn::PlayTimer() { state().timerPaused = false; }
float Vorn::GetTimer() { return state().timer; }

void Vorn::PauseGame(bool pause) {
    if (pause) {
        // A second pause returns before the event, so listeners hear of it once. Resuming has no
        // such test: it always sets the speed and raises the event, and LaunchGame uses that to
        // start every match at the configured speed.
        if (Time::timeScale() == 0) return;
        Time::SetTimeScale(0);
    } else {
        Time::SetTimeScale(Config().gameSpeed);
    }
    state().OnGamePaused.Raise(pause);
}

// There is no pause flag; the time scale is the only record, so anything else that sets it to 0
// also counts as a pause.
bool Vorn::isPaused() { return Time::timeScale() <= 0; }

void Vorn::SetPlayer(int player, const Ref<CharacterInfo>& character) {
    if (player == 1) Config().player1Character = character;
    if (player == 2) Config().player2Character = character;
}

void Vorn::SetPlayer1(const Ref<CharacterInfo>& character) { SetPlayer(1, character); }
void Vorn::SetPlayer2(const Ref<CharacterInfo>& character) { SetPlayer(2, character); }

Ref<CharacterInfo> Vorn::GetPlayer(int player) {
    if (player == 1) return Config().player1Character;
    if (player == 2) return Config().player2Character;
    return nullptr;
}

Ref<CharacterInfo> Vorn::GetPlayer1() { return GetPlayer(1); }
Ref<CharacterInfo> Vorn::GetPlayer2() { return GetPlayer(2); }

void Vorn::SetStage(const Ref<StageOptions>& stage) { Config().selectedStage = stage; }

// The first stage with this name wins, and an unknown name silently keeps the current selection.
void Vorn::SetStage(const std::string& stageName) {
    for (const auto& stage : Config().stages) {
        if (stage && stage->stageName == stageName) {
            Config().selectedStage = stage;
            return;
        }
    }
}

Ref<StageOptions> Vorn::GetStage() { return Config().selectedStage; }

// Goes through GetController, so while connected the number means the network role: on the host,
// player 1 is the local controller and player 2 the remote one.
void Vorn::SetCPU(int player, bool cpu) {
    if (auto controller = GetController(player)) controller->isCPU = cpu;
}

bool Vorn::GetCPU(int player) {
    auto controller = GetController(player);
    return controller && controller->isCPU;
}

// Acts on the offline controllers even while connected. StartNetworkGame copies player 1's CPU
// controller to the local one, so a change made after that does not reach it.
void Vorn::SetRandomAI(int player) {
    auto& s = state();
    if (player == 1 && s.p1Controller) s.p1Controller->SetCPUController(s.p1RandomAI);
    if (player == 2 && s.p2Controller) s.p2Controller->SetCPUController(s.p2RandomAI);
}

void Vorn::SetFuzzyAI(int player, const Ref<CharacterInfo>& character, const Ref<AIDifficultySettings>& difficulty) {
    auto& s = state();
    if (!s.isAiAddonInstalled) return;
    auto& controller = PlayerController(player);
    // Any number but 1 picks player 2's component, which does no harm for a number such as 3
    // because PlayerController then gives an empty handle and the block below is skipped.
    const auto& fuzzy = player == 1 ? s.p1FuzzyAI : s.p2FuzzyAI;
    if (controller) {
        if (fuzzy) {
            controller->SetCPUController(fuzzy);
        } else {
            // Without a rule-based component the opponent would stand still: keep the random one.
            Log::Info("No rule-based AI for player " + std::to_string(player) + "; the random AI plays");
            SetRandomAI(player);
        }
    }
    // Comes last so the data reaches the controller that was just plugged in.
    HandAIInformation(player, character, difficulty, true);
}

void Vorn::SetFuzzyAI(int player, const Ref<CharacterInfo>& character) {
    SetFuzzyAI(player, character, Config().aiOptions->selectedDifficulty);
}

// Only hands over data and leaves the CPU controller as it is. Without a difficulty the
// character's first instruction set is used.
void Vorn::SetAI(int player, const Ref<CharacterInfo>& character) {
    if (!state().isAiAddonInstalled) return;
    HandAIInformation(player, character, nullptr, false);
}

Handle<VornController> Vorn::GetController(int player) {
    if (player == 1) return GetPlayer1Controller();
    if (player == 2) return GetPlayer2Controller();
    return {};
}

Handle<ControlsScript> Vorn::GetControlsScript(int player) {
    if (player == 1) return state().p1ControlsScript;
    if (player == 2) return state().p2ControlsScript;
    return {};
}

Handle<ControlsScript> Vorn::GetPlayer1ControlsScript() { return state().p1ControlsScript; }
Handle<ControlsScript> Vorn::GetPlayer2ControlsScript() { return state().p2ControlsScript; }

// The first move set for the character's current stance wins; null means it has none for that
// stance, so callers must test the result.
Ref<MoveSetData> Vorn::GetCurrentMoveSet(const Ref<CharacterInfo>& character) {
    if (!character) return nullptr;
    for (const auto& moveSet : character->moves)
        if (moveSet && moveSet->combatStance == character->currentCombatStance) return moveSet;
    return nullptr;
}

// An empty string means that no reference has this type. The overload below searches by engine
// button instead; in both, the first match wins.
std::string Vorn::GetInputReference(InputReferenceType type, const std::vector<Ref<InputReferences>>& refs) {
    for (const auto& ref : refs)
        if (ref && ref->inputType == type) return ref->inputButtonName;
    return {};
}

std::string Vorn::GetInputReference(ButtonPress button, const std::vector<Ref<InputReferences>>& refs) {
    for (const auto& ref : refs)
        if (ref && ref->engineRelatedButton == button) return ref->inputButtonName;
    return {};
}

Resource<Template> Vorn::GetBattleGUI() { return Config().gameGUI->battleGUI; }

}  // namespace vorn
