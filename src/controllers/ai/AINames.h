/*
 * Supplies the variable names as compile-time string views over literals, so they need no set-up
 * and stay valid for the whole run. Rule writers append a name, then " IS ", then a label, so a
 * changed character here changes the text of every rule that mentions the variable. Inputs come in
 * Self and Opponent pairs, and the writer picks one half of a pair from the target of the
 * condition. Outputs are single names, listed a second time in kAIOutputNames. That array reuses
 * the constants, so spelling cannot drift between the two, but its membership, order and size of
 * 59 are kept by hand.
 */
#pragma once
// The vocabulary of the rule-based opponent's inference system: the forty input variables (twenty per fighter)
// and the fifty-nine output variables. Rule text, the inference-system build and the opponent all name variables
// by these strings, spelled exactly as here: the prefixes number the names in the order of the fields, not of the
// build, and a few names depart from their field on purpose (001_AttackingOpponent, 003_JumpBack,
// 031_PlayMove_HitType_Mid, A105_ChangeBehavior_VeryDefensive ...).
#include <array>
#include <string_view>

namespace vorn {

// Names for the IF side of a rule. Even prefixes belong to Self and odd ones to Opponent, so each
// pair sits on neighbouring numbers from 000/001 to 038/039. A new input needs both halves,
// because the rule writer takes a Self name and an Opponent name together and chooses between them
// at run time.
struct AIConditionNames {
    // An attacking condition starts with this pair compared to the label TRUE, and the more
    // detailed Attacking_ inputs are joined to it with AND. The generated block rules open with
    // the Opponent half in the same way.
    static constexpr std::string_view Attacking_Self = "000_Attacking_Self";
    static constexpr std::string_view Attacking_Opponent = "001_AttackingOpponent";
    // The label comes from the attack type of the move classification, and the clause is written
    // only while anyAttackType is off. With the flag on, the rule does not mention this variable
    // at all.
    static constexpr std::string_view Attacking_AttackType_Self = "002_Attacking_AttackType_Self";
    static constexpr std::string_view Attacking_AttackType_Opponent = "003_Attacking_AttackType_Opponent";
    // The string says AIDamage where the field says Damage. The label is taken from moveDamage on
    // the condition itself, not from the move classification that supplies most of the other
    // Attacking_ labels.
    static constexpr std::string_view Attacking_Damage_Self = "004_Attacking_AIDamage_Self";
    static constexpr std::string_view Attacking_Damage_Opponent = "005_Attacking_AIDamage_Opponent";
    static constexpr std::string_view Attacking_GaugeUsage_Self = "006_Attacking_GaugeUsage_Self";
    static constexpr std::string_view Attacking_GaugeUsage_Opponent = "007_Attacking_GaugeUsage_Opponent";
    // Besides designer rules, the generator uses the Opponent half to keep a stand block away from
    // Low and Sweep hits, and a crouch block away from Overhead and HighKnockdown hits.
    static constexpr std::string_view Attacking_HitType_Self = "008_Attacking_HitType_Self";
    static constexpr std::string_view Attacking_HitType_Opponent = "009_Attacking_HitType_Opponent";
    // Startup and recovery take their labels from the same enumeration, FrameSpeed, so both pairs
    // have to accept the same set of label spellings.
    static constexpr std::string_view Attacking_StartupSpeed_Self = "010_Attacking_StartupSpeed_Self";
    static constexpr std::string_view Attacking_StartupSpeed_Opponent = "011_Attacking_StartupSpeed_Opponent";
    static constexpr std::string_view Attacking_RecoverySpeed_Self = "012_Attacking_RecoverySpeed_Self";
    static constexpr std::string_view Attacking_RecoverySpeed_Opponent = "013_Attacking_RecoverySpeed_Opponent";
    static constexpr std::string_view Attacking_HitConfirmType_Self = "014_Attacking_HitConfirmType_Self";
    static constexpr std::string_view Attacking_HitConfirmType_Opponent = "015_Attacking_HitConfirmType_Opponent";
    // The string carries CurrentFrameData, the name of the enumeration whose labels it is compared
    // with. Generated block rules test the Opponent half for StartupFrames or ActiveFrames, and
    // separately for RecoveryFrames.
    static constexpr std::string_view Attacking_FrameData_Self = "016_Attacking_CurrentFrameData_Self";
    static constexpr std::string_view Attacking_FrameData_Opponent = "017_Attacking_CurrentFrameData_Opponent";
    // Describes the distance a move is suited to, not where the fighters stand; Distance_Self and
    // Distance_Opponent cover that. Both kinds use CharacterDistance labels, so mixing up the two
    // names still gives well-formed text with a different meaning.
    static constexpr std::string_view Attacking_PreferableDistance_Self = "018_Attacking_CharacterDistance_Self";
    static constexpr std::string_view Attacking_PreferableDistance_Opponent =
        "019_Attacking_CharacterDistance_Opponent";
    // The label here is a value of the condition's own blocking field, so a negated condition puts
    // NOT in front of that label instead of swapping TRUE for FALSE.
    static constexpr std::string_view Blocking_Self = "020_Blocking_Self";
    static constexpr std::string_view Blocking_Opponent = "021_Blocking_Opponent";
    // The generator's distance rules test the Self half against the five bands from VeryClose to
    // VeryFar. The Opponent half is written when a designer's distance condition targets the
    // opponent.
    static constexpr std::string_view Distance_Self = "022_Distance_Self";
    static constexpr std::string_view Distance_Opponent = "023_Distance_Opponent";
    // Down, like Stunned below, is compared with the condition's boolean used directly as the
    // label. A negated condition therefore reads IS FALSE and contains no NOT.
    static constexpr std::string_view Down_Self = "024_Down_Self";
    static constexpr std::string_view Down_Opponent = "025_Down_Opponent";
    static constexpr std::string_view Gauge_Self = "026_GaugeStatus_Self";
    static constexpr std::string_view Gauge_Opponent = "027_GaugeStatus_Opponent";
    // The generator also uses the Self half for rules that should hold at any distance: it writes
    // that this variable IS NOT Dead, which gives the rule the IF part it needs.
    static constexpr std::string_view Health_Self = "028_HealthStatus_Self";
    static constexpr std::string_view Health_Opponent = "029_HealthStatus_Opponent";
    // An idle condition uses this pair together with VerticalMovement: Still here and Standing
    // there, joined by AND.
    static constexpr std::string_view HorizontalMovement_Self = "030_HorizontalMovement_Self";
    static constexpr std::string_view HorizontalMovement_Opponent = "031_HorizontalMovement_Opponent";
    // Written only as an addition to a HorizontalMovement clause, and only when the movement is
    // not Still and a particular speed is asked for.
    static constexpr std::string_view HorizontalMovementSpeed_Self = "032_HorizontalMovementAIMovementSpeed_Self";
    static constexpr std::string_view HorizontalMovementSpeed_Opponent =
        "033_HorizontalMovementAIMovementSpeed_Opponent";
    // Follows a VerticalMovement clause whose label is Jumping; for other vertical movements the
    // jump arc is left out of the text.
    static constexpr std::string_view JumpArc_Self = "034_VerticalMovementJumpArc_Self";
    static constexpr std::string_view JumpArc_Opponent = "035_VerticalMovementJumpArc_Opponent";
    static constexpr std::string_view Stunned_Self = "036_Stunned_Self";
    static constexpr std::string_view Stunned_Opponent = "037_Stunned_Opponent";
    static constexpr std::string_view VerticalMovement_Self = "038_VerticalMovement_Self";
    static constexpr std::string_view VerticalMovement_Opponent = "039_VerticalMovement_Opponent";
};

// Names for the THEN side. The prefixes run in groups that start on a round number, with unused
// numbers between groups, such as 017 to 019. A name added here also has to go into kAIOutputNames
// and raise its size: a forgotten entry compiles without complaint, and a size raised without an
// entry leaves an empty name at the end.
struct AIReactionNames {
    // The ten plain reactions, 000 to 009. Rule text picks them by reaction type number, in yet
    // another order than the prefixes, so a prefix must not be used as an index.
    static constexpr std::string_view Crouch = "000_Crouch";
    static constexpr std::string_view CrouchBlock = "001_CrouchBlock";
    static constexpr std::string_view Idle = "002_Idle";
    // Prefix 003 comes before JumpBlock's 004, while kAIOutputNames lists JumpBlock first. Sorting
    // either list to match the other would change the order in which the build adds its outputs.
    static constexpr std::string_view JumpBackward = "003_JumpBack";
    static constexpr std::string_view JumpBlock = "004_JumpBlock";
    static constexpr std::string_view JumpForward = "005_JumpForward";
    static constexpr std::string_view JumpStraight = "006_JumpStraight";
    static constexpr std::string_view MoveForward = "007_MoveForward";
    // The string is shortened to MoveBack, so it cannot be derived from the field name.
    static constexpr std::string_view MoveBackward = "008_MoveBack";
    static constexpr std::string_view StandBlock = "009_StandBlock";

