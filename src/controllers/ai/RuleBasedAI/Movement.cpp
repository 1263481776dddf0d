// The frame sequences made when a game begins, the choice of the next movement, and the queue of synthetic input
// frames played one per fixed step.
#include <algorithm>
#include <exception>
#include <limits>
#include <sstream>

#include "controllers/ai/AINames.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace vorn {

using R = AIReactionNames;

namespace {

// No more frames than a sequence can sensibly hold.
constexpr float kMaxFrames = 1 << 20;

// floor(x) as a frame count: negative, NaN and infinite values give none, huge ones clamp.
int Frames(float x) {
    // Writing the test as not greater than zero catches NaN, since a comparison with NaN is false.
    // Infinity has to be refused here, because the clamp below would otherwise turn it into the
    // largest count. An input of 2.9 gives 2, and 0.5 gives 0.
    if (!(x > 0.0f) || x == std::numeric_limits<float>::infinity()) return 0;
    return Mathf::FloorToInt(Mathf::Min(x, kMaxFrames));
}

// A fighter that is being destroyed counts as absent, so callers have a single null test for both
// cases.
ControlsScript* Present(const platform::Handle<ControlsScript>& fighter) {
    ControlsScript* script = fighter.Get();
    return script && !script->destroying() ? script : nullptr;
}

// Frames are held by shared pointer to const, so one button set can stand at many places in many
// sequences without being copied.
Frame Of(InputFrame buttons) { return std::make_shared<const InputFrame>(std::move(buttons)); }

// Null parts are skipped, and the result is a new sequence, empty if there was nothing to join, so
// it is not null. The frames themselves are shared with the parts.
Sequence Join(std::initializer_list<Sequence> parts) {
    auto joined = std::make_shared<FrameSequence>();
    for (const Sequence& part : parts)
        if (part) joined->insert(joined->end(), part->begin(), part->end());
    return joined;
}

// Shared values: a converted frame refers to these rather than making its own. Made as the program starts, so
// that the first frame to hold one allocates nothing.
const Ref<const InputEvent> kPositive = std::make_shared<const InputEvent>(1.0f);
const Ref<const InputEvent> kNegative = std::make_shared<const InputEvent>(-1.0f);
const Ref<const InputEvent> kPressed = std::make_shared<const InputEvent>(true);

// Just the sign of the value counts; zero and NaN fail both comparisons and give the default
// event. The reference returned is to a shared value, so callers may keep a copy of it without
// making a new event.
const Ref<const InputEvent>& AxisValue(float value) {
    return value > 0 ? kPositive : value < 0 ? kNegative : InputEvent::Default();
}

const Ref<const InputEvent>& Pressed() { return kPressed; }

bool Contains(const InputFrame& frame, ButtonPress button) {
    return std::find(frame.begin(), frame.end(), button) != frame.end();
}

constexpr std::string_view kBehaviours[] = {
    R::ChangeBehaviour_Aggressive, R::ChangeBehaviour_Any,           R::ChangeBehaviour_Balanced,
    R::ChangeBehaviour_Defensive,  R::ChangeBehaviour_VeryAggressive, R::ChangeBehaviour_VeryDefensive};

std::shared_ptr<RuleBasedAI::MovementInfo> NewMovement(std::string_view prefix, std::string_view name,
                                                       Sequence simulatedInput, float weight) {
    // Room for the names candidates usually carry, so that a spare taken for a longer name than its last keeps
    // its storage.
    constexpr std::size_t kNameRoom = 64;
    // The name is built in one reserved string, so prefix and name are joined without a second
    // allocation, and the finished string is moved into the candidate.
    std::string whole;
    whole.reserve(std::max(kNameRoom, prefix.size() + name.size()));
    whole += prefix;
    whole += name;
    return std::make_shared<RuleBasedAI::MovementInfo>(std::move(whole), std::move(simulatedInput), weight);
}

// One row of the reaction table: the type to validate, the fuzzy output that gives the weight, and
// the member holding the frames. The member pointer lets one static table serve each AI object's
// own sequences. The jump flag marks frames that must wait while a direction is held.
struct PlainReaction {
    AIReactionType type;
    std::string_view output;
    Sequence RuleBasedAI::*sequence;
    bool jump;
};

}  // namespace

// A negative count gives an empty sequence. All entries point to the same frame, so a long run
// costs one pointer per step.
Sequence RuleBasedAI::Repeat(const Frame& frame, int count) const {
    return std::make_shared<const FrameSequence>(static_cast<size_t>(std::max(count, 0)), frame);
}

