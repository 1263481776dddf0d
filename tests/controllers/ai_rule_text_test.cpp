/*
 * Checks the IF ... THEN texts made from AI rules, first from hand-built records and then from the
 * switches of a rules generator. Small helpers build conditions, events, reactions and rules, and
 * the tests compare the resulting strings in full, spacing included. ConditionToString gives the
 * part up to THEN, ReactionToStrings the parts after it, and RuleToStrings joins the two into one
 * line per reaction text. GenerateRules skips the records and returns finished lines, which are
 * checked by exact text, by count or by the level of their last word. No state passes between
 * tests.
 */
#include <gtest/gtest.h>

#include "controllers/ai/AINames.h"
#include "controllers/ai/AIRuleText.h"

namespace vorn {
namespace {

using Texts = std::vector<std::string>;

// Sets only these three fields; the rest keep the defaults of a new AICondition, and some
// expectations rest on them. The "blocking FALSE" row, for one, expects "NOT High" because High is
// what blocking starts as.
Ref<AICondition> Condition(AITarget target, AIConditionType type, AIBoolean boolean = AIBoolean::TRUE) {
    auto c = New<AICondition>();
    c->targetCharacter = target;
    c->conditionType = type;
    c->boolean = boolean;
    return c;
}

// The event's boolean negates its conditions as a group, whereas each condition's own boolean
// negates that condition alone. The references are moved in, not cloned, so later edits to a
// condition still reach the event.
Ref<AIEvent> Event(std::vector<Ref<AICondition>> conditions, AIBoolean boolean = AIBoolean::TRUE) {
    auto e = New<AIEvent>();
    e->conditions = std::move(conditions);
    e->boolean = boolean;
    return e;
}

Ref<AIReaction> Reaction(AIReactionType type, AIDesirability desirability = AIDesirability::NotBad) {
    auto r = New<AIReaction>();
    r->reactionType = type;
    r->desirability = desirability;
    return r;
}

// The name never appears in the expected texts, so one fixed value serves every test.
AIRule Rule(std::vector<Ref<AIEvent>> events, std::vector<Ref<AIReaction>> reactions) {
    AIRule rule;
    rule.ruleName = "r";
    rule.events = std::move(events);
    rule.reactions = std::move(reactions);
    return rule;
}

TEST(AIRuleText, WorkedExampleGivesOneTextPerReaction) {
    auto distance = Condition(AITarget::Self, AIConditionType::Distance);
    distance->playerDistance = CharacterDistance::Close;
    auto health = Condition(AITarget::Opponent, AIConditionType::HealthStatus, AIBoolean::FALSE);
    health->healthStatus = AIHealthStatus::Healthy;
    const AIRule rule = Rule({Event({distance, health}),
                              Event({Condition(AITarget::Self, AIConditionType::Stunned)}, AIBoolean::FALSE)},
                             {Reaction(AIReactionType::MoveForward, AIDesirability::Desirable),
                              Reaction(AIReactionType::Crouch, AIDesirability::NotBad)});
    // Conditions in an event are joined by AND, events by OR. A FALSE condition puts NOT behind
    // its IS, as for Healthy; a FALSE event puts NOT before its bracket, as for Stunned. The
    // doubled spaces belong to the expected text, so tidying them here would break the comparison.
    const std::string condition =
        "IF  (022_Distance_Self IS Close AND 029_HealthStatus_Opponent IS  NOT Healthy)  OR  NOT  (036_Stunned_Self "
        "IS TRUE)  THEN ";
    EXPECT_EQ(ConditionToString(rule), condition);
    // Both reactions repeat the whole condition text, which ends in "THEN " so that the reaction
    // text can follow directly.
    EXPECT_EQ(RuleToStrings(rule), (Texts{condition + "007_MoveForward IS Desirable", condition + "000_Crouch IS NotBad"}));
}

TEST(AIRuleText, EachConditionTypeWritesItsVariablesAndNegation) {
    struct Case {
        const char* what;
        Ref<AICondition> condition;
        const char* expected;  // the event's text between "IF  (" and ")  THEN "
    };
    // The parameter is a copy of the reference, not of the condition, so the edit changes the
    // record that is returned. This lets a row set extra fields inside the table.
    auto with = [](Ref<AICondition> c, auto edit) {
        edit(*c);
        return c;
    };
    using T = AIConditionType;
    const auto self = AITarget::Self;
    const auto opp = AITarget::Opponent;
    const auto no = AIBoolean::FALSE;
    // Where NOT goes depends on how much a condition writes. Idle stands for two variables,
    // Standing AND Still, so FALSE wraps both in a bracket with NOT in front. Blocking writes one,
    // so NOT follows its IS. Down takes the boolean as its value and reads "IS FALSE" with no NOT
    // at all.
    const Case cases[] = {
        {"Idle FALSE", Condition(self, T::Idle, no),
         " NOT  (038_VerticalMovement_Self IS Standing AND 030_HorizontalMovement_Self IS Still) "},
        {"moving with a speed", with(Condition(opp, T::HorizontalMovement), [](AICondition& c) {
             c.horizontalMovement = AIHorizontalMovement::MovingBack;
             // Speed is written only for a character that moves: here it adds a second variable,
             // while the next row sets Fast too, stays Still and writes one.
             c.movementSpeed = AIMovementSpeed::Fast;
         }),
         "031_HorizontalMovement_Opponent IS MovingBack AND 033_HorizontalMovementAIMovementSpeed_Opponent IS Fast"},
        {"still ignores the speed", with(Condition(self, T::HorizontalMovement),
                                         [](AICondition& c) { c.movementSpeed = AIMovementSpeed::Fast; }),
         "030_HorizontalMovement_Self IS Still"},
        {"jump phase", with(Condition(self, T::VerticalMovement, no), [](AICondition& c) {
             c.verticalMovement = AIVerticalMovement::Jumping;
             // Jumping brings in the jump arc as a second variable, so this FALSE also has to wrap
             // a pair.
             c.jumping = JumpArc::Top;
         }),
         " NOT  (038_VerticalMovement_Self IS Jumping AND 034_VerticalMovementJumpArc_Self IS Top) "},
        {"gauge Any is written", Condition(self, T::GaugeStatus), "026_GaugeStatus_Self IS Any"},
        {"blocking FALSE", Condition(opp, T::Blocking, no), "021_Blocking_Opponent IS  NOT High"},
        {"down FALSE is the value", Condition(opp, T::Down, no), "025_Down_Opponent IS FALSE"},
        {"attacking, every attribute", with(Condition(opp, T::Attacking), [](AICondition& c) {
             c.moveFrameData = CurrentFrameData::ActiveFrames;
             c.moveDamage = AIDamage::Weak;
             auto& m = *c.moveClassification;
             // The any flags are cleared so that the types set beside them get written; the last
             // row, with an untouched classification, writes only "000_Attacking_Self IS TRUE".
             // The order of the expected parts is fixed by the text writer and does not follow
             // these assignments: recovery speed, for example, comes before hit type.
             m.anyAttackType = m.anyHitConfirmType = m.anyHitType = false;
             m.attackType = AttackType::AntiAir;
             m.hitConfirmType = HitConfirmType::Throw;
             m.hitType = HitType::Sweep;
             m.startupSpeed = FrameSpeed::VerySlow;
             m.recoverySpeed = FrameSpeed::Fast;
             m.gaugeUsage = GaugeUsage::Half;
             m.preferableDistance = CharacterDistance::Far;
         }),
         "001_AttackingOpponent IS TRUE AND 017_Attacking_CurrentFrameData_Opponent IS ActiveFrames AND "
         "003_Attacking_AttackType_Opponent IS AntiAir AND 015_Attacking_HitConfirmType_Opponent IS Throw AND "
         "011_Attacking_StartupSpeed_Opponent IS VerySlow AND 013_Attacking_RecoverySpeed_Opponent IS Fast AND "
         "009_Attacking_HitType_Opponent IS Sweep AND 005_Attacking_AIDamage_Opponent IS Weak AND "
         "007_Attacking_GaugeUsage_Opponent IS Half AND 019_Attacking_CharacterDistance_Opponent IS Far"},
        {"attacking at any values", Condition(self, T::Attacking), "000_Attacking_Self IS TRUE"},
    };
    for (const auto& c : cases) {
        const AIRule rule = Rule({Event({c.condition})}, {Reaction(AIReactionType::Idle)});
        EXPECT_EQ(ConditionToString(rule), std::string("IF  (") + c.expected + ")  THEN ") << c.what;
    }
}

TEST(AIRuleText, SkippedEventsAndConditionsLeaveNoTrace) {
    auto anyDistance = Condition(AITarget::Self, AIConditionType::Distance);
    // Other makes a distance condition drop out of the text. Any in a gauge condition does not:
    // the table above expects it to be written.
    anyDistance->playerDistance = CharacterDistance::Other;
    auto disabled = Condition(AITarget::Self, AIConditionType::Down);
    disabled->enabled = false;
    // The condition inside is a valid one, so only the event's enabled flag can keep it out of the
    // text.
    auto off = Event({Condition(AITarget::Self, AIConditionType::Down)});
    off->enabled = false;
    const auto reactions = std::vector{Reaction(AIReactionType::Idle)};

    // Four events vanish for different reasons: null, disabled, without conditions, and with
    // conditions that all drop out. None may leave an empty bracket or a stray OR, and the one
    // that remains keeps its own NOT.
    const AIRule rule = Rule({nullptr, off, Event({}), Event({anyDistance, disabled, nullptr}),
                              Event({Condition(AITarget::Self, AIConditionType::Stunned)}, AIBoolean::FALSE)},
                             reactions);
    EXPECT_EQ(ConditionToString(rule), "IF  NOT  (036_Stunned_Self IS TRUE)  THEN ");

    // A rule whose condition text comes to nothing yields no lines, instead of lines that would
    // apply without a condition. The last of these has a good condition but no reaction, and is
    // empty as well.
    EXPECT_TRUE(RuleToStrings(Rule({}, reactions)).empty());
    EXPECT_TRUE(RuleToStrings(Rule({off, Event({anyDistance})}, reactions)).empty());
    EXPECT_TRUE(RuleToStrings(Rule({Event({Condition(AITarget::Self, AIConditionType::Down)})}, {})).empty());
}

TEST(AIRuleText, ReactionsNameTheirOutputs) {
    // TheBestOption differs from the NotBad that a new reaction starts with, so the expected lines
    // show that the label comes from the reaction.
    auto move = [](auto edit) {
        auto r = Reaction(AIReactionType::PlayMove, AIDesirability::TheBestOption);
        edit(*r);
        return r;
    };
    auto behaviour = Reaction(AIReactionType::ChangeBehavior, AIDesirability::Undesirable);
    behaviour->behavior = AIBehaviour::VeryDefensive;
    struct Case {
        const char* what;
        Ref<AIReaction> reaction;
        Texts expected;
    } cases[] = {
        {"Dive, Mid, Strong", move([](AIReaction& r) {
             // A PlayMove reaction writes one text per attribute it names, so attack type, hit
             // type and damage give three, all with the same desirability. They come in a fixed
             // order that is not that of their numbers: 012, 031, 023. With nothing named, as in
             // the next row, a single Random text stands in.
             r.moveClassification->anyAttackType = false;
             r.moveClassification->attackType = AttackType::Dive;
             r.moveClassification->anyHitType = false;
             r.moveClassification->hitType = HitType::Mid;
             r.moveDamage = AIDamage::Strong;
         }),
         {"012_PlayMove_AttackType_Dive IS TheBestOption", "031_PlayMove_HitType_Mid IS TheBestOption",
          "023_PlayMove_AIDamage_Strong IS TheBestOption"}},
        {"any move", move([](AIReaction&) {}), {"090_PlayMove_Random IS TheBestOption"}},
        {"VerySlow speeds give their outputs", move([](AIReaction& r) {
             r.moveClassification->startupSpeed = FrameSpeed::VerySlow;
             r.moveClassification->recoverySpeed = FrameSpeed::VerySlow;
             // Other adds no distance text, which leaves the two speeds as the only outputs.
             r.moveClassification->preferableDistance = CharacterDistance::Other;
         }),
         {"044_PlayMove_StartupSpeed_VerySlow IS TheBestOption", "054_PlayMove_RecoverySpeed_VerySlow IS TheBestOption"}},
        {"throw, gauge, distance", move([](AIReaction& r) {
             r.moveClassification->anyHitConfirmType = false;
             r.moveClassification->hitConfirmType = HitConfirmType::Throw;
             r.moveClassification->gaugeUsage = GaugeUsage::All;
             r.moveClassification->preferableDistance = CharacterDistance::VeryClose;
         }),
         {"061_PlayMove_HitConfirmType_Throw IS TheBestOption", "070_PlayMove_GaugeUsage_All IS TheBestOption",
          "080_PlayMove_CharacterDistance_VeryClose IS TheBestOption"}},
        {"jump block", Reaction(AIReactionType::JumpBlock, AIDesirability::Desirable),
         {"004_JumpBlock IS Desirable"}},
        {"move back", Reaction(AIReactionType::MoveBack), {"008_MoveBack IS NotBad"}},
        {"jump back", Reaction(AIReactionType::JumpBack), {"003_JumpBack IS NotBad"}},
        {"behaviour", behaviour, {"A105_ChangeBehavior_VeryDefensive IS Undesirable"}},
    };
    for (const auto& c : cases) {
        // No events are needed here: the reaction texts are built without looking at the
        // condition, whereas RuleToStrings would return nothing for this rule.
        AIRule rule = Rule({}, {c.reaction});
        EXPECT_EQ(ReactionToStrings(rule), c.expected) << c.what;
    }
    AIRule none = Rule({}, {nullptr});
    EXPECT_TRUE(ReactionToStrings(none).empty());
}

// A null event, condition or reaction is skipped, but a null moveClassification throws where the
// text needs it: in an Attacking condition and in a PlayMove reaction.
TEST(AIRuleText, MissingClassificationStopsTheText) {
    auto attacking = Condition(AITarget::Self, AIConditionType::Attacking);
    attacking->moveClassification = nullptr;
    EXPECT_THROW(ConditionToString(Rule({Event({attacking})}, {})), std::invalid_argument);
    auto move = Reaction(AIReactionType::PlayMove);
    move->moveClassification = nullptr;
    EXPECT_THROW(ReactionToStrings(Rule({}, {move})), std::invalid_argument);
}

// Edits a generator that starts from its defaults, so each case names only the settings it
// changes.
AIRulesGenerator Generator(auto edit) {
    AIRulesGenerator g;
    edit(g);
    return g;
}

// The desirability label ending each line, as a level number.
std::vector<int> Levels(const Texts& lines) {
    std::vector<int> levels;
    for (const auto& line : lines) {
        // The label is whatever follows the last space, so "... IS VeryDesirable" gives 5. A label
        // that matches none of the numbers 0 to 6 adds nothing, which leaves the result shorter
        // than the list of lines.
        const auto label = line.substr(line.rfind(' ') + 1);
        for (int k = 0; k <= 6; ++k)
            if (EnumName(static_cast<AIDesirability>(k)) == label) levels.push_back(k);
    }
    return levels;
}

TEST(AIRulesGenerator, DistanceLinesFallOffFromThePreferredBand) {
    auto move = GenerateRules(Generator([](AIRulesGenerator& g) {
        g.autoMove = true;
        g.preferableCombatDistance = CharacterDistance::Mid;
    }));
    // One Idle line comes first, then five MoveForward lines and five MoveBack lines, each five
    // running from VeryClose to VeryFar. That puts Far at index 1 + 3 = 4 and the first MoveBack
    // line at 6. Around Mid the two runs mirror each other: 2, 3, 1, 5, 6 forward and 6, 5, 1, 3,
    // 2 back. The size is asserted because the indexes and ranges below rely on it.
    ASSERT_EQ(move.size(), 11u);
    EXPECT_EQ(move[0], "IF 022_Distance_Self IS Mid THEN 002_Idle IS Desirable");
    EXPECT_EQ(move[4], "IF 022_Distance_Self IS Far THEN 007_MoveForward IS VeryDesirable");
    EXPECT_EQ(Levels({move.begin() + 1, move.begin() + 6}), (std::vector{2, 3, 1, 5, 6}));
    EXPECT_EQ(Levels({move.begin() + 6, move.end()}), (std::vector{6, 5, 1, 3, 2}));
    EXPECT_EQ(move[6], "IF 022_Distance_Self IS VeryClose THEN 008_MoveBack IS TheBestOption");

    auto attack = [](CharacterDistance p) {
        return Levels(GenerateRules(Generator([p](AIRulesGenerator& g) {
            g.autoMove = g.autoAttack = true;
            // Turning off the rest removes the Idle line and a move frequency of 0 the movement
            // lines, so only the five attack lines are left to measure.
            g.restOnLocation = false;
            g.moveFrequency = 0;
            g.preferableCombatDistance = p;
        })));
    };
    // The level peaks at 5 in the preferred band and falls by one for each band away from it: 4,
    // 5, 4, 3, 2 for Close. From VeryClose, the farthest band gets 0 rather than 1, and with Any
    // there is no peak and all five are 0.
    EXPECT_EQ(attack(CharacterDistance::Close), (std::vector{4, 5, 4, 3, 2}));
    EXPECT_EQ(attack(CharacterDistance::VeryClose), (std::vector{5, 4, 3, 2, 0}));
    EXPECT_EQ(attack(CharacterDistance::Any), (std::vector{0, 0, 0, 0, 0}));
}

TEST(AIRulesGenerator, SwitchesChooseTheirRows) {
    struct Case {
        const char* what;
        AIRulesGenerator generator;
        size_t lines;
        const char* first;
    } cases[] = {
        {"everything off", {}, 0, nullptr},
        {"only autoJump", Generator([](AIRulesGenerator& g) { g.autoJump = true; }), 3,
         "IF 028_HealthStatus_Self IS  NOT Dead THEN 006_JumpStraight IS Undesirable"},
        {"a jump at 0 drops its line", Generator([](AIRulesGenerator& g) {
             g.autoJump = true;
             // Zero does not mean the same for each switch. A jump loses its line, so JumpBack
             // moves up to first place, and attacks by preferable distance lose all of theirs. The
             // Idle line and the random attack stay, at TheWorstOption.
             g.jumpStraightFrequency = 0;
         }),
         2, "IF 028_HealthStatus_Self IS  NOT Dead THEN 003_JumpBack IS VeryUndesirable"},
        {"move and jump: distance lines only", Generator([](AIRulesGenerator& g) { g.autoMove = g.autoJump = true; }),
         22, "IF 022_Distance_Self IS Any THEN 002_Idle IS Desirable"},
        {"move at frequency 0 keeps the Idle line", Generator([](AIRulesGenerator& g) {
             g.autoMove = true;
             g.moveFrequency = 0;
         }),
         1, "IF 022_Distance_Self IS Any THEN 002_Idle IS TheWorstOption"},
        {"random attack when alive, level 0", Generator([](AIRulesGenerator& g) {
             g.autoAttack = true;
             g.attackFrequency = 0;
         }),
         1, "IF 028_HealthStatus_Self IS  NOT Dead THEN 090_PlayMove_Random IS TheWorstOption"},
        {"attacks by preferable distance, frequency 0", Generator([](AIRulesGenerator& g) {
             g.autoAttack = g.obeyPreferableDistances = true;
             g.attackFrequency = 0;
         }),
         0, nullptr},
        {"attacks by preferable distance", Generator([](AIRulesGenerator& g) {
             g.autoAttack = g.obeyPreferableDistances = true;
         }),
         25, "IF 022_Distance_Self IS VeryClose THEN 080_PlayMove_CharacterDistance_VeryClose IS VeryDesirable"},
        {"negative frequency", Generator([](AIRulesGenerator& g) {
             g.autoAttack = true;
             // A frequency below the scale counts as 0: the expected line is the same as for the
             // level 0 row.
             g.attackFrequency = -3;
         }),
         1, "IF 028_HealthStatus_Self IS  NOT Dead THEN 090_PlayMove_Random IS TheWorstOption"},
    };
    for (const auto& c : cases) {
        const auto lines = GenerateRules(c.generator);
        // Has to be an ASSERT: with too few lines, reading lines[0] next could go past the end.
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        if (c.first) {
            EXPECT_EQ(lines[0], c.first) << c.what;
        }
    }
}

TEST(AIRulesGenerator, BlockLinesExcludeWhatTheBlockCannotStop) {
    auto block = [](bool obeyHitType) {
        return GenerateRules(Generator([obeyHitType](AIRulesGenerator& g) {
            // With hit types obeyed, the stand block leaves out Low and Sweep, the crouch block
            // Overhead and HighKnockdown. Startup and active frames share a bracket because their
            // OR sits among ANDs. Recovery frames get lines of their own that rate both blocks
            // TheWorstOption.
            g.autoBlock = true;
            g.obeyHitType = obeyHitType;
        }));
    };
    const Texts obeying = block(true);
    EXPECT_EQ(obeying,
              (Texts{
                  "IF 001_AttackingOpponent IS TRUE AND  (009_Attacking_HitType_Opponent IS  NOT Low AND "
                  "009_Attacking_HitType_Opponent IS  NOT Sweep)  AND  (017_Attacking_CurrentFrameData_Opponent IS "
                  "StartupFrames OR 017_Attacking_CurrentFrameData_Opponent IS ActiveFrames)  THEN 009_StandBlock IS "
                  "TheBestOption",
                  "IF 001_AttackingOpponent IS TRUE AND  (009_Attacking_HitType_Opponent IS  NOT Overhead AND "
                  "009_Attacking_HitType_Opponent IS  NOT HighKnockdown)  AND  (017_Attacking_CurrentFrameData_Opponent "
                  "IS StartupFrames OR 017_Attacking_CurrentFrameData_Opponent IS ActiveFrames)  THEN 001_CrouchBlock "
                  "IS TheBestOption",
                  "IF 001_AttackingOpponent IS TRUE AND 017_Attacking_CurrentFrameData_Opponent IS RecoveryFrames THEN "
                  "009_StandBlock IS TheWorstOption",
                  "IF 001_AttackingOpponent IS TRUE AND 017_Attacking_CurrentFrameData_Opponent IS RecoveryFrames THEN "
                  "001_CrouchBlock IS TheWorstOption",
              }));
    // Without hit types only their bracket goes; the attack check and the frame bracket stay as
    // they were.
    EXPECT_EQ(block(false)[0],
              "IF 001_AttackingOpponent IS TRUE AND  (017_Attacking_CurrentFrameData_Opponent IS StartupFrames OR "
              "017_Attacking_CurrentFrameData_Opponent IS ActiveFrames)  THEN 009_StandBlock IS TheBestOption");
}

}  // namespace
}  // namespace vorn