    // From here to 084 each PlayMove_ output stands for one property of a move. A reaction that
    // sets several properties concludes on several of these outputs, with one rule text for each.
    static constexpr std::string_view PlayMove_AttackType_AntiAir = "010_PlayMove_AttackType_AntiAir";
    static constexpr std::string_view PlayMove_AttackType_BackLauncher = "011_PlayMove_AttackType_BackLauncher";
    static constexpr std::string_view PlayMove_AttackType_Dive = "012_PlayMove_AttackType_Dive";
    static constexpr std::string_view PlayMove_AttackType_ForwardLauncher = "013_PlayMove_AttackType_ForwardLauncher";
    static constexpr std::string_view PlayMove_AttackType_Neutral = "014_PlayMove_AttackType_Neutral";
    static constexpr std::string_view PlayMove_AttackType_NormalAttack = "015_PlayMove_AttackType_NormalAttack";
    static constexpr std::string_view PlayMove_AttackType_Projectile = "016_PlayMove_AttackType_Projectile";

    // Numbered by rising strength, whereas kAIOutputNames adds the damage outputs in alphabetical
    // order, Medium first.
    static constexpr std::string_view PlayMove_Damage_VeryWeak = "020_PlayMove_AIDamage_VeryWeak";
    static constexpr std::string_view PlayMove_Damage_Weak = "021_PlayMove_AIDamage_Weak";
    static constexpr std::string_view PlayMove_Damage_Medium = "022_PlayMove_AIDamage_Medium";
    static constexpr std::string_view PlayMove_Damage_Strong = "023_PlayMove_AIDamage_Strong";
    static constexpr std::string_view PlayMove_Damage_VeryStrong = "024_PlayMove_AIDamage_VeryStrong";