// Runs are kept by length, with the count as index. Asking for 37 grows the table to 38 slots, and
// slots not yet asked for stay null until their first use. The result is a shared pointer copy, so
// a later resize of the table does not disturb a caller.
Sequence RuleBasedAI::NeutralRun(int count) {
    // Counts are the frames of a decision or of a jump's delay; an unusually long one is made each time instead.
    constexpr int kKeptRuns = 600;
    count = std::max(count, 0);
    if (count >= kKeptRuns) return Repeat(noButtonsPressed, count);
    if (neutralRuns_.size() <= static_cast<size_t>(count)) neutralRuns_.resize(static_cast<size_t>(count) + 1);
    Sequence& run = neutralRuns_[static_cast<size_t>(count)];
    if (!run) run = Repeat(noButtonsPressed, count);
    return run;
}

// An entry is matched by the identity of the jump sequence and by the delay, not by comparing
// frames. The entry holds its jump, so that address cannot be reused by another sequence while the
// entry exists.
Sequence RuleBasedAI::DelayedJump(const Sequence& jump, int delay) {
    for (const DelayedJumpFrames& kept : delayedJumps_)
        if (kept.jump == jump && kept.delay == delay) return kept.frames;
    // The jumps are made again at each game begin, so entries of earlier ones fall out here.
    if (delayedJumps_.size() == kKeptJumps) delayedJumps_.clear();
    // A straight jump of one frame with a delay of 3 becomes four frames: three neutral ones, then
    // Up.
    Sequence frames = Join({NeutralRun(delay), jump});
    delayedJumps_.push_back({jump, delay, frames});
    return frames;
}

// Moves are matched by address in a linear search. A move without an entry gives null, so callers
// must be ready for that.
Sequence RuleBasedAI::MoveSequence(const MoveInfo* move) const {
    for (const auto& [key, sequence] : moveSequences_)
        if (key.get() == move) return sequence;
    return nullptr;
}

int RuleBasedAI::CompareMovementWeightDescending(const MovementInfo& a, const MovementInfo& b) {
    // NaN is the smallest float here, so that the order stays strict and weak.
    auto nan = [](float x) { return x != x; };
    auto less = [&](float x, float y) { return nan(x) ? !nan(y) : !nan(y) && x < y; };
    if (less(a.weight, b.weight)) return 1;
    if (less(b.weight, a.weight)) return -1;
    return 0;
}

