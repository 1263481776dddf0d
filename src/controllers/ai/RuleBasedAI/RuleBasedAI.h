#pragma once
// The rule-based computer opponent. Once per rendered frame (DoUpdate) it takes the results of the last finished
// fuzzy inference and, when its decision interval has passed, measures both fighters, sets the forty inputs of the
// inference system of its AI definition and starts the next inference for the outputs that make sense now. Once per
// fixed step (DoFixedUpdate) it plays a queue of synthetic input frames; when the queue runs low it weighs the plain
// reactions, the behaviour changes and the character's attack moves against the latest results and appends the
// frames of the one it picks.
//
// Under the random engine option it is the random opponent it derives from. Without a usable definition it plays
// neutral inputs.
//
// The bodies are split by concern: set-up and round reset in RuleBasedAI.cpp, the decision clock and the inference
// request in Decision.cpp, sequences, the choice and the frame queue in Movement.cpp, the weighing of attack
// moves in Moves.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controllers/RandomAI.h"
#include "controllers/ai/FuzzyInferenceEngine.h"
#include "data/AIRecords.h"
#include "data/MoveInfo.h"
#include "platform/math/Vector3.h"

namespace vorn {

class CharacterInfo;
class ControlsScript;
struct StageOptions;

// The buttons and directions held in one fixed step. Frames are built once and shared, never changed.
using InputFrame = std::vector<ButtonPress>;
using Frame = std::shared_ptr<const InputFrame>;
// Frames played one per step; shared as a whole, never changed once built.
using FrameSequence = std::vector<Frame>;
using Sequence = std::shared_ptr<const FrameSequence>;

class RuleBasedAI : public RandomAI {
public:
    using RandomAI::SetInputs;  // the stored inputs of the controller, beside the decision inputs below
    // One candidate of a movement choice.
    struct MovementInfo {
        // A null sequence becomes an empty one, and null frames in it become empty frames.
        MovementInfo(std::string name, Sequence simulatedInput, float weight);
        // New contents for a candidate made before, in the storage its name already has.
        void Reset(std::string_view prefix, std::string_view name, Sequence simulatedInput, float weight);

        std::string name;  // an output name, a move's name, or "Random: " and a move's name
        Sequence simulatedInput;  // never null; empty for a behaviour change
        float weight;
    };

    RuleBasedAI();

    // Installs a definition: builds its inference system and a runner for it (a build that fails is logged with
    // the asset's path and leaves the opponent without a runner), subscribes the game-begin handler once, and
    // restarts the clock and the frame queue.
    virtual void SetAIInformation(Ref<AIInfo> info);
    // Passes an AI definition on; any other asset, or none, installs no definition.
    void SetAIInformation(const Ref<DataAsset>& asset);
    virtual Ref<AIInfo> GetAIInformation() const { return ai; }

    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;
    void DoUpdate() override;
    void DoFixedUpdate() override;

    // Starts an inference from the state of both fighters; elapsed is the real time since the last decision.
    virtual void RequestAIUpdate(const ControlsScript* self, const ControlsScript* opponent, float elapsed);
    // Whether the reaction is allowed now.
    virtual bool ValidateReaction(AIReactionType reaction, const ControlsScript* self,
                                  const ControlsScript* opponent) const;
    // Round-begin handler: from round 2 on, the initial definition comes back unless behaviour persists.
    void ResetAIOnRoundBegins(int round);

    // Game-begin handler: precomputes the plain-reaction and move sequences. The arguments are not used.
    virtual void OnGameBegin(Ref<CharacterInfo> player1, Ref<CharacterInfo> player2, Ref<StageOptions> stage);
    // The next movement from the latest results, or null; frameTime is the fixed step length.
    virtual std::shared_ptr<MovementInfo> ChooseMovement(ControlsScript* self, const ControlsScript* opponent,
                                                         float frameTime);
    // Appends one candidate per attack move the fighter could start now.
    virtual void AddValidMoves(const ControlsScript* self, const ControlsScript* opponent, float defaultValue,
                               bool ruleCompliant, float frameTime);
    // count copies of the frame; a negative count gives none.
    virtual Sequence Repeat(const Frame& frame, int count) const;

    // The second weight against the first, in the total order of floats in which NaN is the smallest: negative
    // when a comes first (larger weights first).
    static int CompareMovementWeightDescending(const MovementInfo& a, const MovementInfo& b);

    // Whether a move can be started now; the fighter's move set answers unless a test sets another.
    std::function<bool(const ControlsScript& self, const Ref<MoveInfo>& move)> moveValidity;

