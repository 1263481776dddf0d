#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "controllers/ai/AIInferenceSystem.h"
#include "controllers/ai/AINames.h"
#include "core/Vorn.h"
#include "data/EnumNames.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {

using platform::Handle;
using platform::Log;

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
    static const Sequence kEmpty = std::make_shared<const FrameSequence>();
    if (!sequence) return kEmpty;
    bool hasNull = false;
    for (const Frame& frame : *sequence) hasNull = hasNull || !frame;
    if (!hasNull) return sequence;
    auto repaired = std::make_shared<FrameSequence>(*sequence);
    for (Frame& frame : *repaired)
        if (!frame) frame = std::make_shared<const InputFrame>();
    return repaired;
}

}  // namespace

RuleBasedAI::MovementInfo::MovementInfo(std::string name, Sequence simulatedInput, float weight)
    : name(std::move(name)), simulatedInput(Whole(std::move(simulatedInput))), weight(weight) {}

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
    SetAIInformation(std::dynamic_pointer_cast<AIInfo>(asset));
}

void RuleBasedAI::SetAIInformation(Ref<AIInfo> info) {
    ai = std::move(info);
    wantedOutputs_.clear();
    std::shared_ptr<platform::InferenceSystem> system;
    if (ai) {
        try {
            system = BuildInferenceSystem(*ai);
        } catch (const std::exception& e) {
            const std::string& path = ai->assetPath.empty() ? ai->name : ai->assetPath;
            Log::Error("AI definition '" + path + "' cannot be built: " + e.what());
        }
    }
    if (system) {
        // The previous runner is dropped; a worker it may still run finishes into its own state.
        fuzzyEngine = std::make_unique<FuzzyInferenceEngine>(
            system, GetDesirabilityValue(*ai, Advanced().defaultDesirability));
        inputIndexes_ = FindInputIndexes(*fuzzyEngine);
        auto variable = [&](std::string_view name) -> std::shared_ptr<const platform::LinguisticVariable> {
            const platform::LinguisticVariable* found = fuzzyEngine->GetInputVariable(name);
            return found ? std::shared_ptr<const platform::LinguisticVariable>(system, found) : nullptr;
        };
        gaugeVar = variable(AIConditionNames::Attacking_GaugeUsage_Self);
        damageVar = variable(AIConditionNames::Attacking_Damage_Self);
    } else {
        fuzzyEngine.reset();
        gaugeVar.reset();
        damageVar.reset();
    }

    const auto onGameBegin = Vorn::GameBeginHandler::Of<&RuleBasedAI::OnGameBegin>(Handle<RuleBasedAI>(this));
    Vorn::OnGameBegin().Remove(onGameBegin);
    Vorn::OnGameBegin().Add(onGameBegin);

    if (isInitialized()) {
        Initialize(inputReferences(), 2);
    } else {
        timeLastDecision = -std::numeric_limits<float>::infinity();
    }
}

void RuleBasedAI::ResetAIOnRoundBegins(int round) {
    const Ref<GlobalInfo>& config = Vorn::config();
    const bool persistent = config && config->aiOptions && config->aiOptions->persistentBehavior;
    if (round > 1 && !persistent && initialAI) SetAIInformation(initialAI);
}

const AIAdvancedOptions& RuleBasedAI::Advanced() const {
    static const AIAdvancedOptions defaults;
    return ai && ai->advancedOptions ? *ai->advancedOptions : defaults;
}

const AIReactionParameters& RuleBasedAI::Reactions() const {
    static const AIReactionParameters defaults;
    const AIAdvancedOptions& options = Advanced();
    return options.reactionParameters ? *options.reactionParameters : defaults;
}

namespace {

template <class Member>
float Override(Member AIDifficultySettings::*value, bool AIDifficultySettings::*flag, float fallback) {
    const Ref<AIDifficultySettings> difficulty = Vorn::GetAIDifficulty();
    return difficulty && (*difficulty).*flag ? (*difficulty).*value : fallback;
}

}  // namespace

float RuleBasedAI::TimeBetweenDecisions() const {
    return Override(&AIDifficultySettings::timeBetweenDecisions, &AIDifficultySettings::overrideTimeBetweenDecisions,
                    Advanced().timeBetweenDecisions);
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
    if (reported_.size() >= kReportedFaults) reported_.erase(reported_.begin());
    reported_.push_back(text);
}

void RegisterRuleBasedAI() {
    using platform::TypeRegistry;
    TypeRegistry::Register<RuleBasedAI>("RuleBasedAI", "AbstractInputController");
    TypeRegistry::RegisterOperation<RuleBasedAI, Ref<AIInfo>>(
        "RuleBasedAI", "SetAIInformation", [](RuleBasedAI& ai, const Ref<AIInfo>& info) { ai.SetAIInformation(info); });
}

}  // namespace vorn