// Builds the sequences that later choices pick from. The order matters: the plain sequences come
// first, then the move sequences, which embed the crouch one, and finally the preparation that
// measures them all. The character and stage arguments are not used; the fighter is looked up by
// player.
void RuleBasedAI::OnGameBegin(Ref<CharacterInfo>, Ref<CharacterInfo>, Ref<StageOptions>) {
    ControlsScript* self = Present(Vorn::GetControlsScript(player()));
    Sequence* plain[] = {&idleSimulatedInput,       &moveForwardSimulatedInput, &moveBackwardSimulatedInput,
                         &crouchSimulatedInput,     &crouchBlockSimulatedInput, &jumpBackwardSimulatedInput,
                         &jumpBlockSimulatedInput,  &jumpForwardSimulatedInput, &jumpStraightSimulatedInput,
                         &standBlockSimulatedInput};
    if (!self) {
        // Without a fighter the plain sequences are dropped, so frames made for an earlier game
        // are not left behind in them.
        for (Sequence* sequence : plain) sequence->reset();
        return;
    }
    PrepareDefinitions(*self);
    PrepareFrames();
    if (!ai) {
        const std::string name = self->myInfo ? self->myInfo->characterName : std::string();
        platform::Log::Error("AI Instruction file for character '" + name + "' not found!");
        return;
    }
    const Ref<GlobalInfo>& config = Vorn::config();
    if (!config) return;
    const AIAdvancedOptions& options = Advanced();

    const BlockType blockType = config->blockOptions ? config->blockOptions->blockType : BlockType::None;
    // Stays empty when the block type names no button, which the choice of block frames below
    // tells apart from a button that is named.
    std::optional<ButtonPress> blockButton;
    if (blockType == BlockType::HoldBack) blockButton = ButtonPress::Back;
    // The distance from HoldButton1 picks the button at the same distance from Button1: a block
    // type two places after HoldButton1 gives the button two places after Button1. This relies on
    // both enums listing these twelve values consecutively and in the same order.
    const int hold = static_cast<int>(blockType) - static_cast<int>(BlockType::HoldButton1);
    if (hold >= 0 && hold < 12) blockButton = static_cast<ButtonPress>(static_cast<int>(ButtonPress::Button1) + hold);

    const float fps = static_cast<float>(config->fps);
    const int movementFrames = Frames(fps * options.movementDuration);
    // An interval of 0.25 seconds at 60 frames per second gives 15 frames.
    const int actionFrames = Frames(TimeBetweenActions() * fps);
    const float executionTiming = self->myInfo ? self->myInfo->executionTiming : 0.0f;
    // The larger of the two delays wins, and the added one keeps the result at 1 or more. With a
    // plinking delay of 1, an execution timing of 0.25 seconds and 64 frames per second, the
    // candidates are 2 and 17, so 17 frames are used.
    const int jumpDelayFrames = std::max(config->plinkingDelay + 1, Frames(executionTiming / (1.0f / fps)) + 1);

    const Frame& empty = noButtonsPressed;
    const Frame back = Of({ButtonPress::Back});
    const Frame up = Of({ButtonPress::Up});
    const Frame down = Of({ButtonPress::Down});
    const Frame forward = Of({ButtonPress::Forward});
    // The direction is given one frame before Up, and the neutral tail keeps the next movement
    // from starting at once. With a delay of 17 frames the sequence is 19 long. The straight jump
    // further down has no tail and lasts a single frame.
    jumpBackwardSimulatedInput = Join({Repeat(back, 1), Repeat(up, 1), Repeat(empty, jumpDelayFrames)});
    jumpForwardSimulatedInput = Join({Repeat(forward, 1), Repeat(up, 1), Repeat(empty, jumpDelayFrames)});
    jumpStraightSimulatedInput = Repeat(up, 1);
    crouchSimulatedInput = Repeat(down, movementFrames);
    idleSimulatedInput = Repeat(empty, movementFrames);
    moveForwardSimulatedInput = Repeat(forward, movementFrames);
    moveBackwardSimulatedInput = Repeat(back, movementFrames);
    // These defaults remain for automatic blocking, where crouching or standing neutral is enough.
    // A named block button is held alone or together with Down; any other block type without a
    // button falls back to holding Back.
    Frame crouchBlock = down;
    Frame standBlock = empty;
    if (blockButton) {
        crouchBlock = Of({ButtonPress::Down, *blockButton});
        standBlock = Of({*blockButton});
    } else if (blockType != BlockType::AutoBlock) {
        crouchBlock = Of({ButtonPress::Down, ButtonPress::Back});
        standBlock = back;
    }
    crouchBlockSimulatedInput = Repeat(crouchBlock, movementFrames);
    jumpBlockSimulatedInput = Repeat(standBlock, movementFrames);
    standBlockSimulatedInput = Repeat(standBlock, movementFrames);

    // Must follow the assignment of the crouch sequence, which is copied into crouching moves. A
    // negative interval is raised to zero because it is used as an unsigned count.
    MakeMoveSequences(*self, std::max(options.buttonSequenceInterval, 0), actionFrames);
    PrepareChoices(*self);
}

// Turns each attack move into frames: every button of its sequence followed by the interval, an
// optional crouch, the execution buttons, then a neutral tail. Two sequence buttons, an interval
// of 2 and 15 action frames give 6 + 1 + 15 = 22 frames. The table is cleared first, so a fighter
// without character info has no entries.
void RuleBasedAI::MakeMoveSequences(const ControlsScript& self, int interval, int actionFrames) {
    moveSequences_.clear();
    if (!self.myInfo) return;
    const Frame& empty = noButtonsPressed;
    for (const Ref<MoveSetData>& moveSet : self.myInfo->moves) {
        if (!moveSet) continue;
        for (const Ref<MoveInfo>& move : moveSet->attackMoves) {
            if (!move) continue;
            auto frames = std::make_shared<FrameSequence>();
            for (ButtonPress button : move->buttonSequence) {
                frames->push_back(Of({button}));
                frames->insert(frames->end(), static_cast<size_t>(interval), empty);
            }
            // Both branches give a temporary vector, which the const reference keeps alive to the
            // end of the loop body.
            const auto& states = move->selfConditions ? move->selfConditions->possibleMoveStates
                                                      : std::vector<Ref<PossibleMoveStates>>{};
            // A move counts as a crouching one if crouch is its sole possible state. With several
            // states, or none listed, it is executed without holding Down.
            if (states.size() == 1 && states[0] && states[0]->possibleState == PossibleStates::Crouch) {
                frames->insert(frames->end(), crouchSimulatedInput->begin(), crouchSimulatedInput->end());
                InputFrame execution = move->buttonExecution;
                // Down is added to the execution frame as well, since otherwise the crouch would
                // be released on the very frame that triggers the move.
                execution.push_back(ButtonPress::Down);
                frames->push_back(Of(std::move(execution)));
            } else {
                frames->push_back(Of(move->buttonExecution));
            }
            // The neutral tail holds back the next choice until the time between actions has
            // passed, because a new movement is chosen when the queue has run out.
            frames->insert(frames->end(), static_cast<size_t>(actionFrames), empty);
            // Written into the move as the data asks; with a shared move the other opponent may overwrite it,
            // which is why the weighing reads this opponent's own table.
            move->simulatedInputs.clear();
            // The move receives copies of the button sets, while the table keeps the shared
            // frames. This has to be done before the sequence is moved into the table on the next
            // line.
            for (const Frame& frame : *frames) move->simulatedInputs.push_back(*frame);
            moveSequences_.emplace_back(move, std::move(frames));
        }
    }
}