    // What the opponent is playing and has chosen from; for the debug display and tests.
    const std::vector<std::shared_ptr<MovementInfo>>& Movements() const { return movements; }
    const FuzzyInferenceEngine::Results& Results() const { return fuzzyResults; }
    const FuzzyInferenceEngine* FuzzyEngine() const { return fuzzyEngine.get(); }
    // The frames still queued, the current step's included (element 1 of the queue onwards).
    const std::vector<InputDictionary>& Queue() const { return inputBuffer; }
    // The sequence OnGameBegin made for a move; null when it made none.
    Sequence MoveSequence(const MoveInfo* move) const;

    // Label names of the gauge and damage variables.
    static const std::string gaugeUsageNone, gaugeUsageQuarter, gaugeUsageHalf, gaugeUsageThreeQuarters,
        gaugeUsageAll;
    static const std::string damageVeryWeak, damageWeak, damageMedium, damageStrong, damageVeryStrong;

protected:
    void Awake() override;

    Ref<AIInfo> ai;
    Ref<AIInfo> initialAI;
    std::optional<platform::Vector3> previousPositionSelf;
    std::optional<platform::Vector3> previousPositionOpponent;
    FuzzyInferenceEngine::Results fuzzyResults;
    std::unique_ptr<FuzzyInferenceEngine> fuzzyEngine;
    Frame noButtonsPressed;
    std::vector<std::shared_ptr<MovementInfo>> movements;
    // Input variables of the runner's system; each keeps that system alive.
    std::shared_ptr<const platform::LinguisticVariable> gaugeVar;
    std::shared_ptr<const platform::LinguisticVariable> damageVar;

    Sequence idleSimulatedInput, moveForwardSimulatedInput, moveBackwardSimulatedInput, crouchSimulatedInput,
        crouchBlockSimulatedInput, jumpBackwardSimulatedInput, jumpBlockSimulatedInput, jumpForwardSimulatedInput,
        jumpStraightSimulatedInput, standBlockSimulatedInput;

private:
    // The definition's advanced options, or the defaults when there is none.
    static const AIAdvancedOptions& AdvancedOf(const AIInfo* info);
    static const AIReactionParameters& ReactionsOf(const AIInfo* info);
    const AIAdvancedOptions& Advanced() const { return AdvancedOf(ai.get()); }
    const AIReactionParameters& Reactions() const { return ReactionsOf(ai.get()); }
    // Advanced options with the selected difficulty's overrides.
    static float TimeBetweenDecisionsOf(const AIInfo* info);
    float TimeBetweenDecisions() const { return TimeBetweenDecisionsOf(ai.get()); }
    float TimeBetweenActions() const;
    float Aggressiveness() const;
    float RuleCompliance() const;
    float ComboEfficiency() const;

    void SetInputs(const ControlsScript& self, const ControlsScript& opponent, platform::Vector3 velocitySelf,
                   platform::Vector3 velocityOpponent);
    FuzzyInferenceEngine::OutputNames WantedOutputs(const ControlsScript* self, const ControlsScript* opponent) const;
    // The set for these valid plain reactions (bits in the order of the plain reactions, the first highest).
    FuzzyInferenceEngine::OutputNames WantedOutputs(std::uint32_t plain, bool playMove,
                                                    const AIReactionParameters& p) const;
    // Makes every set a definition's decisions can ask for, and looks each up in its runner.
    void PrepareWantedOutputs(FuzzyInferenceEngine& engine, const AIReactionParameters& p);
    // Frames a jump waits after a held direction is released; frameTime is the fixed step length.
    int JumpDelayFrames(const ControlsScript& self, float frameTime) const;
    void AddReactionCandidates(const ControlsScript* self, const ControlsScript* opponent, float aggressiveness,
                               int jumpDelayFrames);
    void ChangeBehaviour(const ControlsScript& self, std::string_view output);
    void WriteDebugText(ControlsScript& self) const;
    bool MoveIsValid(const ControlsScript& self, const Ref<MoveInfo>& move) const;
    Sequence MoveFrames(const ControlsScript& self, const MoveInfo& move) const;
    // The steps of AddValidMoves.
    Sequence ChargedMoveFrames(const ControlsScript& self, const MoveInfo& move, Sequence frames) const;
    void ShareOutAndAddRandomMove(size_t start, bool ruleCompliant);
    // Fills `values`, emptied first, with the frame's buttons as the input references read them.
    void Convert(const InputFrame& frame, float facing, InputDictionary& values) const;
    // Queues a frame, into a dictionary a played frame left when there is one.
    void Queue(const InputFrame& frame, float facing);
    // A candidate of this decision, in one that no longer took part when there is one.
    std::shared_ptr<MovementInfo> Candidate(std::string_view name, Sequence simulatedInput, float weight,
                                            std::string_view prefix = {});
    // Logs a designer-data error once however often it recurs.
    void ReportOnce(const std::string& text);
    // `count` frames with no button, made once per count: sequences never change once made, so choices share them.
    Sequence NeutralRun(int count);
    // A jump's frames after `delay` neutral frames, made once per jump and delay.
    Sequence DelayedJump(const Sequence& jump, int delay);