    static constexpr std::string_view PlayMove_HitType_HighKnockdown = "030_PlayMove_HitType_HighKnockdown";
    // Field and string disagree: a hit type of HighLow is written with the word Mid. Searching
    // rule text for HighLow therefore finds no output.
    static constexpr std::string_view PlayMove_HitType_HighLow = "031_PlayMove_HitType_Mid";
    static constexpr std::string_view PlayMove_HitType_KnockBack = "032_PlayMove_HitType_KnockBack";
    static constexpr std::string_view PlayMove_HitType_Launcher = "033_PlayMove_HitType_Launcher";
    static constexpr std::string_view PlayMove_HitType_Low = "034_PlayMove_HitType_Low";
    static constexpr std::string_view PlayMove_HitType_MidKnockdown = "035_PlayMove_HitType_MidKnockdown";
    static constexpr std::string_view PlayMove_HitType_Overhead = "036_PlayMove_HitType_Overhead";
    static constexpr std::string_view PlayMove_HitType_Sweep = "037_PlayMove_HitType_Sweep";

    // Startup runs from fastest to slowest here. The lookup table in the rule writer runs from
    // slowest to fastest, so the two lists must not be copied over each other line by line.
    static constexpr std::string_view PlayMove_StartupSpeed_VeryFast = "040_PlayMove_StartupSpeed_VeryFast";
    static constexpr std::string_view PlayMove_StartupSpeed_Fast = "041_PlayMove_StartupSpeed_Fast";
    static constexpr std::string_view PlayMove_StartupSpeed_Normal = "042_PlayMove_StartupSpeed_Normal";
    static constexpr std::string_view PlayMove_StartupSpeed_Slow = "043_PlayMove_StartupSpeed_Slow";
    static constexpr std::string_view PlayMove_StartupSpeed_VerySlow = "044_PlayMove_StartupSpeed_VerySlow";