// Adds one candidate for each plain reaction that the fuzzy results contain and that is valid now.
// The weight shrinks as aggressiveness grows: an output of 0.8 at aggressiveness 0.25 weighs 0.6.
// The caller must have checked that there are fuzzy results.
void RuleBasedAI::AddReactionCandidates(const ControlsScript* self, const ControlsScript* opponent,
                                        float aggressiveness, int jumpDelayFrames) {
    static constexpr PlainReaction kReactions[] = {
        {AIReactionType::Crouch, R::Crouch, &RuleBasedAI::crouchSimulatedInput, false},
        {AIReactionType::Idle, R::Idle, &RuleBasedAI::idleSimulatedInput, false},
        {AIReactionType::JumpBack, R::JumpBackward, &RuleBasedAI::jumpBackwardSimulatedInput, true},
        {AIReactionType::JumpForward, R::JumpForward, &RuleBasedAI::jumpForwardSimulatedInput, true},
        {AIReactionType::JumpStraight, R::JumpStraight, &RuleBasedAI::jumpStraightSimulatedInput, true},
        {AIReactionType::MoveBack, R::MoveBackward, &RuleBasedAI::moveBackwardSimulatedInput, false},
        {AIReactionType::MoveForward, R::MoveForward, &RuleBasedAI::moveForwardSimulatedInput, false},
        {AIReactionType::CrouchBlock, R::CrouchBlock, &RuleBasedAI::crouchBlockSimulatedInput, false},
        {AIReactionType::JumpBlock, R::JumpBlock, &RuleBasedAI::jumpBlockSimulatedInput, false},
        {AIReactionType::StandBlock, R::StandBlock, &RuleBasedAI::standBlockSimulatedInput, false},
    };
    // The count is also used to reserve room for candidates, so a row added here without changing
    // the constant stops the build.
    static_assert(std::size(kReactions) == kPlainReactionCount);
    // A held direction is released before a jump, so that the jump goes where it was meant to.
    bool directionHeld = false;
    // At the time of a choice the last queued frame is the one played in the previous step, so
    // this asks whether that step still held a horizontal direction.
    if (!inputBuffer.empty() && horizontalAxis()) {
        if (const Ref<const InputEvent>* value = inputBuffer.back().Find(horizontalAxis()); value && *value)
            directionHeld = !Mathf::Approximately((*value)->axisRaw(), 0.0f);
    }
    for (const PlainReaction& reaction : kReactions) {
        const float* value = fuzzyResults->Find(reaction.output);
        if (!value || !ValidateReaction(reaction.type, self, opponent)) continue;
        Sequence frames = this->*reaction.sequence;
        if (reaction.jump && directionHeld) frames = DelayedJump(frames, jumpDelayFrames);
        movements.push_back(Candidate(reaction.output, std::move(frames), (1 - aggressiveness) * *value));
    }
}

// Uses the same rule as the delay computed at game begin, but measured in fixed steps. Preparation
// and choice both call this, so that the delayed jumps made ahead match the ones asked for later.
// A zero frame time gives infinity or NaN, which count as no frames, so the result is still at
// least 1.
int RuleBasedAI::JumpDelayFrames(const ControlsScript& self, float frameTime) const {
    const Ref<GlobalInfo>& config = Vorn::config();
    const float executionTiming = self.myInfo ? self.myInfo->executionTiming : 0.0f;
    const int plinkingDelay = config ? config->plinkingDelay : 0;
    return std::max(plinkingDelay + 1, Frames(executionTiming / frameTime) + 1);
}