    // The sequences OnGameBegin made for the fighter's moves, by move. Moves are shared between fighters of one
    // character, so each opponent keeps its own rather than reading the move's simulatedInputs back.
    std::vector<std::pair<Ref<MoveInfo>, Sequence>> moveSequences_;
    // Where the forty inputs of a decision sit in the runner's system, own fighter's first; -1 for one it lacks.
    using InputIndexes = std::array<int, 40>;
    static InputIndexes FindInputIndexes(const FuzzyInferenceEngine& engine);
    InputIndexes inputIndexes_{};
    // Candidates and queued frames of earlier decisions, kept for their storage.
    std::vector<std::shared_ptr<MovementInfo>> spareMovements_;
    std::vector<InputDictionary> spareFrames_;
    // What NeutralRun and DelayedJump made, and the idle candidate of a choice in which nothing weighs anything.
    std::vector<Sequence> neutralRuns_;
    struct DelayedJumpFrames {
        Sequence jump;  // kept, so that its address names only it
        int delay;
        Sequence frames;
    };
    std::vector<DelayedJumpFrames> delayedJumps_;
    static constexpr size_t kKeptJumps = 16;
    static constexpr size_t kPlainReactionCount = 10;
    std::shared_ptr<MovementInfo> idleMovement_;
    // A charge move's frames after each length of the charge still to hold, made at the game's begin for charges of
    // up to kPreparedCharge frames; a longer one is made at each choice.
    struct ChargedFrames {
        Sequence frames;  // the move's own sequence
        ButtonPress button;  // held for the charge
        std::vector<Sequence> byCount;  // after 1, 2, ... frames of the charge
    };
    std::vector<ChargedFrames> chargedFrames_;
    static constexpr int kPreparedCharge = 240;
    // The behaviour change chosen last, taken out of the candidates.
    std::shared_ptr<MovementInfo> changedBehaviour_;
    // The facing sign of the frame queued last, which is the previous step's frame when a movement is chosen.
    float queuedFacing_ = 1;
    // The wanted-output sets made so far, by the switches they follow (the switches say all a set holds, so the
    // sets serve every definition).
    mutable std::vector<std::pair<std::uint32_t, FuzzyInferenceEngine::OutputNames>> wantedOutputs_;
    // A definition's runner and what was looked up in it, kept while another definition plays: behaviour changes
    // come back to the same few definitions, so each is built once and taken up again after.
    struct Shelved {
        Ref<AIInfo> info;
        std::shared_ptr<platform::InferenceSystem> system;
        std::unique_ptr<FuzzyInferenceEngine> engine;
        InputIndexes inputIndexes{};
    };
    std::vector<Shelved> shelved_;
    std::shared_ptr<platform::InferenceSystem> system_;  // the runner's system
    // Puts the current definition's runner on the shelf, and takes the new one's from it, or builds it.
    void Shelve();
    void TakeUp();
    // Builds every definition of the fighter's character that is not built yet, so that no behaviour change in
    // the fight builds one.
    void PrepareDefinitions(const ControlsScript& self);
    // Takes up a definition in the fight (a behaviour change, a new round), as SetAIInformation does but for the
    // game-begin subscription, which stays where it is.
    void TakeUpDefinition(Ref<AIInfo> info);
    // The queue starts over as Initialize leaves it, in frames kept from earlier queues.
    void RestartQueue();
    // Frames enough for the queues a fight makes, each with room for every input, so that queueing allocates
    // nothing; a longer queue than these makes its own.
    static constexpr size_t kPreparedFrames = 64;
    void PrepareFrames(size_t frames = kPreparedFrames);
    // Makes, before the fight, what the choices of a fight would make on first use: the sets of wanted outputs
    // and their lookups in every definition's runner, the idle runs and delayed jumps, room for every candidate,
    // and frames for the longest sequence a choice can queue.
    void PrepareChoices(const ControlsScript& self);
    // The sequence of each attack move of the fighter; interval neutral frames follow each button of a sequence.
    void MakeMoveSequences(const ControlsScript& self, int interval, int actionFrames);
    static constexpr size_t kReportedFaults = 16;
    std::vector<std::string> reported_;  // the faults logged so far
};

// Enters the rule-based opponent in the type registry: "RuleBasedAI", an "AbstractInputController", with the
// operation "SetAIInformation" taking Ref<AIInfo>.
void RegisterRuleBasedAI();

}  // namespace vorn
