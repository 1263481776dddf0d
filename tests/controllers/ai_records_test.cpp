/*
 * Pins the data side of the AI records: the values new ones start with, what Clone copies and what
 * it shares, the labels EnumName gives, and how a JSON definition is read. The tests build their
 * own records, so none depends on another having run. Only the loading test needs a fixture, whose
 * report collects the issues of a load. Some expectations fix stored numbers, so changing them
 * changes how existing definition files read.
 */
#include <gtest/gtest.h>

#include "ExpectTable.h"
#include "LoadingTest.h"
#include "data/AIRecords.h"
#include "data/MoveInfo.h"

namespace vorn {
namespace {

using testing::ExpectAll;

TEST(AIRecords, ANewDefinitionHasItsDefaultsThroughout) {
    const AIInfo info;
    EXPECT_TRUE(info.aiRules.empty());
    // The references below dereference these records, so a missing one has to end the test here;
    // an EXPECT would carry on into a null dereference. The order inside the condition matters
    // too: advancedOptions is tested before its own reactionParameters.
    ASSERT_TRUE(info.advancedOptions && info.advancedOptions->reactionParameters && info.rulesGenerator &&
                info.aiDefinitions);
    const auto& a = *info.advancedOptions;
    const auto& p = *a.reactionParameters;
    const auto& g = *info.rulesGenerator;
    const auto& d = *info.aiDefinitions;
    ASSERT_TRUE(d.damage && d.distance && d.desirability && d.health && d.speed);
    ExpectAll({
        {"debugMode", info.debugMode, false},
        {"debug_ReactionWeight", info.debug_ReactionWeight, false},
        {"timeBetweenDecisions", a.timeBetweenDecisions, 0},
        {"timeBetweenActions", a.timeBetweenActions, 0.05f},
        {"movementDuration", a.movementDuration, 0.1f},
        {"buttonSequenceInterval", a.buttonSequenceInterval, 1},
        {"attackDesirabilityCalculation", a.attackDesirabilityCalculation, AIDesirabilityCalculation::Max},
        {"defaultDesirability", a.defaultDesirability, AIDesirability::TheWorstOption},
        {"attackWhenEnemyIsDown", p.attackWhenEnemyIsDown, false},
        {"inputWhenDown", p.inputWhenDown, false},
        {"enableAttackSpeedFilter", p.enableAttackSpeedFilter, false},
        {"attackWhenEnemyIsBlocking", p.attackWhenEnemyIsBlocking, true},
        {"enableHitTypeFilter", p.enableHitTypeFilter, true},
        {"preferableCombatDistance", g.preferableCombatDistance, CharacterDistance::Any},
        {"attacksAtPreferableDistance", g.attacksAtPreferableDistance, AIDesirability::VeryDesirable},
        {"restOnLocation", g.restOnLocation, true},
        {"jumpForwardFrequency", g.jumpForwardFrequency, 3},
        {"standBlockAccuracy", g.standBlockAccuracy, 6},
        {"attackFrequency", g.attackFrequency, 5},
        {"distance.veryFar", d.distance->veryFar, 0.95f},
        {"damage.veryStrong", d.damage->veryStrong, 0.25f},
        {"desirability.veryDesirable", d.desirability->veryDesirable, 0.8f},
        {"health.moderatelyWounded", d.health->moderatelyWounded, 0.6f},
        {"speed.veryFast", d.speed->veryFast, 7},
    });
    // aiRules starts empty, so no condition or reaction can be reached through info; both are made
    // directly.
    const AICondition condition;
    const AIReaction reaction;
    ExpectAll({
        {"condition.enabled", condition.enabled, true},
        {"condition.boolean", condition.boolean, 0},  // TRUE is stored as 0
        {"condition.targetCharacter", condition.targetCharacter, AITarget::Self},
        {"condition.conditionType", condition.conditionType, AIConditionType::Idle},
        {"condition.playerDistance", condition.playerDistance, CharacterDistance::Mid},
        {"condition.blocking", condition.blocking, AIBlocking::High},
        {"reaction.reactionType", reaction.reactionType, AIReactionType::Idle},
        {"reaction.desirability", reaction.desirability, AIDesirability::NotBad},
        {"reaction.buttonPress", reaction.buttonPress, ButtonPress::Button1},
    });
    // The number counts here, not the name: with TRUE at 0 and FALSE at 1, code that took the
    // stored number for a C++ bool would invert it.
    EXPECT_EQ(static_cast<int>(AIBoolean::FALSE), 1);
}

TEST(AIRecords, ClonesAreEqualButIndependent) {
    AICondition condition;
    condition.moveClassification->attackType = AttackType::Dive;
    auto conditionCopy = condition.Clone();
    // Changed after cloning: if both conditions pointed at one moveClassification, the original
    // would now read AntiAir instead of Dive.
    conditionCopy->moveClassification->attackType = AttackType::AntiAir;
    EXPECT_EQ(condition.moveClassification->attackType, AttackType::Dive);

    AIRule rule;
    rule.ruleName = "Guard";
    rule.reactions = {New<AIReaction>()};
    rule.reactions[0]->moveClassification->hitType = HitType::Sweep;
    rule.reactions[0]->specificMove = New<MoveInfo>();
    auto ruleCopy = rule.Clone();
    EXPECT_EQ(ruleCopy->ruleName, "Guard");
    ASSERT_EQ(ruleCopy->reactions.size(), 1u);
    // Unequal references with equal contents show a deep copy: the reaction and its
    // moveClassification are new objects, yet hitType is still Sweep.
    EXPECT_NE(ruleCopy->reactions[0], rule.reactions[0]);
    EXPECT_EQ(ruleCopy->reactions[0]->moveClassification->hitType, HitType::Sweep);
    EXPECT_NE(ruleCopy->reactions[0]->moveClassification, rule.reactions[0]->moveClassification);
    EXPECT_EQ(ruleCopy->reactions[0]->specificMove, rule.reactions[0]->specificMove);  // assets stay shared

    AIEvent event;
    event.conditions = {New<AICondition>()};
    EXPECT_NE(event.Clone()->conditions[0], event.conditions[0]);

    AIInstructionsSet set;
    // A cloned set keeps pointing at the same aiInfo, as a cloned reaction does with its
    // specificMove, so an edit to that definition shows through both sets.
    set.aiInfo = New<AIInfo>();
    EXPECT_EQ(set.Clone()->aiInfo, set.aiInfo);
}

TEST(AIRecords, EnumerationLabelsAreTheirDeclaredNames) {
    EXPECT_EQ(EnumName(AIBoolean::TRUE), "TRUE");
    EXPECT_EQ(EnumName(AIHealthStatus::CriticallyWounded), "CriticallyWounded");
    EXPECT_EQ(EnumName(HitType::HighKnockdown), "HighKnockdown");
    EXPECT_EQ(EnumName(HitConfirmType::Throw), "Throw");
    EXPECT_EQ(EnumName(AttackType::Projectile), "Projectile");
    EXPECT_EQ(EnumName(FrameSpeed::VeryFast), "VeryFast");
    EXPECT_EQ(EnumName(GaugeUsage::ThreeQuarters), "ThreeQuarters");
    EXPECT_EQ(EnumName(JumpArc::Other), "Other");
    EXPECT_EQ(EnumName(AIDesirability::TheBestOption), "TheBestOption");
    // A number without a label, 8 for HitType or -1 for AIBlocking, gives empty text rather than a
    // failure.
    EXPECT_EQ(EnumName(static_cast<HitType>(8)), "");
    EXPECT_EQ(EnumName(static_cast<AIBlocking>(-1)), "");
}

class AIRecordsLoading : public testing::LoadingTest {};

TEST_F(AIRecordsLoading, ADefinitionFileLoadsItsRulesAndNamesAMalformedField) {
    // Enumerations are stored as numbers: 9 for conditionType reads back as Down and 6 for
    // desirability as TheBestOption.
    auto info = LoadFresh<AIInfo>("ai/a.json", R"({
        "instructionsName": "Careful",
        "rulesGenerator": {"autoBlock": true},
        "aiRules": [{"ruleName": "Guard", "events": [{"conditions": [{"conditionType": 9}]}],
                     "reactions": [{"reactionType": 8, "desirability": 6}]}],
        "aiDefinitions": {"distance": {"mid": 0.4}}
    })", report);
    ASSERT_TRUE(info);
    EXPECT_TRUE(report.Issues().empty());
    EXPECT_EQ(info->instructionsName, "Careful");
    EXPECT_TRUE(info->rulesGenerator->autoBlock);
    ASSERT_EQ(info->aiRules.size(), 1u);
    EXPECT_EQ(info->aiRules[0]->events[0]->conditions[0]->conditionType, AIConditionType::Down);
    EXPECT_TRUE(info->aiRules[0]->events[0]->conditions[0]->moveClassification);  // nested records exist
    EXPECT_EQ(info->aiRules[0]->reactions[0]->desirability, AIDesirability::TheBestOption);
    EXPECT_FLOAT_EQ(info->aiDefinitions->distance->mid, 0.4f);
    // The file's distance section names only mid; far still reads 0.75, so a partly written
    // section leaves its other fields alone.
    EXPECT_FLOAT_EQ(info->aiDefinitions->distance->far, 0.75f);

    // A report of its own lets OnlyIssue see this load alone. The message spells the path with
    // list indexes down to the field, and refuses 9 where 6 was accepted above.
    platform::LoadReport bad;
    LoadFresh<AIInfo>("ai/b.json", R"({"aiRules": [{"reactions": [{"desirability": 9}]}]})", bad);
    EXPECT_TRUE(testing::OnlyIssue(bad, platform::LogLevel::Error,
                                   "ai/b.json: aiRules[0].reactions[0].desirability: unknown enumeration number 9"));
}

}  // namespace
}  // namespace vorn