// Does ahead of time the work and allocation that choices would otherwise do during play, and
// finds the longest sequence that may be queued. It reads the plain and move sequences, so it must
// run after both have been made.
void RuleBasedAI::PrepareChoices(const ControlsScript& self) {
    const float frameTime = platform::Time::fixedDeltaTime();
    size_t longest = 0;
    auto measure = [&](const Sequence& frames) {
        if (frames) longest = std::max(longest, frames->size());
    };
    // Each definition's sets of wanted outputs, looked up in its runner, and its idle run.
    auto prepare = [&](const Ref<AIInfo>& info, FuzzyInferenceEngine* engine) {
        if (!info || !engine) return;
        try {
            PrepareWantedOutputs(*engine, ReactionsOf(info.get()));
        } catch (const std::exception&) {
            // A set the runner refuses is reported by the decision that asks for it.
        }
        // The extra frame matches the idle run made when no candidate has weight. A time of 0.5
        // seconds with steps of 1/64 second gives 32 + 1 = 33 frames.
        measure(NeutralRun(Frames(TimeBetweenDecisionsOf(info.get()) / frameTime) + 1));
    };
    prepare(ai, fuzzyEngine.get());
    // Shelved definitions are prepared too, as a behaviour change can take one up in the middle of
    // a game.
    for (const Shelved& entry : shelved_) prepare(entry.info, entry.engine.get());

    // The jumps are new, so the delayed ones are made again, at the delay a choice gives them.
    delayedJumps_.clear();
    delayedJumps_.reserve(kKeptJumps);
    // The delay must come from the same function as in a choice, since the kept jumps are found by
    // sequence and delay together.
    const int jumpDelay = JumpDelayFrames(self, frameTime);
    for (const Sequence* jump : {&jumpBackwardSimulatedInput, &jumpForwardSimulatedInput, &jumpStraightSimulatedInput})
        if (*jump) measure(DelayedJump(*jump, jumpDelay));

    const Sequence* plain[] = {&idleSimulatedInput,      &moveForwardSimulatedInput, &moveBackwardSimulatedInput,
                               &crouchSimulatedInput,    &crouchBlockSimulatedInput, &jumpBlockSimulatedInput,
                               &standBlockSimulatedInput};
    for (const Sequence* sequence : plain) measure(*sequence);
    // Every plain reaction and behaviour change, every attack move and one of them again at random.
    size_t candidates = kPlainReactionCount + std::size(kBehaviours) + 1;
    const float fps = Vorn::config() ? static_cast<float>(Vorn::config()->fps) : 0.0f;
    chargedFrames_.clear();
    for (const auto& [move, frames] : moveSequences_) {
        ++candidates;
        if (!frames) continue;
        longest = std::max(longest, frames->size());
        // A charge move with no button sequence has no button to hold, so there is nothing to
        // prepare for it.
        if (!move->chargeMove || move->buttonSequence.empty()) continue;
        // A charge move's frames start with the part of its charge not yet held, at most the whole charge.
        const int charge = Frames(move->chargeTiming * fps);
        longest = std::max(longest, frames->size() + static_cast<size_t>(charge));
        // A longer charge has already been counted in the longest length, but its variants are not
        // built, which bounds the memory spent on each move.
        if (charge > kPreparedCharge) continue;
        ChargedFrames& entry = chargedFrames_.emplace_back();
        entry.frames = frames;
        entry.button = move->buttonSequence.front();
        const Frame held = Of({entry.button});
        // The variant with a given number of held frames is stored at that number minus one. A
        // charge of 3 on a move of 22 frames gives sequences of 23, 24 and 25 frames at indexes 0,
        // 1 and 2.
        for (int count = 1; count <= charge; ++count) {
            auto charged = std::make_shared<FrameSequence>(static_cast<size_t>(count), held);
            charged->insert(charged->end(), frames->begin(), frames->end());
            entry.byCount.push_back(std::move(charged));
        }
    }
    movements.reserve(candidates);
    // The candidates of a choice and the behaviour change kept from the one before.
    const size_t pool = candidates + 1;
    // Candidates still in the list count towards the pool, because they return to the spares at
    // the next choice.
    spareMovements_.reserve(pool);
    while (spareMovements_.size() + movements.size() < pool) spareMovements_.push_back(NewMovement({}, {}, nullptr, 0));
    // The idle candidate gets its frames when it is needed, since their number depends on the
    // definition in use at that moment.
    if (!idleMovement_) idleMovement_ = NewMovement({}, R::Idle, nullptr, 1.0f);
    // The frame played now, the previous step's and the whole longest sequence.
    PrepareFrames(std::max(kPreparedFrames, longest + 2));
}