    static constexpr std::string_view PlayMove_RecoverySpeed_VeryFast = "050_PlayMove_RecoverySpeed_VeryFast";
    static constexpr std::string_view PlayMove_RecoverySpeed_Fast = "051_PlayMove_RecoverySpeed_Fast";
    static constexpr std::string_view PlayMove_RecoverySpeed_Normal = "052_PlayMove_RecoverySpeed_Normal";
    static constexpr std::string_view PlayMove_RecoverySpeed_Slow = "053_PlayMove_RecoverySpeed_Slow";
    static constexpr std::string_view PlayMove_RecoverySpeed_VerySlow = "054_PlayMove_RecoverySpeed_VerySlow";

    // Only two outcomes exist in this group, and neither means "either one"; that case is
    // expressed by the anyHitConfirmType flag, which leaves both out.
    static constexpr std::string_view PlayMove_HitConfirmType_Hit = "060_PlayMove_HitConfirmType_Hit";
    static constexpr std::string_view PlayMove_HitConfirmType_Throw = "061_PlayMove_HitConfirmType_Throw";

    static constexpr std::string_view PlayMove_GaugeUsage_All = "070_PlayMove_GaugeUsage_All";
    static constexpr std::string_view PlayMove_GaugeUsage_Half = "071_PlayMove_GaugeUsage_Half";
    // None is a real output that asks for a move using no gauge. It differs from having no gauge
    // preference, which produces no gauge output.
    static constexpr std::string_view PlayMove_GaugeUsage_None = "072_PlayMove_GaugeUsage_None";
    static constexpr std::string_view PlayMove_GaugeUsage_Quarter = "073_PlayMove_GaugeUsage_Quarter";
    static constexpr std::string_view PlayMove_GaugeUsage_ThreeQuarters = "074_PlayMove_GaugeUsage_ThreeQuarters";

    // Under obeyPreferableDistances the generator gives each of these five its own set of rules,
    // peaking when the fighters stand in the band of the same name.
    static constexpr std::string_view PlayMove_PreferableDistance_VeryClose =
        "080_PlayMove_CharacterDistance_VeryClose";
    static constexpr std::string_view PlayMove_PreferableDistance_Close = "081_PlayMove_CharacterDistance_Close";
    static constexpr std::string_view PlayMove_PreferableDistance_Mid = "082_PlayMove_CharacterDistance_Mid";
    static constexpr std::string_view PlayMove_PreferableDistance_Far = "083_PlayMove_CharacterDistance_Far";
    static constexpr std::string_view PlayMove_PreferableDistance_VeryFar = "084_PlayMove_CharacterDistance_VeryFar";

    // Stands in when a PlayMove reaction sets no property at all, and is what the generator
    // concludes on when preferable distances are not obeyed.
    static constexpr std::string_view PlayMove_RandomAttack = "090_PlayMove_Random";

