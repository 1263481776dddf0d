/*
 * Turns one designer rule into lines of IF ... THEN text. RuleToStrings first collects the
 * conclusions from ReactionToStrings, then puts the condition part from ConditionToString in front
 * of each. Below those, ConditionText writes a single condition and PlayMoveOutputs lists the
 * outputs of a move reaction, using tables indexed by enumeration number. An empty string means
 * "says nothing" throughout, and each level drops empty parts before adding a joining word, so no
 * stray AND, OR or parenthesis is left behind. Nothing is stored between calls.
 */
#include "controllers/ai/AIRuleText.h"

#include <stdexcept>

#include "controllers/ai/AINames.h"

namespace vorn {
namespace {

using K = AIRuleKeywords;
using C = AIConditionNames;
using R = AIReactionNames;

// Parts are appended from left to right without separators; the spacing comes from the keywords,
// which carry their own blanks.
template <class... Parts>
std::string Cat(const Parts&... parts) {
    std::string text;
    (text.append(parts), ...);
    return text;
}

// Returns a reference into the object held by the Ref, so it is valid only while the rule keeps
// that object alive. Throwing here spares the callers a null test before they read fields.
const MoveClassification& Classification(const Ref<MoveClassification>& classification) {
    if (!classification) throw std::invalid_argument("an AI rule names no move classification");
    return *classification;
}

// The output of each value of an enumeration, by value number; empty where a value has none.
template <size_t N>
std::string_view OutputOf(const std::string_view (&outputs)[N], int value) {
    // The sign is tested first because a negative value cast to size_t would become huge. A number
    // outside the table gives an empty view, which callers treat as no output.
    return value >= 0 && static_cast<size_t>(value) < N ? outputs[value] : std::string_view{};
}

// Position is the numeric value of the attack type, so reordering the enumeration silently changes
// which output a rule sets. Slot 0 is the real output Neutral, which is why PlayMoveOutputs must
// check anyAttackType before looking here.
constexpr std::string_view kAttackTypeOutputs[] = {
    R::PlayMove_AttackType_Neutral,      R::PlayMove_AttackType_NormalAttack, R::PlayMove_AttackType_ForwardLauncher,
    R::PlayMove_AttackType_BackLauncher, R::PlayMove_AttackType_Dive,         R::PlayMove_AttackType_AntiAir,
    R::PlayMove_AttackType_Projectile,
};
// Slot 0 is a real output here too, guarded by anyHitConfirmType.
constexpr std::string_view kHitConfirmOutputs[] = {R::PlayMove_HitConfirmType_Hit, R::PlayMove_HitConfirmType_Throw};
// Any gives nothing; VerySlow gives its output like every other speed.
constexpr std::string_view kStartupOutputs[] = {
    {}, R::PlayMove_StartupSpeed_VerySlow, R::PlayMove_StartupSpeed_Slow, R::PlayMove_StartupSpeed_Normal,
    R::PlayMove_StartupSpeed_Fast, R::PlayMove_StartupSpeed_VeryFast,
};
// Indexed by the same enumeration as kStartupOutputs, so the two tables must keep the same order
// of speeds.
constexpr std::string_view kRecoveryOutputs[] = {
    {}, R::PlayMove_RecoverySpeed_VerySlow, R::PlayMove_RecoverySpeed_Slow, R::PlayMove_RecoverySpeed_Normal,
    R::PlayMove_RecoverySpeed_Fast, R::PlayMove_RecoverySpeed_VeryFast,
};
// Has no empty slot, so anyHitType has to be tested before the lookup. Slot 0 yields the string
// that ends in Mid.
constexpr std::string_view kHitTypeOutputs[] = {
    R::PlayMove_HitType_HighLow,      R::PlayMove_HitType_Low,       R::PlayMove_HitType_Overhead,
    R::PlayMove_HitType_Launcher,     R::PlayMove_HitType_HighKnockdown, R::PlayMove_HitType_MidKnockdown,
    R::PlayMove_HitType_KnockBack,    R::PlayMove_HitType_Sweep,
};
// Slot 0 is empty, so a reaction without a damage preference needs no flag: the lookup returns
// nothing and the output is skipped.
constexpr std::string_view kDamageOutputs[] = {
    {}, R::PlayMove_Damage_VeryWeak, R::PlayMove_Damage_Weak, R::PlayMove_Damage_Medium, R::PlayMove_Damage_Strong,
    R::PlayMove_Damage_VeryStrong,
};
// Slot 1 asks for a move with no gauge use, while slot 0 expresses no preference and yields
// nothing.
constexpr std::string_view kGaugeOutputs[] = {
    {}, R::PlayMove_GaugeUsage_None, R::PlayMove_GaugeUsage_Quarter, R::PlayMove_GaugeUsage_Half,
    R::PlayMove_GaugeUsage_ThreeQuarters, R::PlayMove_GaugeUsage_All,
};
// Slots 1 to 5 run from nearest to farthest.
constexpr std::string_view kDistanceOutputs[] = {
    {}, R::PlayMove_PreferableDistance_VeryClose, R::PlayMove_PreferableDistance_Close,
    R::PlayMove_PreferableDistance_Mid, R::PlayMove_PreferableDistance_Far, R::PlayMove_PreferableDistance_VeryFar,
};
// Every slot is filled, including slot 0 for Any, so a reaction that changes behaviour to Any
// still writes a line.
constexpr std::string_view kBehaviourOutputs[] = {
    R::ChangeBehaviour_Any,      R::ChangeBehaviour_VeryDefensive, R::ChangeBehaviour_Defensive,
    R::ChangeBehaviour_Balanced, R::ChangeBehaviour_Aggressive,    R::ChangeBehaviour_VeryAggressive,
};
// By AIReactionType; PlayMove and ChangeBehavior are worked out apart.
constexpr std::string_view kPlainOutputs[] = {
    R::Idle,        R::MoveForward, R::MoveBackward, R::Crouch,     R::JumpStraight, R::JumpForward,
    R::JumpBackward, R::CrouchBlock, R::StandBlock,  R::JumpBlock,
};

// The cast works for scoped enumerations as well, which do not convert to int by themselves.
template <class E>
int Number(E value) {
    return static_cast<int>(value);
}

// Writes the details that follow "Attacking IS TRUE". Each clause starts with AND, so the result
// can only be appended to an existing clause and may be empty. With the opponent as target and
// only a preferred distance of Close set, it gives " AND 019_Attacking_CharacterDistance_Opponent
// IS Close".
std::string AttackingClauses(const AICondition& c, bool self) {
    const MoveClassification& m = Classification(c.moveClassification);
    std::string text;
    auto clause = [&](std::string_view selfName, std::string_view opponentName, std::string_view label) {
        text += Cat(K::Rule_AND, self ? selfName : opponentName, K::Rule_IS, label);
    };
    // Frame data and damage are read from the condition, the rest from the classification.
    // Properties with an Any value are compared with it; attack type, hit confirm type and hit
    // type carry separate flags instead.
    if (c.moveFrameData != CurrentFrameData::Any)
        clause(C::Attacking_FrameData_Self, C::Attacking_FrameData_Opponent, EnumName(c.moveFrameData));
    if (!m.anyAttackType)
        clause(C::Attacking_AttackType_Self, C::Attacking_AttackType_Opponent, EnumName(m.attackType));
    if (!m.anyHitConfirmType)
        clause(C::Attacking_HitConfirmType_Self, C::Attacking_HitConfirmType_Opponent, EnumName(m.hitConfirmType));
    if (m.startupSpeed != FrameSpeed::Any)
        clause(C::Attacking_StartupSpeed_Self, C::Attacking_StartupSpeed_Opponent, EnumName(m.startupSpeed));
    if (m.recoverySpeed != FrameSpeed::Any)
        clause(C::Attacking_RecoverySpeed_Self, C::Attacking_RecoverySpeed_Opponent, EnumName(m.recoverySpeed));
    if (!m.anyHitType) clause(C::Attacking_HitType_Self, C::Attacking_HitType_Opponent, EnumName(m.hitType));
    if (c.moveDamage != AIDamage::Any)
        clause(C::Attacking_Damage_Self, C::Attacking_Damage_Opponent, EnumName(c.moveDamage));
    if (m.gaugeUsage != GaugeUsage::Any)
        clause(C::Attacking_GaugeUsage_Self, C::Attacking_GaugeUsage_Opponent, EnumName(m.gaugeUsage));
    if (m.preferableDistance != CharacterDistance::Any && m.preferableDistance != CharacterDistance::Other)
        clause(C::Attacking_PreferableDistance_Self, C::Attacking_PreferableDistance_Opponent,
               EnumName(m.preferableDistance));
    return text;
}

// Writes one condition without outer parentheses unless it is negated. An empty result means the
// condition sets no limit, and the caller then leaves it out.
std::string ConditionText(const AICondition& c) {
    // Any target other than Opponent is read as the fighter itself.
    const bool self = c.targetCharacter != AITarget::Opponent;
    const bool negated = c.boolean == AIBoolean::FALSE;
    auto name = [self](std::string_view selfName, std::string_view opponentName) {
        return self ? selfName : opponentName;
    };
    // "NOT around" wraps the whole text; "NOT after IS" negates the label.
    auto around = [negated](std::string text) {
        // Used where the text may hold several clauses joined by AND, so that the negation covers
        // all of them and not just the first.
        return negated ? Cat(K::Rule_NOT, K::Rule_Open_Parenthesis, text, K::Rule_Close_Parenthesis) : text;
    };
    auto afterIs = [negated](std::string_view variable, std::string_view label) {
        return negated ? Cat(variable, K::Rule_IS, K::Rule_NOT, label) : Cat(variable, K::Rule_IS, label);
    };
    switch (c.conditionType) {
        case AIConditionType::Idle:
            return around(Cat(name(C::VerticalMovement_Self, C::VerticalMovement_Opponent), K::Rule_IS, "Standing",
                              K::Rule_AND, name(C::HorizontalMovement_Self, C::HorizontalMovement_Opponent),
                              K::Rule_IS, "Still"));
        case AIConditionType::HorizontalMovement: {
            std::string text = Cat(name(C::HorizontalMovement_Self, C::HorizontalMovement_Opponent), K::Rule_IS,
                                   EnumName(c.horizontalMovement));
            // A speed has no meaning for a fighter standing still, so the speed setting is ignored
            // there even if it is filled in.
            if (c.horizontalMovement != AIHorizontalMovement::Still && c.movementSpeed != AIMovementSpeed::Any)
                text += Cat(K::Rule_AND, name(C::HorizontalMovementSpeed_Self, C::HorizontalMovementSpeed_Opponent),
                            K::Rule_IS, EnumName(c.movementSpeed));
            return around(text);
        }
        case AIConditionType::VerticalMovement: {
            std::string text = Cat(name(C::VerticalMovement_Self, C::VerticalMovement_Opponent), K::Rule_IS,
                                   EnumName(c.verticalMovement));
            if (c.verticalMovement == AIVerticalMovement::Jumping && c.jumping != JumpArc::Any &&
                c.jumping != JumpArc::Other)
                text += Cat(K::Rule_AND, name(C::JumpArc_Self, C::JumpArc_Opponent), K::Rule_IS, EnumName(c.jumping));
            return around(text);
        }
        case AIConditionType::HealthStatus:
            return afterIs(name(C::Health_Self, C::Health_Opponent), EnumName(c.healthStatus));
        case AIConditionType::GaugeStatus:
            return afterIs(name(C::Gauge_Self, C::Gauge_Opponent), EnumName(c.gaugeStatus));
        case AIConditionType::Distance:
            // Leaving here also discards the negation: a negated distance condition set to Any
            // disappears just as the plain one does.
            if (c.playerDistance == CharacterDistance::Any || c.playerDistance == CharacterDistance::Other) return {};
            return afterIs(name(C::Distance_Self, C::Distance_Opponent), EnumName(c.playerDistance));
        case AIConditionType::Attacking:
            return around(Cat(name(C::Attacking_Self, C::Attacking_Opponent), K::Rule_IS, "TRUE",
                              AttackingClauses(c, self)));
        case AIConditionType::Blocking:
            return afterIs(name(C::Blocking_Self, C::Blocking_Opponent), EnumName(c.blocking));
        case AIConditionType::Stunned:
            // The boolean itself is the label, so adding NOT for a FALSE condition would negate it
            // twice.
            return Cat(name(C::Stunned_Self, C::Stunned_Opponent), K::Rule_IS, EnumName(c.boolean));
        case AIConditionType::Down:
            return Cat(name(C::Down_Self, C::Down_Opponent), K::Rule_IS, EnumName(c.boolean));
    }
    return {};
}

// Lists the outputs a move reaction asks for, in a fixed order of properties. A reaction with only
// the damage in slot 3 set gives the single output 022_PlayMove_AIDamage_Medium. The list is never
// empty on return.
std::vector<std::string_view> PlayMoveOutputs(const AIReaction& reaction) {
    const MoveClassification& m = Classification(reaction.moveClassification);
    std::vector<std::string_view> outputs;
    auto add = [&outputs](std::string_view output) {
        if (!output.empty()) outputs.push_back(output);
    };
    // The three flagged properties are tested first because slot 0 of their tables is a real
    // output; for the others slot 0 is empty and add drops it.
    if (!m.anyAttackType) add(OutputOf(kAttackTypeOutputs, Number(m.attackType)));
    if (!m.anyHitConfirmType) add(OutputOf(kHitConfirmOutputs, Number(m.hitConfirmType)));
    add(OutputOf(kStartupOutputs, Number(m.startupSpeed)));
    add(OutputOf(kRecoveryOutputs, Number(m.recoverySpeed)));
    if (!m.anyHitType) add(OutputOf(kHitTypeOutputs, Number(m.hitType)));
    add(OutputOf(kDamageOutputs, Number(reaction.moveDamage)));
    add(OutputOf(kGaugeOutputs, Number(m.gaugeUsage)));
    add(OutputOf(kDistanceOutputs, Number(m.preferableDistance)));
    if (outputs.empty()) outputs.push_back(R::PlayMove_RandomAttack);
    return outputs;
}

}  // namespace

// Conditions within an event are joined by AND, events by OR. Two events with one condition each,
// A and B, give "IF  (A)  OR  (B)  THEN ", where the double blanks come from neighbouring
// keywords.
std::string ConditionToString(const AIRule& rule) {
    std::string text;
    for (const auto& event : rule.events) {
        if (!event || !event->enabled || event->conditions.empty()) continue;
        std::string eventText;
        for (const auto& condition : event->conditions) {
            if (!condition || !condition->enabled) continue;
            const std::string conditionText = ConditionText(*condition);
            if (conditionText.empty()) continue;
            // The first condition that has text opens the parenthesis, so skipped conditions
            // before it do no harm.
            eventText += eventText.empty() ? K::Rule_Open_Parenthesis : K::Rule_AND;
            eventText += conditionText;
        }
        // An event whose conditions all dropped out is left out together with its NOT; writing it
        // would produce empty parentheses.
        if (eventText.empty()) continue;
        text += text.empty() ? K::Rule_IF : K::Rule_OR;
        if (event->boolean == AIBoolean::FALSE) text += K::Rule_NOT;
        text += Cat(eventText, K::Rule_Close_Parenthesis);
    }
    if (!text.empty()) text += K::Rule_THEN;
    return text;
}

// A move reaction can give several texts, while the other kinds give at most one. Repeated outputs
// are kept, and all texts of one reaction share its desirability.
std::vector<std::string> ReactionToStrings(const AIRule& rule) {
    std::vector<std::string> texts;
    for (const auto& reaction : rule.reactions) {
        if (!reaction) continue;
        const std::string suffix = Cat(K::Rule_IS, EnumName(reaction->desirability));
        std::vector<std::string_view> outputs;
        if (reaction->reactionType == AIReactionType::PlayMove)
            outputs = PlayMoveOutputs(*reaction);
        else if (reaction->reactionType == AIReactionType::ChangeBehavior)
            outputs.push_back(OutputOf(kBehaviourOutputs, Number(reaction->behavior)));
        else
            outputs.push_back(OutputOf(kPlainOutputs, Number(reaction->reactionType)));
        // The filter matters for the behaviour and plain tables, where a value outside the table
        // comes back as an empty view.
        for (std::string_view output : outputs)
            if (!output.empty()) texts.push_back(Cat(output, suffix));
    }
    return texts;
}

// Two outputs under one condition become two complete rules with the same IF part.
std::vector<std::string> RuleToStrings(const AIRule& rule) {
    std::vector<std::string> texts = ReactionToStrings(rule);
    // Returning here skips the condition side entirely, including the exception it could throw.
    if (texts.empty()) return texts;
    const std::string condition = ConditionToString(rule);
    // Conclusions without a condition are discarded, since they would have no IF and THEN around
    // them.
    if (condition.empty()) return {};
    for (std::string& text : texts) text.insert(0, condition);
    return texts;
}

}  // namespace vorn