// Recycles the last candidates, gathers new ones with their weights, sorts them, may reduce them
// to the best, and then draws one in proportion to weight. Null means that something required is
// absent or that no candidate arose. A returned movement may have no frames, as after a behaviour
// change, and the caller must handle that.
std::shared_ptr<RuleBasedAI::MovementInfo> RuleBasedAI::ChooseMovement(ControlsScript* self,
                                                                       const ControlsScript* opponent,
                                                                       float frameTime) {
    if (!self || !opponent || !fuzzyResults || !ai) return nullptr;
    const float ruleCompliance = RuleCompliance();
    // One draw serves the whole choice, so that adding the attack moves and thinning out the
    // candidates agree on whether this decision follows the rules. With a compliance of 0.8, a
    // roll of 0.5 follows them and 0.9 does not.
    const float roll = Random::Engine().value();
    // A use count of one means that the list is the sole owner, so the object can be refilled. One
    // still held elsewhere is left to its holder, as refilling it would change it under that
    // holder. The moved entries are null until the list is cleared.
    for (std::shared_ptr<MovementInfo>& movement : movements)
        if (movement.use_count() == 1) spareMovements_.push_back(std::move(movement));
    movements.clear();
    // An empty pointer has a use count of zero, so no null gets among the spares when there was no
    // behaviour change.
    if (changedBehaviour_.use_count() == 1) spareMovements_.push_back(std::move(changedBehaviour_));
    changedBehaviour_.reset();

    float aggressiveness = Aggressiveness();
    // During a move against a stunned opponent, combo efficiency takes the place of
    // aggressiveness. An efficiency of 0.8 gives 0.4, which leaves plain reactions 0.6 of their
    // fuzzy output.
    if (self->currentMove && opponent->currentSubState == SubStates::Stunned)
        aggressiveness = ComboEfficiency() * 0.5f;

    const int decisionFrames = Frames(TimeBetweenDecisions() / frameTime);
    AddReactionCandidates(self, opponent, aggressiveness, JumpDelayFrames(*self, frameTime));
    for (std::string_view behaviour : kBehaviours)
        if (const float* value = fuzzyResults->Find(behaviour))
            movements.push_back(Candidate(behaviour, nullptr, *value));
    if (fuzzyResults->contains(R::PlayMove_RandomAttack) && ValidateReaction(AIReactionType::PlayMove, self, opponent))
        AddValidMoves(self, opponent, fuzzyEngine ? fuzzyEngine->GetDefaultValue() : 0.0f, roll < ruleCompliance,
                      frameTime);
    if (movements.empty()) return nullptr;

    // The thinning below takes the front element as the best, so the sort must come first.
    std::sort(movements.begin(), movements.end(), [](const auto& a, const auto& b) {
        return CompareMovementWeightDescending(*a, *b) < 0;
    });
    // Written before the thinning, so the text lists the lighter candidates as well.
    WriteDebugText(*self);

    if (roll < ruleCompliance) {
        const float best = movements.front()->weight;
        // Going from back to front keeps the indexes still to be visited valid after an erase.
        // Index 0 holds the best weight and is left alone. Candidates nearly equal to the best
        // stay and share the draw: 0.9, 0.9 and 0.5 leave the first two.
        for (size_t i = movements.size() - 1; i >= 1; --i) {
            const float weight = movements[i]->weight;
            if (weight < best && !Mathf::Approximately(weight, best)) {
                spareMovements_.push_back(std::move(movements[i]));
                movements.erase(movements.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    float sum = 0;
    for (const auto& movement : movements) sum += movement->weight;
    // Written this way so that a NaN sum also leads to idling, as well as a sum of zero or less.
    if (!(sum > 0)) {
        // Nobody else holds the idle candidate once its frames are queued: it is filled again in place.
        Sequence frames = NeutralRun(decisionFrames + 1);
        if (!idleMovement_ || idleMovement_.use_count() > 1)
            idleMovement_ = std::make_shared<MovementInfo>(std::string(R::Idle), std::move(frames), 1.0f);
        else
            idleMovement_->Reset({}, R::Idle, std::move(frames), 1.0f);
        return idleMovement_;
    }

    const float r = Random::Engine().Range(0.0f, sum);
    // The last candidate is the fallback when rounding leaves the running total at or below the
    // draw. For weights 0.6, 0.3 and 0.1, a draw of 0.7 passes 0.6 and stops at 0.9, choosing
    // index 1.
    size_t chosen = movements.size() - 1;
    float total = 0;
    for (size_t i = 0; i + 1 < movements.size(); ++i) {
        if (movements[i]->weight > 0) total += movements[i]->weight;
        if (r < total) {
            chosen = i;
            break;
        }
    }
    std::shared_ptr<MovementInfo> movement = movements[chosen];
    // A candidate with frames is ready to be played. The behaviour changes are offered without a
    // sequence and are recognised by name below.
    if (!movement->simulatedInput->empty()) return movement;
    if (std::find(std::begin(kBehaviours), std::end(kBehaviours), movement->name) != std::end(kBehaviours)) {
        // The local pointer shares ownership, so the name and the returned movement stay valid
        // when the candidate leaves the list.
        ChangeBehaviour(*self, movement->name);
        // Out of the candidates, but kept to be a spare at the next choice.
        changedBehaviour_ = std::move(movements[chosen]);
        movements.erase(movements.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    return movement;
}

// Looks for an instruction set for the chosen output and takes up its definition. If none is
// found, the definition in use stays.
void RuleBasedAI::ChangeBehaviour(const ControlsScript& self, std::string_view output) {
    if (!self.myInfo) return;
    const auto& sets = self.myInfo->aiInstructionsSet;
    Ref<AIInstructionsSet> set;
    if (output == R::ChangeBehaviour_Any) {
        // Drawn from a working copy, without putting back, until a set is found.
        std::vector<Ref<AIInstructionsSet>> pool = sets;
        // Each draw removes its entry, so null entries are passed over and the loop ends even if
        // all are null. From a null and one real set, drawing the null first leaves the real one
        // for the second draw.
        while (!pool.empty() && !set) {
            const int i = Random::Engine().Range(0, static_cast<int>(pool.size()));
            set = pool[static_cast<size_t>(i)];
            pool.erase(pool.begin() + i);
        }
    } else {
        static constexpr std::pair<std::string_view, AIBehaviour> kBehaviours[] = {
            {R::ChangeBehaviour_Aggressive, AIBehaviour::Aggressive},
            {R::ChangeBehaviour_Balanced, AIBehaviour::Balanced},
            {R::ChangeBehaviour_Defensive, AIBehaviour::Defensive},
            {R::ChangeBehaviour_VeryAggressive, AIBehaviour::VeryAggressive},
            {R::ChangeBehaviour_VeryDefensive, AIBehaviour::VeryDefensive},
        };
        AIBehaviour wanted = AIBehaviour::Any;
        for (const auto& [name, behaviour] : kBehaviours)
            if (name == output) wanted = behaviour;
        // The first set with the wanted behaviour wins; later ones with the same behaviour are not
        // reached.
        for (const Ref<AIInstructionsSet>& candidate : sets) {
            if (candidate && candidate->behavior == wanted) {
                set = candidate;
                break;
            }
        }
    }
    if (set) TakeUpDefinition(set->aiInfo);
}

void RuleBasedAI::WriteDebugText(ControlsScript& self) const {
    // Cleared before the conditions are tested, so old text disappears once debugging is switched
    // off.
    self.aiDebugger.clear();
    const Ref<GlobalInfo>& config = Vorn::config();
    if (!self.debugger || !config || !config->debugOptions || !config->debugOptions->debugMode || !ai ||
        !ai->debugMode || !ai->debug_ReactionWeight)
        return;
    std::ostringstream text;
    text << "-----AI Reaction Weights-----\n"
         << "Instruction Set: " << ai->instructionsName << '\n';
    for (const auto& movement : movements) text << movement->name << " = " << movement->weight << '\n';
    self.aiDebugger = text.str();
}

// Takes a spare from the back of the list if there is one, and otherwise makes a new candidate.
// Reset is given all the values a new one would get, so nothing of the earlier choice is meant to
// carry over.
std::shared_ptr<RuleBasedAI::MovementInfo> RuleBasedAI::Candidate(std::string_view name, Sequence simulatedInput,
                                                                   float weight, std::string_view prefix) {
    if (spareMovements_.empty()) return NewMovement(prefix, name, std::move(simulatedInput), weight);
    std::shared_ptr<MovementInfo> movement = std::move(spareMovements_.back());
    spareMovements_.pop_back();
    movement->Reset(prefix, name, std::move(simulatedInput), weight);
    return movement;
}

// Writes a value for every input reference, the default one if nothing in the frame concerns it,
// so that a reused dictionary holds no leftovers. Forward and Back are relative to the opponent:
// with a facing of -1, Forward becomes the negative axis value.
void RuleBasedAI::Convert(const InputFrame& frame, float facing, InputDictionary& values) const {
    values.Clear();
    for (const Ref<InputReferences>& reference : inputReferences()) {
        Ref<const InputEvent> value = InputEvent::Default();
        switch (reference->inputType) {
            case InputReferenceType::HorizontalAxis:
                // If a frame holds both directions, the later button in it decides, as each match
                // overwrites the value.
                for (ButtonPress button : frame) {
                    if (button == ButtonPress::Forward) value = AxisValue(facing);
                    if (button == ButtonPress::Back) value = AxisValue(-facing);
                }
                break;
            case InputReferenceType::VerticalAxis:
                for (ButtonPress button : frame) {
                    if (button == ButtonPress::Down) value = AxisValue(-1);
                    if (button == ButtonPress::Up) value = AxisValue(1);
                }
                break;
            default:
                if (Contains(frame, reference->engineRelatedButton)) value = Pressed();
                break;
        }
        values.Set(reference, std::move(value));
    }
}

// Appends one converted frame, reusing the dictionary of a frame already played when there is one.
// The facing is stored beside the queue and is that of the frame queued last.
void RuleBasedAI::Queue(const InputFrame& frame, float facing) {
    if (spareFrames_.empty()) {
        inputBuffer.emplace_back();
    } else {
        inputBuffer.push_back(std::move(spareFrames_.back()));
        spareFrames_.pop_back();
    }
    Convert(frame, facing, inputBuffer.back());
    queuedFacing_ = facing;
}

// Advances the queue by one frame per step and chooses a new movement when it runs out. Index 0
// holds the previous step's frame, index 1 the one being played, and the rest are still to come. A
// movement of three frames therefore lasts three steps, and the fourth step makes the next choice.
void RuleBasedAI::DoFixedUpdate() {
    // Remembers the first definition seen, before any behaviour change made by this method can
    // replace it.
    if (!initialAI && ai) initialAI = ai;
    const Ref<GlobalInfo>& config = Vorn::config();
    if (!fuzzyEngine || !config || !config->aiOptions || config->aiOptions->engine != AIEngine::FuzzyAI) {
        RandomAI::DoFixedUpdate();
        return;
    }
    if (!isInitialized()) return;
    ControlsScript* self = Present(Vorn::GetControlsScript(player()));
    const ControlsScript* opponent = self ? Present(self->opControlsScript) : nullptr;
    if (!opponent) return;

    if (inputBuffer.empty()) {
        // A neutral frame stands in for the previous step, so that the first movement starts at
        // index 1 like all later ones.
        Queue(*noButtonsPressed, 1);
    } else if (inputBuffer.size() >= 2) {
        spareFrames_.push_back(std::move(inputBuffer.front()));
        inputBuffer.erase(inputBuffer.begin());
    }
    // Frames are still waiting, so the movement already chosen goes on and no new choice is made.
    if (inputBuffer.size() > 1) return;

    std::shared_ptr<MovementInfo> movement;
    // A failed choice leaves the movement null, which is handled below as a neutral step, so the
    // fighter keeps getting input.
    try {
        movement = ChooseMovement(self, opponent, platform::Time::fixedDeltaTime());
    } catch (const std::exception& e) {
        ReportOnce(std::string("AI movement choice failed: ") + e.what());
    }
    if (!movement || movement->simulatedInput->empty()) {
        // One neutral frame fills index 1 for this step, and the next step chooses again. A
        // behaviour change also ends here, so it costs a single step.
        Queue(*noButtonsPressed, 1);
        return;
    }
    // The side is taken once for the whole movement, so its frames keep their direction even if
    // the fighters swap sides while it plays. Equal positions count as the opponent being on the
    // positive side.
    const float facing = opponent->transform().position().x - self->transform().position().x >= 0 ? 1.0f : -1.0f;
    for (const Frame& frame : *movement->simulatedInput) Queue(*frame, facing);
    // Room for every queued frame once it is played, so that playing the queue allocates nothing.
    spareFrames_.reserve(spareFrames_.size() + inputBuffer.size());
}

Ref<const InputEvent> RuleBasedAI::ReadInput(const Ref<InputReferences>& reference) {
    const Ref<GlobalInfo>& config = Vorn::config();
    if (!config || !config->aiOptions || config->aiOptions->engine != AIEngine::FuzzyAI)
        return RandomAI::ReadInput(reference);
    // With fewer than two entries there is no frame at index 1 to read, so the input reads as
    // released.
    if (!isInitialized() || inputBuffer.size() < 2) return InputEvent::Default();
    const Ref<const InputEvent>* value = inputBuffer[1].Find(reference);
    // A reference missing from the frame, or one with a null value, reads as the default event, so
    // callers get an event in either case.
    return value && *value ? *value : InputEvent::Default();
}

}  // namespace vorn
