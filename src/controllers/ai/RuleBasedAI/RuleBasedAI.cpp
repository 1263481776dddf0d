/*
 * Swaps the fuzzy definition that drives the fighter's decisions and supplies the settings they
 * read. A change runs through TakeUpDefinition, which shelves the outgoing system and runner,
 * takes the incoming ones from the shelf or builds them, fetches the gauge and damage variables
 * used to weigh moves, and restarts the input queue. PrepareDefinitions can fill the shelf
 * beforehand, so that a later change need not build. Settings come from the definition, or from
 * defaults where it has none, and the current difficulty may override some of them.
 */
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "controllers/ai/AIInferenceSystem.h"
#include "controllers/ai/AINames.h"
#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "data/EnumNames.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/log/Log.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {

using platform::Handle;
using platform::Log;

// These strings serve as the labels for membership lookups when moves are weighed. The lookup
// pairs them with the outputs by position, so the label arrays there must keep the order of the
// output arrays.
const std::string RuleBasedAI::gaugeUsageNone{EnumName(GaugeUsage::None)};
const std::string RuleBasedAI::gaugeUsageQuarter{EnumName(GaugeUsage::Quarter)};
const std::string RuleBasedAI::gaugeUsageHalf{EnumName(GaugeUsage::Half)};
const std::string RuleBasedAI::gaugeUsageThreeQuarters{EnumName(GaugeUsage::ThreeQuarters)};
const std::string RuleBasedAI::gaugeUsageAll{EnumName(GaugeUsage::All)};
const std::string RuleBasedAI::damageVeryWeak{EnumName(AIDamage::VeryWeak)};
const std::string RuleBasedAI::damageWeak{EnumName(AIDamage::Weak)};
const std::string RuleBasedAI::damageMedium{EnumName(AIDamage::Medium)};
const std::string RuleBasedAI::damageStrong{EnumName(AIDamage::Strong)};
const std::string RuleBasedAI::damageVeryStrong{EnumName(AIDamage::VeryStrong)};

namespace {

// A null sequence as an empty one, null frames in it as empty frames.
Sequence Whole(Sequence sequence) {
    // One shared empty sequence serves all null inputs, so a movement's input can be iterated
    // without a null check.
    static const Sequence kEmpty = std::make_shared<const FrameSequence>();
    if (!sequence) return kEmpty;
    bool hasNull = false;
    for (const Frame& frame : *sequence) hasNull = hasNull || !frame;
    if (!hasNull) return sequence;
    // The incoming sequence may be shared and is read-only, so the repair is made on a copy. A
    // sequence without null frames is returned as it is, which keeps its identity for comparisons
    // by pointer.
    auto repaired = std::make_shared<FrameSequence>(*sequence);
    for (Frame& frame : *repaired)
        if (!frame) frame = std::make_shared<const InputFrame>();
    return repaired;
}

}  // namespace

RuleBasedAI::MovementInfo::MovementInfo(std::string name, Sequence simulatedInput, float weight)
    : name(std::move(name)), simulatedInput(Whole(std::move(simulatedInput))), weight(weight) {}

// Refills an existing entry in place, with the same repair of the input as the constructor.
// Neither view may point into this entry's own name, because assign overwrites it before append
// reads newName.
void RuleBasedAI::MovementInfo::Reset(std::string_view prefix, std::string_view newName, Sequence input,
                                      float newWeight) {
    name.assign(prefix);
    name.append(newName);
    simulatedInput = Whole(std::move(input));
    weight = newWeight;
}

RuleBasedAI::RuleBasedAI() : noButtonsPressed(std::make_shared<const InputFrame>()) {}

void RuleBasedAI::Awake() {
    RandomAI::Awake();
    // Never removed: the handler is bound to this component and is a no-op once it is gone.
    Vorn::OnRoundBegins().Add(Vorn::RoundBeginsHandler::Of<&RuleBasedAI::ResetAIOnRoundBegins>(Handle<RuleBasedAI>(this)));
}

void RuleBasedAI::SetAIInformation(const Ref<DataAsset>& asset) {
    // An asset of another type casts to null, which leaves the controller without a definition or
    // a runner.
    SetAIInformation(std::dynamic_pointer_cast<AIInfo>(asset));
}

void RuleBasedAI::SetAIInformation(Ref<AIInfo> info) {
    const auto onGameBegin = Vorn::GameBeginHandler::Of<&RuleBasedAI::OnGameBegin>(Handle<RuleBasedAI>(this));
    // Removing before adding keeps repeated calls from registering the game-begin handler twice.
    Vorn::OnGameBegin().Remove(onGameBegin);
    Vorn::OnGameBegin().Add(onGameBegin);
    TakeUpDefinition(std::move(info));
}

