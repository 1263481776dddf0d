/*
 * Writes the standard rules for the switches and frequencies of a generator record. GenerateRules
 * appends lines for movement, attack and blocking in turn to one list that its helpers share by
 * reference. Each helper builds an IF part and ends it with Conclusion, which turns an integer
 * level into a desirability label. Levels may run outside 0 to 6 during the arithmetic, because
 * DesirabilityOfLevel clamps them at the end.
 */
#include <string>

#include "controllers/ai/AINames.h"
#include "controllers/ai/AIRuleText.h"

namespace vorn {
namespace {

using K = AIRuleKeywords;
using C = AIConditionNames;
using R = AIReactionNames;
using Lines = std::vector<std::string>;

// Ordered from near to far, which fixes the order of the five lines in each set and must match the
// outputs array in GenerateRules.
constexpr CharacterDistance kBands[] = {CharacterDistance::VeryClose, CharacterDistance::Close,
                                        CharacterDistance::Mid, CharacterDistance::Far, CharacterDistance::VeryFar};

// The THEN keyword brings its own blanks, so callers must not end the IF part with an extra one.
std::string Conclusion(std::string_view reactionName, int level) {
    std::string text(K::Rule_THEN);
    text.append(reactionName).append(K::Rule_IS).append(EnumName(DesirabilityOfLevel(level)));
    return text;
}

// Writes one line even for frequency 0, which then gets the worst desirability; AddDistanceRules,
// in contrast, writes nothing for 0.
Lines& AddDistanceRule(Lines& lines, CharacterDistance preferredDistance, std::string_view reactionName,
                       int frequency) {
    std::string text(K::Rule_IF);
    text.append(C::Distance_Self).append(K::Rule_IS).append(EnumName(preferredDistance));
    lines.push_back(text + Conclusion(reactionName, frequency));
    return lines;
}

// Five lines, VeryClose to VeryFar, whose levels fall off from the preferred band by the weight of its distance
// in bands (1, 2, 3, then 5 for four bands away). Movement lines (isAttack false) are least desirable at the
// preferred band and grow with the distance in the direction d; attack lines peak at the preferred band.
Lines& AddDistanceRules(Lines& lines, CharacterDistance preferredDistance, std::string_view reactionName,
                        int direction, int frequency, bool isAttack) {
    if (frequency == 0) return lines;
    const int f = frequency;
    const int d = direction;
    // For attacks the sign flips the far side, so with direction +1 the level falls on both sides
    // of the preferred band. Frequency 5 at Mid gives 3, 4, 5, 4, 3 from VeryClose to VeryFar.
    const int s = isAttack ? -1 : 1;
    const bool band = preferredDistance != CharacterDistance::Any && preferredDistance != CharacterDistance::Other;
    const int p = static_cast<int>(preferredDistance);
    for (CharacterDistance b : kBands) {
        int level = 0;
        // Without a real preferred band the level stays 0, and all five lines carry the worst
        // desirability.
        if (band) {
            const int k = static_cast<int>(b);
            const int away = k > p ? k - p : p - k;
            const int w = away == 4 ? 5 : away;
            if (k == p)
                level = isAttack ? f : f - 3;
            else if (k > p)
                level = f + w * s * d;
            else
                level = f - w * d;
        }
        AddDistanceRule(lines, b, reactionName, level);
    }
    return lines;
}

// Restricts a block to hits it is meant for. The result starts with AND, so it must follow an
// existing clause; other reactions, or obeyHitType being off, give an empty string.
std::string HitTypeClause(std::string_view reactionName, bool obeyHitType) {
    if (!obeyHitType) return {};
    std::string_view first, second;
    if (reactionName == R::StandBlock) {
        first = "Low", second = "Sweep";
    } else if (reactionName == R::CrouchBlock) {
        first = "Overhead", second = "HighKnockdown";
    } else {
        return {};
    }
    std::string text;
    text.append(K::Rule_AND).append(K::Rule_Open_Parenthesis);
    text.append(C::Attacking_HitType_Opponent).append(K::Rule_IS).append(K::Rule_NOT).append(first);
    // Both exclusions must hold at once. With OR, a Low hit would still pass through the "NOT
    // Sweep" half.
    text.append(K::Rule_AND);
    text.append(C::Attacking_HitType_Opponent).append(K::Rule_IS).append(K::Rule_NOT).append(second);
    text.append(K::Rule_Close_Parenthesis);
    return text;
}

// Leaves the text open at "IF 001_AttackingOpponent IS TRUE", so callers add further AND clauses
// and the conclusion.
std::string OpponentAttacks() {
    std::string text(K::Rule_IF);
    text.append(C::Attacking_Opponent).append(K::Rule_IS).append("TRUE");
    return text;
}

Lines& AddBlockRule(Lines& lines, CurrentFrameData firstPhase, CurrentFrameData secondPhase,
                    std::string_view reactionName, int accuracy, bool obeyHitType) {
    std::string text = OpponentAttacks() + HitTypeClause(reactionName, obeyHitType);
    // The parentheses keep the OR between the two phases from taking in the attack and hit type
    // clauses before it.
    text.append(K::Rule_AND).append(K::Rule_Open_Parenthesis);
    text.append(C::Attacking_FrameData_Opponent).append(K::Rule_IS).append(EnumName(firstPhase));
    text.append(K::Rule_OR);
    text.append(C::Attacking_FrameData_Opponent).append(K::Rule_IS).append(EnumName(secondPhase));
    text.append(K::Rule_Close_Parenthesis);
    lines.push_back(text + Conclusion(reactionName, accuracy));
    return lines;
}

// The single-phase form needs no parentheses and takes no hit type into account.
Lines& AddBlockRule(Lines& lines, CurrentFrameData phase, std::string_view reactionName, int accuracy) {
    std::string text = OpponentAttacks();
    text.append(K::Rule_AND).append(C::Attacking_FrameData_Opponent).append(K::Rule_IS).append(EnumName(phase));
    lines.push_back(text + Conclusion(reactionName, accuracy));
    return lines;
}

// Gives a reaction the same level at every distance while the fighter lives.
void AddAliveRule(Lines& lines, std::string_view reactionName, int level) {
    std::string text(K::Rule_IF);
    text.append(C::Health_Self).append(K::Rule_IS).append(K::Rule_NOT).append("Dead");
    lines.push_back(text + Conclusion(reactionName, level));
}

}  // namespace

AIDesirability DesirabilityOfLevel(int level) {
    // The ends are handled before the cast, so only levels 1 to 5 depend on the numbering of
    // AIDesirability.
    if (level <= 0) return AIDesirability::TheWorstOption;
    if (level >= 6) return AIDesirability::TheBestOption;
    return static_cast<AIDesirability>(level);
}

Lines GenerateRules(const AIRulesGenerator& g) {
    Lines lines;
    const CharacterDistance p = g.preferableCombatDistance;
    if (g.autoMove) {
        // Resting is rewarded only in the preferred band, where both movement sets drop to three
        // levels below the frequency.
        if (g.restOnLocation) AddDistanceRule(lines, p, R::Idle, g.moveFrequency);
        AddDistanceRules(lines, p, R::MoveForward, +1, g.moveFrequency, false);
        AddDistanceRules(lines, p, R::MoveBackward, -1, g.moveFrequency, false);
        if (g.autoJump) {
            AddDistanceRule(lines, p, R::JumpStraight, g.jumpStraightFrequency);
            AddDistanceRules(lines, p, R::JumpForward, +1, g.jumpForwardFrequency, false);
            AddDistanceRules(lines, p, R::JumpBackward, -1, g.jumpBackFrequency, false);
        }
    } else if (g.autoJump) {
        // AddAliveRule has no zero test of its own, so an unused jump is filtered out here.
        if (g.jumpStraightFrequency >= 1) AddAliveRule(lines, R::JumpStraight, g.jumpStraightFrequency);
        if (g.jumpBackFrequency >= 1) AddAliveRule(lines, R::JumpBackward, g.jumpBackFrequency);
        if (g.jumpForwardFrequency >= 1) AddAliveRule(lines, R::JumpForward, g.jumpForwardFrequency);
    }
    if (g.autoAttack) {
        if (g.obeyPreferableDistances) {
            constexpr std::string_view outputs[] = {
                R::PlayMove_PreferableDistance_VeryClose, R::PlayMove_PreferableDistance_Close,
                R::PlayMove_PreferableDistance_Mid, R::PlayMove_PreferableDistance_Far,
                R::PlayMove_PreferableDistance_VeryFar};
            // Each band's output peaks in its own band, so preferableCombatDistance plays no part.
            // A nonzero frequency gives 25 lines; at frequency 4 the VeryClose output gets 4, 3,
            // 2, 1 and -1, the last clamped to the worst label.
            for (int k = 0; k < 5; ++k) AddDistanceRules(lines, kBands[k], outputs[k], +1, g.attackFrequency, true);
        } else if (g.autoMove) {
            AddDistanceRules(lines, p, R::PlayMove_RandomAttack, +1, g.attackFrequency, true);
        } else {
            AddAliveRule(lines, R::PlayMove_RandomAttack, g.attackFrequency);
        }
    }
    if (g.autoBlock) {
        AddBlockRule(lines, CurrentFrameData::StartupFrames, CurrentFrameData::ActiveFrames, R::StandBlock,
                     g.standBlockAccuracy, g.obeyHitType);
        AddBlockRule(lines, CurrentFrameData::StartupFrames, CurrentFrameData::ActiveFrames, R::CrouchBlock,
                     g.crouchBlockAccuracy, g.obeyHitType);
        // Level 0 makes both blocks the worst option while the opponent recovers, whatever the
        // accuracies are.
        AddBlockRule(lines, CurrentFrameData::RecoveryFrames, R::StandBlock, 0);
        AddBlockRule(lines, CurrentFrameData::RecoveryFrames, R::CrouchBlock, 0);
    }
    return lines;
}

}  // namespace vorn