    static constexpr std::string_view ChangeBehaviour_Aggressive = "A00_ChangeBehavior_Aggressive";
    // Unlike Any in the speed, damage, gauge and distance settings, this one has an output of its
    // own and does appear in rule text.
    static constexpr std::string_view ChangeBehaviour_Any = "A01_ChangeBehavior_Any";
    static constexpr std::string_view ChangeBehaviour_Balanced = "A02_ChangeBehavior_Balanced";
    static constexpr std::string_view ChangeBehaviour_Defensive = "A03_ChangeBehavior_Defensive";
    static constexpr std::string_view ChangeBehaviour_VeryAggressive = "A04_ChangeBehavior_VeryAggressive";
    static constexpr std::string_view ChangeBehaviour_VeryDefensive = "A105_ChangeBehavior_VeryDefensive";
};

// The output names in the order the build adds them.
inline constexpr std::array<std::string_view, 59> kAIOutputNames = {
    AIReactionNames::Crouch,
    AIReactionNames::CrouchBlock,
    AIReactionNames::Idle,
    AIReactionNames::JumpBlock,
    AIReactionNames::JumpBackward,
    AIReactionNames::JumpForward,
    AIReactionNames::JumpStraight,
    AIReactionNames::MoveForward,
    AIReactionNames::MoveBackward,
    AIReactionNames::StandBlock,
    AIReactionNames::ChangeBehaviour_Aggressive,
    AIReactionNames::ChangeBehaviour_Any,
    AIReactionNames::ChangeBehaviour_Balanced,
    AIReactionNames::ChangeBehaviour_Defensive,
    AIReactionNames::ChangeBehaviour_VeryAggressive,
    AIReactionNames::ChangeBehaviour_VeryDefensive,
    AIReactionNames::PlayMove_RandomAttack,
    AIReactionNames::PlayMove_AttackType_AntiAir,
    AIReactionNames::PlayMove_AttackType_BackLauncher,
    AIReactionNames::PlayMove_AttackType_Dive,
    AIReactionNames::PlayMove_AttackType_ForwardLauncher,
    AIReactionNames::PlayMove_AttackType_Neutral,
    AIReactionNames::PlayMove_AttackType_NormalAttack,
    AIReactionNames::PlayMove_AttackType_Projectile,
    AIReactionNames::PlayMove_Damage_Medium,
    AIReactionNames::PlayMove_Damage_Strong,
    AIReactionNames::PlayMove_Damage_VeryStrong,
    AIReactionNames::PlayMove_Damage_VeryWeak,
    AIReactionNames::PlayMove_Damage_Weak,
    AIReactionNames::PlayMove_GaugeUsage_All,
    AIReactionNames::PlayMove_GaugeUsage_Half,
    AIReactionNames::PlayMove_GaugeUsage_None,
    AIReactionNames::PlayMove_GaugeUsage_Quarter,
    AIReactionNames::PlayMove_GaugeUsage_ThreeQuarters,
    AIReactionNames::PlayMove_HitConfirmType_Hit,
    AIReactionNames::PlayMove_HitConfirmType_Throw,
    AIReactionNames::PlayMove_StartupSpeed_VeryFast,
    AIReactionNames::PlayMove_StartupSpeed_Fast,
    AIReactionNames::PlayMove_StartupSpeed_Normal,
    AIReactionNames::PlayMove_StartupSpeed_Slow,
    AIReactionNames::PlayMove_StartupSpeed_VerySlow,
    AIReactionNames::PlayMove_RecoverySpeed_VeryFast,
    AIReactionNames::PlayMove_RecoverySpeed_Fast,
    AIReactionNames::PlayMove_RecoverySpeed_Normal,
    AIReactionNames::PlayMove_RecoverySpeed_Slow,
    AIReactionNames::PlayMove_RecoverySpeed_VerySlow,
    AIReactionNames::PlayMove_HitType_HighKnockdown,
    AIReactionNames::PlayMove_HitType_HighLow,
    AIReactionNames::PlayMove_HitType_KnockBack,
    AIReactionNames::PlayMove_HitType_Launcher,
    AIReactionNames::PlayMove_HitType_Low,
    AIReactionNames::PlayMove_HitType_MidKnockdown,
    AIReactionNames::PlayMove_HitType_Overhead,
    AIReactionNames::PlayMove_HitType_Sweep,
    AIReactionNames::PlayMove_PreferableDistance_Close,
    AIReactionNames::PlayMove_PreferableDistance_Far,
    AIReactionNames::PlayMove_PreferableDistance_Mid,
    AIReactionNames::PlayMove_PreferableDistance_VeryClose,
    AIReactionNames::PlayMove_PreferableDistance_VeryFar,
};

}  // namespace vorn