void RuleBasedAI::TakeUpDefinition(Ref<AIInfo> info) {
    // Shelve files the engine under the current ai, so it has to run before ai is replaced. Taking
    // up the same definition again also passes through the shelf and gets its runner back if that
    // can restart.
    Shelve();
    ai = std::move(info);
    TakeUp();
    if (fuzzyEngine) {
        auto variable = [&](std::string_view name) -> std::shared_ptr<const platform::LinguisticVariable> {
            const platform::LinguisticVariable* found = fuzzyEngine->GetInputVariable(name);
            // The returned pointer shares ownership of the whole system while pointing at one
            // variable in it, so the variable stays valid even after the system is shelved or
            // dropped.
            return found ? std::shared_ptr<const platform::LinguisticVariable>(system_, found) : nullptr;
        };
        gaugeVar = variable(AIConditionNames::Attacking_GaugeUsage_Self);
        damageVar = variable(AIConditionNames::Attacking_Damage_Self);
    } else {
        gaugeVar.reset();
        damageVar.reset();
    }
    if (isInitialized()) {
        RestartQueue();
    } else {
        // Before initialization only the decision time is reset; the queue is left alone.
        timeLastDecision = -std::numeric_limits<float>::infinity();
    }
}

void RuleBasedAI::RestartQueue() {
    // Used frames go to the spare list instead of being destroyed, so their storage can be reused
    // below.
    for (InputDictionary& frame : inputBuffer) spareFrames_.push_back(std::move(frame));
    inputBuffer.clear();
    for (int i = 0; i < 2; ++i) {
        if (spareFrames_.empty()) {
            inputBuffer.emplace_back();
        } else {
            inputBuffer.push_back(std::move(spareFrames_.back()));
            spareFrames_.pop_back();
        }
        InputDictionary& step = inputBuffer.back();
        // A recycled frame still holds its old entries. After clearing, every known input gets a
        // default event, so lookups by reference find an entry.
        step.Clear();
        for (const Ref<InputReferences>& reference : inputReferences()) step.Set(reference, InputEvent::Default());
    }
    // Minus infinity makes the time since the last decision exceed any finite interval, so the
    // next decision need not wait.
    timeLastDecision = -std::numeric_limits<float>::infinity();
}

// Makes the queue and the spares together hold at least the given number of frames. With 10 asked
// for and 2 queued, the spares grow to 8. Both lists reserve the full number because frames move
// between them.
void RuleBasedAI::PrepareFrames(size_t frames) {
    spareFrames_.reserve(frames);
    inputBuffer.reserve(frames);
    while (spareFrames_.size() + inputBuffer.size() < frames) spareFrames_.emplace_back();
    // Frames queued before every input was known have room for fewer.
    const size_t inputs = inputReferences().size();
    for (InputDictionary& frame : spareFrames_) frame.Reserve(inputs);
    for (InputDictionary& frame : inputBuffer) frame.Reserve(inputs);
}

void RuleBasedAI::Shelve() {
    if (!ai) return;
    auto found = std::find_if(shelved_.begin(), shelved_.end(), [&](const Shelved& s) { return s.info == ai; });
    // An existing entry for this definition is refilled, so the shelf holds one entry per
    // definition. Its previous engine, if any, is released here.
    Shelved& entry = found != shelved_.end() ? *found : shelved_.emplace_back();
    entry.info = ai;
    entry.system = std::move(system_);
    entry.engine = std::move(fuzzyEngine);
    entry.inputIndexes = inputIndexes_;
}

namespace {

// The definition's system and a runner over it; null when it cannot be built (the error is in `error`).
std::unique_ptr<FuzzyInferenceEngine> Build(const AIInfo& info, std::shared_ptr<platform::InferenceSystem>& system,
                                            std::string& error) {
    try {
        system = BuildInferenceSystem(info);
    } catch (const std::exception& e) {
        error = e.what();
        // A failure leaves no system behind, so a null runner always goes with a null system.
        system.reset();
        return nullptr;
    }
    static const AIAdvancedOptions defaults;
    const AIAdvancedOptions& options = info.advancedOptions ? *info.advancedOptions : defaults;
    return std::make_unique<FuzzyInferenceEngine>(system, GetDesirabilityValue(info, options.defaultDesirability));
}

}  // namespace

void RuleBasedAI::TakeUp() {
    system_.reset();
    fuzzyEngine.reset();
    if (!ai) return;
    auto found = std::find_if(shelved_.begin(), shelved_.end(), [&](const Shelved& s) { return s.info == ai; });
    // A runner whose evaluation may still go on in a worker is left to it; the definition is built again.
    if (found != shelved_.end() && found->engine && found->engine->Restart()) {
        system_ = std::move(found->system);
        fuzzyEngine = std::move(found->engine);
        // The indexes were found for this particular runner and must travel with it.
        inputIndexes_ = found->inputIndexes;
        return;
    }
    std::string error;
    fuzzyEngine = Build(*ai, system_, error);
    if (!fuzzyEngine) {
        const std::string& path = ai->assetPath.empty() ? ai->name : ai->assetPath;
        Log::Error("AI definition '" + path + "' cannot be built: " + error);
        return;
    }
    inputIndexes_ = FindInputIndexes(*fuzzyEngine);
}

void RuleBasedAI::PrepareDefinitions(const ControlsScript& self) {
    if (!self.myInfo) return;
    // Room on the shelf for the current definition too, which goes there at the first change.
    shelved_.reserve(shelved_.size() + self.myInfo->aiInstructionsSet.size() + 1);
    for (const Ref<AIInstructionsSet>& set : self.myInfo->aiInstructionsSet) {
        // The current definition is skipped because its runner is held by the controller itself,
        // not by the shelf.
        if (!set || !set->aiInfo || set->aiInfo == ai) continue;
        auto found = std::find_if(shelved_.begin(), shelved_.end(), [&](const Shelved& s) { return s.info == set->aiInfo; });
        if (found != shelved_.end() && found->engine) continue;
        Shelved entry;
        entry.info = set->aiInfo;
        std::string error;  // reported when the definition is taken up, as without this preparation
        entry.engine = Build(*entry.info, entry.system, error);
        if (!entry.engine) continue;
        entry.inputIndexes = FindInputIndexes(*entry.engine);
        // An entry whose runner was moved out or never built is refilled in place, not duplicated.
        if (found != shelved_.end()) {
            *found = std::move(entry);
        } else {
            shelved_.push_back(std::move(entry));
        }
    }
}

void RuleBasedAI::ResetAIOnRoundBegins(int round) {
    const Ref<GlobalInfo>& config = Vorn::config();
    const bool persistent = config && config->aiOptions && config->aiOptions->persistentBehavior;
    // The first round keeps the definition in use; later rounds return to the initial one unless
    // behaviour is set to persist.
    if (round > 1 && !persistent && initialAI) TakeUpDefinition(initialAI);
}

const AIAdvancedOptions& RuleBasedAI::AdvancedOf(const AIInfo* info) {
    // The defaults are static because a reference is returned. Otherwise the reference points into
    // the definition and is valid only as long as that lives.
    static const AIAdvancedOptions defaults;
    return info && info->advancedOptions ? *info->advancedOptions : defaults;
}

const AIReactionParameters& RuleBasedAI::ReactionsOf(const AIInfo* info) {
    static const AIReactionParameters defaults;
    const AIAdvancedOptions& options = AdvancedOf(info);
    return options.reactionParameters ? *options.reactionParameters : defaults;
}

namespace {

template <class Member>
float Override(Member AIDifficultySettings::*value, bool AIDifficultySettings::*flag, float fallback) {
    const Ref<AIDifficultySettings> difficulty = Vorn::GetAIDifficulty();
    return difficulty && (*difficulty).*flag ? (*difficulty).*value : fallback;
}

}  // namespace

float RuleBasedAI::TimeBetweenDecisionsOf(const AIInfo* info) {
    return Override(&AIDifficultySettings::timeBetweenDecisions, &AIDifficultySettings::overrideTimeBetweenDecisions,
                    AdvancedOf(info).timeBetweenDecisions);
}

float RuleBasedAI::TimeBetweenActions() const {
    return Override(&AIDifficultySettings::timeBetweenActions, &AIDifficultySettings::overrideTimeBetweenActions,
                    Advanced().timeBetweenActions);
}

float RuleBasedAI::Aggressiveness() const {
    return Override(&AIDifficultySettings::aggressiveness, &AIDifficultySettings::overrideAggressiveness,
                    Advanced().aggressiveness);
}

float RuleBasedAI::RuleCompliance() const {
    return Override(&AIDifficultySettings::ruleCompliance, &AIDifficultySettings::overrideRuleCompliance,
                    Advanced().ruleCompliance);
}

float RuleBasedAI::ComboEfficiency() const {
    return Override(&AIDifficultySettings::comboEfficiency, &AIDifficultySettings::overrideComboEfficiency,
                    Advanced().comboEfficiency);
}

void RuleBasedAI::ReportOnce(const std::string& text) {
    // Every distinct fault once, also when two of them take turns (a decision's and a movement choice's); the list
    // is bounded, the oldest forgotten first.
    if (std::find(reported_.begin(), reported_.end(), text) != reported_.end()) return;
    Log::Error(text);
    // Dropping the oldest entry before adding keeps the list within its bound; a forgotten fault
    // is logged again if it recurs.
    if (reported_.size() >= kReportedFaults) reported_.erase(reported_.begin());
    reported_.push_back(text);
}

void RegisterRuleBasedAI() {
    using platform::TypeRegistry;
    TypeRegistry::Register<RuleBasedAI>("RuleBasedAI", "AbstractInputController");
    // SetAIInformation is overloaded, so the lambda selects the version that takes an AIInfo.
    TypeRegistry::RegisterOperation<RuleBasedAI, Ref<AIInfo>>(
        "RuleBasedAI", "SetAIInformation", [](RuleBasedAI& ai, const Ref<AIInfo>& info) { ai.SetAIInformation(info); });
}

}  // namespace vorn
