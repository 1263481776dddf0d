/*
 * Checks the configuration records: GlobalInfo with its option records, and the input, AI and
 * network records. FieldsOf passes a TableWriter to a record's static Fields method and gets back
 * a table of names and rendered values; that table is held against literals for defaults, against
 * the source for a clone, and against a fresh record for reading an empty document. The reading
 * tests give JSON straight to a JsonReader and look at the record and at the issues gathered in a
 * report. The story tests build small stories of groups and battles, let GlobalInfo clean them in
 * place and look at what is left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "LoadingTest.h"
#include "TempDir.h"
#include "data/AIRecords.h"
#include "data/FightOptions.h"
#include "data/GlobalInfo.h"
#include "data/InputReferences.h"
#include "data/MoveInfo.h"  // AI definitions refer to moves
#include "data/NetworkOptions.h"
#include "data/OptionEnums.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/records/JsonReader.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;
using platform::LogLevel;
using platform::Resources;

// A record's fields as (name, default) in stored order, so one table shows names, order and defaults at once.
using FieldTable = std::vector<std::pair<std::string, std::string>>;

// The %g format keeps six significant digits and drops trailing zeros, so a float 0.1f widened to
// double reads 0.1 and 60 reads 60. The price is that a difference beyond the sixth digit stays
// invisible in the tables. Such a text is far shorter than the 32 characters reserved.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Picks the text form from the type at compile time, and only the chosen branch is compiled for a
// given T, so value.x is never looked up on a bool. The order of the tests matters: bool is an
// integral type too and would come out as 1 or 0 if that branch stood first.
template <class T>
std::string Render(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        // Enumerations appear by number, so a 1 in a table can be an enumerator as well as a
        // count. A reordered enumeration therefore changes the tables too.
        return std::to_string(static_cast<int>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Number(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // The quotes keep an empty string apart from an unset resource, shown as none, and from a
        // null reference.
        return "\"" + value + "\"";
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return "(" + Number(value.x) + ", " + Number(value.y) + ")";
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return "(" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + ")";
    } else if constexpr (std::is_same_v<T, Color>) {
        return "(" + Number(value.r) + ", " + Number(value.g) + ", " + Number(value.b) + ", " + Number(value.a) + ")";
    } else if constexpr (platform::IsResource<T>::value) {
        // Shows the path only and not whether the asset behind it is loaded, so two resources with
        // the same path look alike.
        return value.path.empty() ? "none" : value.path;
    } else if constexpr (platform::IsVector<T>::value) {
        std::string text = "[";
        // Renders each element by its own type, so [new] stands for a list with one record in it.
        for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Render(value[i]);
        return text + "]";
    } else if constexpr (platform::IsRef<T>::value) {
        using E = typename platform::IsRef<T>::element;
        // Null is settled first because the name is read through the pointer. A data asset shows
        // its name, and another record just the word new, which says that it exists but nothing
        // about its fields or about whether two fields share it.
        if (!value) return "null";
        if constexpr (platform::IsDataAsset<E>) return value->name;
        else return "new";
    } else {
        // The condition depends on T so that it fails only when this branch is really chosen. A
        // field of a kind without a rendering thus stops the build instead of giving a meaningless
        // row.
        static_assert(sizeof(T) == 0, "no rendering for this field kind");
    }
}

// The visitor that a record's Fields method calls once per registered field, so the rows stand in
// registration order. It keeps a reference to the record and must not outlive it. The owner type O
// is a separate parameter from R, which also lets in members of a base class.
template <class R>
struct TableWriter {
    const R& record;
    FieldTable table;
    template <class O, class F>
    void operator()(const char* name, F O::*member, platform::FieldFlags flags = platform::Stored) {
        std::string key = name;
        // Makes the flag part of the compared name, so a field that changes between stored and
        // run-time fails its table even when its name and default stay the same. currentRound, for
        // example, has to be listed as "currentRound (run-time)".
        if (flags & platform::Runtime) key += " (run-time)";
        table.emplace_back(key, Render(record.*member));
    }
};

// Gives a value that can be compared with ==, which lets the tests match two records of one type
// over all registered fields. Nested records render as new on both sides, so equal tables do not
// prove that the nested contents are equal.
template <class R>
FieldTable FieldsOf(const R& record) {
    TableWriter<R> writer{record, {}};
    R::Fields(writer);
    return writer.table;
}

// Walks to the end of the longer table, so a field missing from or added to the end is named as
// well. The two ASSERT_LT lines leave the function at the first index that only one table has,
// because both rows are read afterwards. Other mismatches let the loop go on; a field inserted in
// the middle therefore also shows up in the rows it has pushed down.
template <class R>
void ExpectFields(const R& record, const FieldTable& expected) {
    // The same expectations serve every record type, so the type and, inside the loop, the
    // position are added to the failure message.
    SCOPED_TRACE(typeid(R).name());
    FieldTable actual = FieldsOf(record);
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        SCOPED_TRACE("field " + std::to_string(i));
        ASSERT_LT(i, actual.size()) << "missing field " << expected[i].first;
        ASSERT_LT(i, expected.size()) << "unexpected field " << actual[i].first;
        EXPECT_EQ(actual[i].first, expected[i].first);
        EXPECT_EQ(actual[i].second, expected[i].second) << actual[i].first;
    }
}

// The table is complete, so a field added to GlobalInfo fails here until it has a row. Option
// records show as new because they are created with the configuration, while references such as
// selectedStage start as null.
TEST(ConfigurationDefaults, GlobalInfo) {
    GlobalInfo config;
    ExpectFields(config, {
                             {"version", "1.8"},
                             {"selectedLanguage", "null"},
                             {"player1Character", "null"},
                             {"player2Character", "null"},
                             {"p1CharStorage", "null"},
                             {"p2CharStorage", "null"},
                             {"selectedStage", "null"},
                             {"stagePrefabStorage", "0"},
                             {"stageMusicStorage", "0"},
                             {"p1CPUControl", "false"},
                             {"p2CPUControl", "false"},
                             {"gameName", "\"\""},
                             {"gameGUI", "new"},
                             {"storyMode", "new"},
                             {"fps", "60"},
                             {"gameSpeed", "1"},
                             {"executionBufferTime", "10"},
                             {"executionBufferType", "0"},
                             {"plinkingDelay", "1"},
                             {"preloadingTime", "1"},
                             {"preloadCharacter1", "true"},
                             {"preloadCharacter2", "true"},
                             {"preloadStage", "true"},
                             {"preloadHitEffects", "true"},
                             {"warmAllShaders", "true"},
                             {"gravity", "0.37"},
                             {"detect3D_Hits", "false"},
                             {"runInBackground", "false"},
                             {"languages", "[new]"},
                             {"cameraOptions", "new"},
                             {"characterRotationOptions", "new"},
                             {"roundOptions", "new"},
                             {"groundBounceOptions", "new"},
                             {"wallBounceOptions", "new"},
                             {"counterHitOptions", "new"},
                             {"comboOptions", "new"},
                             {"blockOptions", "new"},
                             {"knockDownOptions", "new"},
                             {"hitOptions", "new"},
                             {"player1_Inputs", "[]"},
                             {"player2_Inputs", "[]"},
                             {"inputOptions", "new"},
                             {"stages", "[]"},
                             {"characters", "[]"},
                             {"debugOptions", "new"},
                             {"trainingModeOptions", "new"},
                             {"aiOptions", "new"},
                             {"networkOptions", "new"},
                             {"music", "true"},
                             {"musicVolume", "1"},
                             {"soundfx", "true"},
                             {"soundfxVolume", "1"},
                             {"currentRound (run-time)", "0"},
                             {"lockInputs (run-time)", "false"},
                             {"lockMovements (run-time)", "false"},
                         });
    // The table shows the languages only as [new], so the single entry is opened here. A fresh
    // configuration has a language to offer but none chosen: this entry is not marked as the
    // default, and selectedLanguage is null.
    ASSERT_EQ(config.languages.size(), 1u);
    EXPECT_EQ(config.languages[0]->languageName, "English");
    EXPECT_EQ(config.languages[0]->fight, "Fight!");
    EXPECT_FALSE(config.languages[0]->defaultSelection);
}

TEST(ConfigurationDefaults, FightOptionRecords) {
    // The records are passed as temporaries. They live until the call has ended, which is long
    // enough for the reference that TableWriter keeps.
    ExpectFields(CameraOptions{}, {
                                      {"initialDistance", "(0, 0, 0)"},
                                      {"initialRotation", "(0, 0, 0)"},
                                      {"initialFieldOfView", "0"},
                                      {"followJumpingCharacter", "false"},
                                      {"movementSpeed", "15"},
                                      {"minZoom", "38"},
                                      {"maxZoom", "54"},
                                      {"maxDistance", "22"},
                                      {"enableLookAt", "false"},
                                      {"rotationSpeed", "20"},
                                      {"heightOffSet", "4"},
                                      {"rotationOffSet", "(0, 4, 0)"},
                                  });
    // Related flags do not share one default: fixRotationWhenStunned starts false,
    // fixRotationWhenBlocking and fixRotationOnHit start true.
    ExpectFields(CharacterRotationOptions{}, {
                                                 {"autoMirror", "true"},
                                                 {"rotateWhileJumping", "false"},
                                                 {"rotateOnMoveOnly", "false"},
                                                 {"fixRotationWhenStunned", "false"},
                                                 {"fixRotationWhenBlocking", "true"},
                                                 {"fixRotationOnHit", "true"},
                                                 {"rotationSpeed", "10"},
                                                 {"mirrorBlending", "0.1"},
                                             });
    // The reading tests write some of these values out again, such as 99 for timer and true for
    // allowMovementEnd, so a changed default has to be changed there as well.
    ExpectFields(RoundOptions{}, {
                                     {"totalRounds", "3"},
                                     {"hasTimer", "true"},
                                     {"timer", "99"},
                                     {"timerSpeed", "100"},
                                     {"p1XPosition", "-5"},
                                     {"p2XPosition", "5"},
                                     {"endGameDelay", "4"},
                                     {"newRoundDelay", "1"},
                                     {"slowMoTimer", "3"},
                                     {"slowMoSpeed", "0.2"},
                                     {"victoryMusic", "none"},
                                     {"resetLifePoints", "true"},
                                     {"resetPositions", "true"},
                                     {"allowMovementStart", "false"},
                                     {"allowMovementEnd", "true"},
                                     {"inhibitGaugeGain", "true"},
                                     {"rotateBodyKO", "true"},
                                     {"slowMotionKO", "true"},
                                     {"cameraZoomKO", "true"},
                                     {"freezeCamAfterOutro", "true"},
                                 });
    // GlobalInfo uses this type for ground and for wall bounces, so both start with these values.
    // The 0 for bounceForce is Sensitivity::None.
    ExpectFields(BounceOptions{}, {
                                      {"bounceForce", "0"},
                                      {"bouncePrefab", "none"},
                                      {"bounceKillTime", "2"},
                                      {"minimumBounceForce", "30"},
                                      {"maximumBounces", "2"},
                                      {"bounceHitBoxes", "true"},
                                      {"shakeCamOnBounce", "true"},
                                      {"shakeDensity", "0.6"},
                                      {"bounceSound", "none"},
                                  });
    ExpectFields(CounterHitOptions{}, {
                                          {"startUpFrames", "true"},
                                          {"activeFrames", "false"},
                                          {"recoveryFrames", "false"},
                                          {"damageIncrease", "10"},
                                          {"hitStunIncrease", "50"},
                                          {"sound", "none"},
                                      });
    // airRecoveryType starts at 1 and not at the first number, so a member that had lost its
    // initial value and become zero would fail this row.
    ExpectFields(ComboOptions{}, {
                                     {"comboDisplayMode", "0"},
                                     {"hitStunDeterioration", "0"},
                                     {"damageDeterioration", "0"},
                                     {"airJuggleDeterioration", "0"},
                                     {"minHitStun", "1"},
                                     {"minDamage", "5"},
                                     {"minPushForce", "5"},
                                     {"maxConsecutiveCrumple", "1"},
                                     {"airJuggleDeteriorationType", "0"},
                                     {"neverAirRecover", "false"},
                                     {"airRecoveryType", "1"},
                                     {"resetFallingForceOnHit", "true"},
                                     {"maxCombo", "99"},
                                     {"knockBackMinForce", "0"},
                                     {"neverCornerPush", "false"},
                                     {"fixJuggleWeight", "true"},
                                     {"juggleWeight", "200"},
                                 });
    // blockHitEffects and parryHitEffects exist although both override flags start false, so code
    // that turns a flag on finds a record to fill in.
    ExpectFields(BlockOptions{}, {
                                     {"blockType", "0"},
                                     {"allowAirBlock", "false"},
                                     {"ignoreAppliedForceBlock", "false"},
                                     {"blockPrefab", "none"},
                                     {"blockKillTime", "0"},
                                     {"blockSound", "none"},
                                     {"overrideBlockHitEffects", "false"},
                                     {"blockHitEffects", "new"},
                                     {"parryType", "0"},
                                     {"parryTiming", "0"},
                                     {"parryStunType", "0"},
                                     {"parryStunFrames", "10"},
                                     {"parryPrefab", "none"},
                                     {"parryKillTime", "0"},
                                     {"parrySound", "none"},
                                     {"overrideParryHitEffects", "false"},
                                     {"parryHitEffects", "new"},
                                     {"parryColor", "(0, 0, 0, 0)"},
                                     {"allowAirParry", "false"},
                                     {"highlightWhenParry", "false"},
                                     {"resetButtonSequence", "false"},
                                     {"easyParry", "false"},
                                     {"ignoreAppliedForceParry", "false"},
                                     {"blockPushForce", "0"},
                                     {"pushBlockButtons", "[]"},
                                 });
    // The word new says only that a record is present. What such a record holds by default is
    // given by the SubKnockdownOptions table that follows.
    ExpectFields(KnockDownOptions{}, {
                                         {"air", "new"},
                                         {"high", "new"},
                                         {"highLow", "new"},
                                         {"sweep", "new"},
                                         {"crumple", "new"},
                                         {"wallbounce", "new"},
                                     });
    // The flags hasQuickStand and hasDelayedStand start false, and in step with that their button
    // lists are empty and their times are 0.
    ExpectFields(SubKnockdownOptions{}, {
                                            {"knockedOutTime", "2"},
                                            {"standUpTime", "0.6"},
                                            {"hideHitBoxesOnFrame", "10"},
                                            {"hideHitBoxes", "false"},
                                            {"editorToggle", "false"},
                                            {"hasQuickStand", "false"},
                                            {"predefinedPushForce", "(0, 0)"},
                                            {"quickStandButtons", "[]"},
                                            {"minQuickStandTime", "0"},
                                            {"hasDelayedStand", "false"},
                                            {"delayedStandButtons", "[]"},
                                            {"maxDelayedStandTime", "0"},
                                        });
    ExpectFields(HitOptions{}, {
                                   {"resetAnimationOnHit", "true"},
                                   {"weakHit", "new"},
                                   {"mediumHit", "new"},
                                   {"heavyHit", "new"},
                                   {"crumpleHit", "new"},
                                   {"customHit1", "new"},
                                   {"customHit2", "new"},
                                   {"customHit3", "new"},
                               });
    // spawnPoint starts at 1, the middle number of an enumeration whose last one, InBetween, is 2.
    ExpectFields(HitTypeOptions{}, {
                                       {"hitParticle", "none"},
                                       {"killTime", "0"},
                                       {"hitSound", "none"},
                                       {"spawnPoint", "1"},
                                       {"freezingTime", "0"},
                                       {"animationSpeed", "0.1"},
                                       {"autoHitStop", "true"},
                                       {"hitStop", "0.1"},
                                       {"shakeCharacterOnHit", "true"},
                                       {"shakeCameraOnHit", "true"},
                                       {"shakeDensity", "0.8"},
                                       {"editorToggle", "false"},
                                   });
    // remapDeadZone still reads 0.001 because %g changes to exponent form only below 0.0001. A
    // smaller default would have to be written here as, for example, 1e-05.
    ExpectFields(InputOptions{}, {
                                     {"inputManagerType", "0"},
                                     {"remapAllowDuplicates", "false"},
                                     {"remapGravity", "3"},
                                     {"remapSensitivity", "3"},
                                     {"remapDeadZone", "0.001"},
                                     {"remapSkin", "none"},
                                     {"touchControlsPrefab", "none"},
                                     {"touchControlsBridgePrefab", "none"},
                                     {"touchControlsDeadZone", "0.5"},
                                     {"forceDigitalInput", "true"},
                                     {"confirmButton", "0"},
                                     {"cancelButton", "0"},
                                 });
    ExpectFields(DebugOptions{}, {
                                     {"startGameImmediately", "false"},
                                     {"skipLoadingScreen", "false"},
                                     {"trainingMode", "false"},
                                     {"debugMode", "false"},
                                     {"trainingModeDebugger", "false"},
                                     {"preloadedObjects", "false"},
                                     {"networkToggle", "false"},
                                     {"connectionLog", "true"},
                                     {"ping", "true"},
                                     {"frameDelay", "true"},
                                     {"currentLocalFrame", "true"},
                                     {"currentNetworkFrame", "true"},
                                     {"p1DebugInfo", "new"},
                                     {"p2DebugInfo", "new"},
                                 });
    // The true default of currentMove is used again by the test of bad values, to see that a
    // refused p1DebugInfo has kept its defaults.
    ExpectFields(CharacterDebugInfo{}, {
                                           {"toggle", "false"},
                                           {"currentMove", "true"},
                                           {"position", "true"},
                                           {"lifePoints", "true"},
                                           {"currentState", "false"},
                                           {"currentSubState", "false"},
                                           {"stunTime", "true"},
                                           {"comboHits", "true"},
                                           {"comboDamage", "true"},
                                           {"inputs", "true"},
                                           {"buttonSequence", "false"},
                                           {"aiWeightList", "false"},
                                       });
    // p1StartingLife is an amount, but p1Life and its three companions are enumerations: their 0
    // is LifeBarTrainingMode::Refill and not a life total of zero.
    ExpectFields(TrainingModeOptions{}, {
                                            {"inputInfo", "false"},
                                            {"freezeTime", "false"},
                                            {"p1StartingLife", "100"},
                                            {"p2StartingLife", "100"},
                                            {"p1StartingGauge", "0"},
                                            {"p2StartingGauge", "0"},
                                            {"p1Life", "0"},
                                            {"p1Gauge", "0"},
                                            {"p2Life", "0"},
                                            {"p2Gauge", "0"},
                                            {"refillTime", "3"},
                                        });
}

TEST(ConfigurationDefaults, InputAIAndNetworkRecords) {
    // Three kinds of emptiness stand side by side: an empty string as a pair of quotes, an unset
    // resource as none, and an enumeration at number 0.
    ExpectFields(InputReferences{}, {
                                        {"inputType", "0"},
                                        {"inputButtonName", "\"\""},
                                        {"engineRelatedButton", "0"},
                                        {"joystickAxisName", "\"\""},
                                        {"remapPositiveKeyName", "\"\""},
                                        {"remapPositiveDefaultKey", "\"\""},
                                        {"remapPositiveAlternativeKey", "\"\""},
                                        {"remapNegativeKeyName", "\"\""},
                                        {"remapNegativeDefaultKey", "\"\""},
                                        {"remapNegativeAlternativeKey", "\"\""},
                                        {"inputViewerIcon1", "none"},
                                        {"inputViewerIcon2", "none"},
                                        {"activeIcon", "none"},
                                    });
    // A difficulty level is chosen from the start, 2 for Normal, while difficultySettings is empty
    // and selectedDifficulty is null. Code cannot count on finding settings for the chosen level
    // in a fresh record.
    ExpectFields(AIOptions{}, {
                                  {"engine", "0"},
                                  {"attackWhenEnemyIsDown", "false"},
                                  {"moveWhenEnemyIsDown", "false"},
                                  {"inputFrequency", "0.3"},
                                  {"behaviourToggle", "false"},
                                  {"distanceBehaviour", "[]"},
                                  {"multiCoreSupport", "true"},
                                  {"persistentBehavior", "false"},
                                  {"difficultyToggle", "false"},
                                  {"difficultySettings", "[]"},
                                  {"selectedDifficultyLevel", "2"},
                                  {"selectedDifficulty", "null"},
                              });
    // The default range runs from 0 to 100. A file that narrows only proximityRangeEnds, as the
    // reading test does with 40, keeps the lower end at 0.
    ExpectFields(AIDistanceBehaviour{}, {
                                            {"characterDistance", "0"},
                                            {"proximityRangeBegins", "0"},
                                            {"proximityRangeEnds", "100"},
                                            {"movingForwardProbability", "0.5"},
                                            {"movingBackProbability", "0.5"},
                                            {"jumpingProbability", "0.5"},
                                            {"crouchProbability", "0.5"},
                                            {"attackProbability", "0.5"},
                                        });
    // The override flags start false although the values beside them have defaults of their own,
    // such as 0.9 for ruleCompliance. A value alone therefore does not tell whether its flag is
    // set.
    ExpectFields(AIDifficultySettings{}, {
                                             {"difficultyLevel", "0"},
                                             {"overrideTimeBetweenDecisions", "false"},
                                             {"timeBetweenDecisions", "0"},
                                             {"overrideTimeBetweenActions", "false"},
                                             {"timeBetweenActions", "0.05"},
                                             {"overrideAggressiveness", "false"},
                                             {"aggressiveness", "0.5"},
                                             {"overrideRuleCompliance", "false"},
                                             {"ruleCompliance", "0.9"},
                                             {"overrideComboEfficiency", "false"},
                                             {"comboEfficiency", "1"},
                                             {"startupBehavior", "0"},
                                         });
    ExpectFields(AIInstructionsSet{}, {{"aiInfo", "null"}, {"behavior", "0"}});
    ExpectFields(NetworkOptions{}, {
                                       {"port", "7777"},
                                       {"defaultFrameDelay", "3"},
                                       {"maxFrameDelay", "10"},
                                       {"automaticFrameDelay", "false"},
                                       {"disconnectOnDesync", "true"},
                                       {"fakeNetwork", "false"},
                                       {"forceAnimationControl", "true"},
                                   });
    // This record is made from arguments, so the check is that each lands in its own member. 0.75
    // is exact in binary and can be compared with equality.
    ButtonPressRecord press(ButtonPress::Button3, 0.75f);
    EXPECT_EQ(press.button, ButtonPress::Button3);
    EXPECT_EQ(press.chargeTime, 0.75f);
}

// Files hold these enumerations as numbers, so the numbers themselves are fixed here. Samples from
// the middle and the end are enough to notice an enumerator slipped in before them where the
// numbering simply counts on; the upper limits are tested again at the end of the reading tests.
TEST(ConfigurationEnumerations, StoredNumbers) {
    struct Case {
        const char* name;
        int value;
        int number;
    };
    // The numbered buttons follow a fixed offset. HoldButton7 of BlockType is 7 + 2 = 9 and
    // TapButton12 of ParryType is 12 + 2 = 14, while Button12 of ButtonPress is 12 + 3 = 15.
    // AIBoolean runs against the usual reading, with TRUE at 0 and FALSE at 1, so its number must
    // not be used directly as a bool.
    const Case cases[] = {
        {"StorageMode::ResourcesFolder", int(StorageMode::ResourcesFolder), 1},
        {"ExecutionBufferType::NoBuffer", int(ExecutionBufferType::NoBuffer), 2},
        {"Sensitivity::High", int(Sensitivity::High), 3},
        {"ComboDisplayMode::ShowAfterComboExecution", int(ComboDisplayMode::ShowAfterComboExecution), 1},
        {"AirJuggleDeteriorationType::AirHits", int(AirJuggleDeteriorationType::AirHits), 1},
        {"AirRecoveryType::DontRecover", int(AirRecoveryType::DontRecover), 2},
        {"BlockType::AutoBlock", int(BlockType::AutoBlock), 2},
        {"BlockType::HoldButton1", int(BlockType::HoldButton1), 3},
        {"BlockType::HoldButton7", int(BlockType::HoldButton7), 9},
        {"BlockType::HoldButton12", int(BlockType::HoldButton12), 14},
        {"ParryType::TapForward", int(ParryType::TapForward), 2},
        {"ParryType::TapButton1", int(ParryType::TapButton1), 3},
        {"ParryType::TapButton12", int(ParryType::TapButton12), 14},
        {"ParryStunType::BlockStunPercentage", int(ParryStunType::BlockStunPercentage), 1},
        {"HitEffectSpawnPoint::InBetween", int(HitEffectSpawnPoint::InBetween), 2},
        {"InputManagerType::TouchControlsPackage", int(InputManagerType::TouchControlsPackage), 2},
        {"LifeBarTrainingMode::Normal", int(LifeBarTrainingMode::Normal), 2},
        {"ButtonPress::Down", int(ButtonPress::Down), 3},
        {"ButtonPress::Button1", int(ButtonPress::Button1), 4},
        {"ButtonPress::Button12", int(ButtonPress::Button12), 15},
        {"ButtonPress::Start", int(ButtonPress::Start), 16},
        {"InputReferenceType::Button", int(InputReferenceType::Button), 2},
        {"AIEngine::FuzzyAI", int(AIEngine::FuzzyAI), 1},
        {"AIDifficultyLevel::Normal", int(AIDifficultyLevel::Normal), 2},
        {"AIDifficultyLevel::Impossible", int(AIDifficultyLevel::Impossible), 5},
        {"AIBehaviour::Balanced", int(AIBehaviour::Balanced), 3},
        {"AIBehaviour::VeryAggressive", int(AIBehaviour::VeryAggressive), 5},
        {"AIDesirability::TheBestOption", int(AIDesirability::TheBestOption), 6},
        {"AIDesirabilityCalculation::Min", int(AIDesirabilityCalculation::Min), 3},
        {"AIConditionType::Down", int(AIConditionType::Down), 9},
        {"AIReactionType::ChangeBehavior", int(AIReactionType::ChangeBehavior), 11},
        {"AITarget::Opponent", int(AITarget::Opponent), 1},
        {"AIBoolean::TRUE", int(AIBoolean::TRUE), 0},
        {"AIBoolean::FALSE", int(AIBoolean::FALSE), 1},
        {"AIHealthStatus::Dead", int(AIHealthStatus::Dead), 7},
        {"AIDamage::VeryStrong", int(AIDamage::VeryStrong), 5},
        {"AIHorizontalMovement::MovingBack", int(AIHorizontalMovement::MovingBack), 2},
        {"AIVerticalMovement::Jumping", int(AIVerticalMovement::Jumping), 2},
        {"AIMovementSpeed::VeryFast", int(AIMovementSpeed::VeryFast), 5},
        {"AIBlocking::Low", int(AIBlocking::Low), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.number) << c.name;
}

// The deep-copy rules differ for records with and without Clone(): a record without one is shared in a field.
static_assert(platform::Cloneable<InputReferences>);
static_assert(platform::Cloneable<AIDistanceBehaviour>);
static_assert(platform::Cloneable<AIDifficultySettings>);
static_assert(platform::Cloneable<AIInstructionsSet>);
static_assert(platform::Cloneable<LobbyOptions>);
static_assert(platform::Cloneable<NetworkUserData>);
// The records from here on have no Clone(), so a deep copy of their owner refers to the same
// object, and a write through the copy reaches the original. Inside an array they would be copied
// all the same. Giving one of them a Clone() changes this for its holders, and the build stops
// here first.
static_assert(!platform::Cloneable<AIOptions>);
static_assert(!platform::Cloneable<NetworkOptions>);
static_assert(!platform::Cloneable<HitTypeOptions>);
static_assert(!platform::Cloneable<BounceOptions>);
static_assert(!platform::Cloneable<BlockOptions>);
static_assert(!platform::Cloneable<SubKnockdownOptions>);

// Five settings are moved off their defaults before cloning, because a field that still has its
// default could not reveal that Clone() had dropped it.
TEST(ConfigurationClone, InputReferenceIsANewInputWithTheSameSettings) {
    InputReferences source;
    source.inputType = InputReferenceType::Button;
    source.inputButtonName = "Fire1";
    source.engineRelatedButton = ButtonPress::Button2;
    source.remapPositiveDefaultKey = "z";
    source.inputViewerIcon1 = Resource<Texture2D>{"icons/a.png", nullptr};
    Ref<InputReferences> copy = source.Clone();
    ASSERT_NE(copy.get(), &source);
    // Compares all registered fields in one step. The write to the copy that follows then shows
    // that the two are separate objects.
    EXPECT_EQ(FieldsOf(*copy), FieldsOf(source));
    copy->engineRelatedButton = ButtonPress::Up;
    EXPECT_EQ(source.engineRelatedButton, ButtonPress::Button2);
}

// Each record gets values other than its defaults before it is cloned. A Clone() that returned a
// fresh record would otherwise pass the comparison.
TEST(ConfigurationClone, AIRecordsCopyValuesAndShareTheirAsset) {
    AIDifficultySettings hard;
    hard.difficultyLevel = AIDifficultyLevel::Hard;
    hard.overrideAggressiveness = true;
    hard.aggressiveness = 0.8f;
    hard.startupBehavior = AIBehaviour::Aggressive;
    auto hardCopy = hard.Clone();
    EXPECT_EQ(FieldsOf(*hardCopy), FieldsOf(hard));
    // The source must stay at 0.8 after the copy has been set to 0.1.
    hardCopy->aggressiveness = 0.1f;
    EXPECT_EQ(hard.aggressiveness, 0.8f);

    AIDistanceBehaviour close;
    close.proximityRangeEnds = 30;
    close.attackProbability = 0.9f;
    auto closeCopy = close.Clone();
    EXPECT_EQ(FieldsOf(*closeCopy), FieldsOf(close));

    AIInstructionsSet set;
    set.aiInfo = New<AIInfo>();
    set.behavior = AIBehaviour::Defensive;
    auto setCopy = set.Clone();
    EXPECT_EQ(setCopy->aiInfo, set.aiInfo);  // the definition asset is shared, never copied
    EXPECT_EQ(setCopy->behavior, AIBehaviour::Defensive);

    // Nothing is set on these two, so the check is only that Clone() gives a new object. The
    // temporary Ref keeps the clone alive until the addresses have been compared.
    LobbyOptions lobby;
    NetworkUserData user;
    EXPECT_NE(lobby.Clone().get(), &lobby);
    EXPECT_NE(user.Clone().get(), &user);
}

// The default tables cannot show sharing, since two fields with one common record would both read
// new. Here the Refs are compared directly, and a write to the ground options must not appear in
// the wall options: 5 on one side, the default 2 on the other.
TEST(ConfigurationOptions, BounceOptionsForGroundAndWallAreIndependent) {
    GlobalInfo config;
    ASSERT_NE(config.groundBounceOptions, config.wallBounceOptions);
    config.groundBounceOptions->bounceKillTime = 5;
    config.groundBounceOptions->bounceForce = Sensitivity::High;
    EXPECT_EQ(config.wallBounceOptions->bounceKillTime, 2);
    EXPECT_EQ(config.wallBounceOptions->bounceForce, Sensitivity::None);
    // The same holds for the other records that appear more than once.
    EXPECT_NE(config.blockOptions->blockHitEffects, config.blockOptions->parryHitEffects);
    EXPECT_NE(config.hitOptions->weakHit, config.hitOptions->customHit3);
    EXPECT_NE(config.knockDownOptions->air, config.knockDownOptions->wallbounce);
    EXPECT_NE(config.debugOptions->p1DebugInfo, config.debugOptions->p2DebugInfo);
}

// The configuration as a whole loads through Resources::Load once every engine resource type it refers to is
// defined; until then its option records are read here one by one, as the loader reads them inside the file.
class ConfigurationReading : public ::testing::Test {
protected:
    // Resources is reached through static calls, so its state outlives a test. It is cleared first
    // and then pointed at this fixture's own directory, where the relative paths in the JSON are
    // looked up.
    void SetUp() override {
        Resources::Reset();
        Resources::SetRoot(dir.path());
    }
    // Runs before the members are destroyed, so Resources is reset while dir still exists.
    void TearDown() override { Resources::Reset(); }

    // Lays JSON text over a fresh record, so a field that the text does not mention keeps its
    // default. The field argument is the path prefix used in issue texts, such as roundOptions in
    // "config.json: roundOptions.timer"; the name config.json is only a label, as the text comes
    // from the argument. The issues of all calls in one test gather in the one report.
    template <class R>
    Ref<R> Read(const std::string& json, const std::string& field) {
        auto record = New<R>();
        platform::JsonReader reader("config.json", report);
        reader.ReadRecord(platform::Json::parse(json), *record, field);
        return record;
    }

    testing::TempDir dir;
    CapturedLog log;
    LoadReport report;
};

// Reading {} must give the same table as building the record. Both sides are computed, so the test
// follows a changed default without an edit.
TEST_F(ConfigurationReading, EmptyDocumentsKeepEveryDefaultAndNestedRecord) {
    EXPECT_EQ(FieldsOf(*Read<CameraOptions>("{}", "cameraOptions")), FieldsOf(CameraOptions{}));
    EXPECT_EQ(FieldsOf(*Read<RoundOptions>("{}", "roundOptions")), FieldsOf(RoundOptions{}));
    EXPECT_EQ(FieldsOf(*Read<ComboOptions>("{}", "comboOptions")), FieldsOf(ComboOptions{}));
    EXPECT_EQ(FieldsOf(*Read<TrainingModeOptions>("{}", "trainingModeOptions")), FieldsOf(TrainingModeOptions{}));
    EXPECT_EQ(FieldsOf(*Read<AIOptions>("{}", "aiOptions")), FieldsOf(AIOptions{}));
    EXPECT_EQ(FieldsOf(*Read<NetworkOptions>("{}", "networkOptions")), FieldsOf(NetworkOptions{}));
    // Opened further than the others, because the table of DebugOptions would show its two nested
    // records only as new, even if they were one shared object.
    auto debug = Read<DebugOptions>("{}", "debugOptions");
    ASSERT_TRUE(debug->p1DebugInfo && debug->p2DebugInfo);
    EXPECT_NE(debug->p1DebugInfo, debug->p2DebugInfo);
    EXPECT_EQ(FieldsOf(*debug->p2DebugInfo), FieldsOf(CharacterDebugInfo{}));
    // A nested record written as null is still present, with its defaults.
    auto knockDowns = Read<KnockDownOptions>(R"({"air": null, "sweep": {}})", "knockDownOptions");
    // Covers three ways to give a nested record: null for air, an empty object for sweep, and no
    // mention at all for wallbounce. All three must be present afterwards.
    ASSERT_TRUE(knockDowns->air && knockDowns->sweep && knockDowns->wallbounce);
    EXPECT_EQ(FieldsOf(*knockDowns->air), FieldsOf(SubKnockdownOptions{}));
    // Shows as well that null for a nested record is accepted without an issue, whereas a number
    // in its place is an error in the test of bad values.
    EXPECT_TRUE(report.Issues().empty());
}

// Each document sets a few fields, and the test then looks at one it set and at a neighbour it
// left out. The report is checked once at the end, so it must stay empty over all the reads.
TEST_F(ConfigurationReading, ReadsFieldsByNameAndKeepsTheDefaultsOfMissingOnes) {
    auto round = Read<RoundOptions>(R"({"totalRounds": 5, "hasTimer": false, "slowMoSpeed": 0.5})", "roundOptions");
    EXPECT_EQ(round->totalRounds, 5);
    EXPECT_FALSE(round->hasTimer);
    EXPECT_EQ(round->slowMoSpeed, 0.5f);
    EXPECT_EQ(round->timer, 99);
    EXPECT_TRUE(round->allowMovementEnd);

    // The vector is given without x, which stays at its default of 0, so the result is (0, 4,
    // -20).
    auto camera = Read<CameraOptions>(R"({"initialDistance": {"y": 4, "z": -20}, "maxZoom": 60})", "cameraOptions");
    EXPECT_EQ(Render(camera->initialDistance), "(0, 4, -20)");
    EXPECT_EQ(camera->maxZoom, 60);
    EXPECT_EQ(camera->minZoom, 38);

    auto knockDowns = Read<KnockDownOptions>(
        R"({"crumple": {"quickStandButtons": [1, 16], "predefinedPushForce": {"x": 2, "y": 3}, "standUpTime": 1}})",
        "knockDownOptions");
    // The numbers 1 and 16 in the list are read as Back and Start. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(knockDowns->crumple->quickStandButtons, (std::vector<ButtonPress>{ButtonPress::Back, ButtonPress::Start}));
    EXPECT_EQ(Render(knockDowns->crumple->predefinedPushForce), "(2, 3)");
    EXPECT_EQ(knockDowns->crumple->standUpTime, 1);
    // Only crumple was mentioned, so its sibling high still has 0.6 while crumple has 1.
    EXPECT_EQ(knockDowns->high->standUpTime, 0.6f);

    auto ai = Read<AIOptions>(R"({"engine": 1, "inputFrequency": 0.5,
        "difficultySettings": [{"difficultyLevel": 5, "startupBehavior": 4}, null],
        "distanceBehaviour": [{"characterDistance": 6, "proximityRangeEnds": 40}]})",
                              "aiOptions");
    EXPECT_EQ(ai->engine, AIEngine::FuzzyAI);
    EXPECT_EQ(ai->inputFrequency, 0.5f);
    // Asserted before indexing. The list has two entries because the null in the document keeps
    // its place.
    ASSERT_EQ(ai->difficultySettings.size(), 2u);
    EXPECT_EQ(ai->difficultySettings[0]->difficultyLevel, AIDifficultyLevel::Impossible);
    EXPECT_EQ(ai->difficultySettings[0]->startupBehavior, AIBehaviour::Aggressive);
    EXPECT_EQ(ai->difficultySettings[0]->ruleCompliance, 0.9f);
    // A null array element stays null, unlike a null for a record held in a field, which leaves
    // the default record in place. Code that walks this list has to expect empty entries.
    EXPECT_EQ(ai->difficultySettings[1], nullptr);
    EXPECT_EQ(ai->selectedDifficulty, nullptr);
    ASSERT_EQ(ai->distanceBehaviour.size(), 1u);
    // The 6 in the document is the stored number of CharacterDistance::Other.
    EXPECT_EQ(ai->distanceBehaviour[0]->characterDistance, CharacterDistance::Other);
    EXPECT_EQ(ai->distanceBehaviour[0]->proximityRangeEnds, 40);
    EXPECT_EQ(ai->distanceBehaviour[0]->attackProbability, 0.5f);

    auto network = Read<NetworkOptions>(R"({"port": 9000, "automaticFrameDelay": true})", "networkOptions");
    EXPECT_EQ(network->port, 9000);
    EXPECT_TRUE(network->automaticFrameDelay);
    EXPECT_EQ(network->maxFrameDelay, 10);
    EXPECT_TRUE(report.Issues().empty());
}

// The two paths differ as text, yet ai/./defensive.json names the same file as ai/defensive.json.
// Equal Refs show that both spellings lead to one asset, so it is not loaded a second time as a
// separate object. The second document omits behavior, which stays at Any.
TEST_F(ConfigurationReading, InstructionSetsShareTheAIAssetTheyName) {
    dir.Write("ai/defensive.json", "{}");
    auto a = Read<AIInstructionsSet>(R"({"aiInfo": "ai/defensive.json", "behavior": 2})", "aiInstructionsSet[0]");
    auto b = Read<AIInstructionsSet>(R"({"aiInfo": "ai/./defensive.json"})", "aiInstructionsSet[1]");
    EXPECT_TRUE(report.Issues().empty());
    ASSERT_TRUE(a->aiInfo);
    EXPECT_EQ(a->aiInfo, b->aiInfo);
    EXPECT_EQ(a->aiInfo->name, "defensive");
    EXPECT_EQ(a->behavior, AIBehaviour::Defensive);
    EXPECT_EQ(b->behavior, AIBehaviour::Any);
}

// Works in two halves. The first reads one bad document at a time and checks its single issue; the
// second lets several documents write to the shared report and then checks the complete list,
// order included.
TEST_F(ConfigurationReading, BadValuesNameFileAndFieldAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        LogLevel level;
        const char* text;
    };
    // A value of the wrong type is an error, an unknown field name only a warning. In both
    // situations the record must end up with its defaults.
    const Case roundCases[] = {
        {R"({"totalRounds": "three"})", LogLevel::Error,
         "config.json: roundOptions.totalRounds: expected a whole number, found string"},
        {R"({"timer": true})", LogLevel::Error, "config.json: roundOptions.timer: expected a number, found boolean"},
        {R"({"rounds": 2})", LogLevel::Warning, "config.json: roundOptions.rounds: unknown field"},
    };
    for (const auto& c : roundCases) {
        SCOPED_TRACE(c.json);
        LoadReport r;
        // Builds a reader on the case's own report instead of calling Read, which writes to the
        // fixture's report. The second half compares that report as a whole, so nothing from these
        // cases may be in it.
        platform::JsonReader reader("config.json", r);
        RoundOptions round;
        reader.ReadRecord(platform::Json::parse(c.json), round, "roundOptions");
        ASSERT_TRUE(testing::OnlyIssue(r, c.level, c.text));
        // The same text goes to the report and to the log. The log is not cleared between cases,
        // so this asks only whether the text is there and not whether it is the only one.
        EXPECT_TRUE(log.Contains(c.text));
        EXPECT_EQ(FieldsOf(round), FieldsOf(RoundOptions{}));
    }

    // Good and bad values stand side by side: button 0 is accepted and 99 refused, and p1Life 2 is
    // accepted while p2Gauge 3 is one past the last number.
    auto knockDowns = Read<KnockDownOptions>(R"({"air": {"delayedStandButtons": [0, 99]}})", "knockDownOptions");
    auto training = Read<TrainingModeOptions>(R"({"p2Gauge": 3, "p1Life": 2})", "trainingModeOptions");
    auto ai = Read<AIOptions>(R"({"selectedDifficultyLevel": 6, "difficultySettings": [{"startupBehavior": -1}]})",
                              "aiOptions");
    auto debug = Read<DebugOptions>(R"({"p1DebugInfo": 1})", "debugOptions");
    std::vector<std::string> texts;
    for (const auto& issue : report.Issues()) texts.push_back(issue.Text());
    // The order is not that of the documents. The AI text gives selectedDifficultyLevel first, yet
    // the issue inside difficultySettings is expected first, which matches the order of the fields
    // in AIOptions.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "config.json: knockDownOptions.air.delayedStandButtons[1]: unknown enumeration number 99",
                         "config.json: trainingModeOptions.p2Gauge: unknown enumeration number 3",
                         "config.json: aiOptions.difficultySettings[0].startupBehavior: unknown enumeration number -1",
                         "config.json: aiOptions.selectedDifficultyLevel: unknown enumeration number 6",
                         "config.json: debugOptions.p1DebugInfo: expected an object, found number",
                     }));
    // One refused value does not stop the rest of the record: p2Gauge keeps its default while
    // p1Life from the same document is read.
    EXPECT_EQ(training->p2Gauge, LifeBarTrainingMode::Refill);
    EXPECT_EQ(training->p1Life, LifeBarTrainingMode::Normal);
    EXPECT_EQ(ai->selectedDifficultyLevel, AIDifficultyLevel::Normal);
    EXPECT_EQ(ai->difficultySettings[0]->startupBehavior, AIBehaviour::Any);
    // A number cannot be read as a record, so the one created with DebugOptions is left in place
    // with its defaults.
    ASSERT_TRUE(debug->p1DebugInfo);
    EXPECT_TRUE(debug->p1DebugInfo->currentMove);
}

// Every enumeration of the configuration accepts its last stored number and refuses the next one.
TEST_F(ConfigurationReading, EnumerationsRefuseNumbersOutsideTheirRange) {
    platform::JsonReader reader("config.json", report);
    // The first argument serves only to carry the enumeration type. The variable takes the last
    // number and must still hold it after the two refused reads, while the report grows by exactly
    // two. For BlockType with last 14 this means that 14 is stored and that 15 and -1 are refused.
    // The issue count is taken at the start because all calls share one report.
    auto check = [&](auto value, int last, const char* name) {
        SCOPED_TRACE(name);
        using E = decltype(value);
        size_t issues = report.Issues().size();
        E read{};
        reader.ReadValue(platform::Json(last), read, name);
        EXPECT_EQ(static_cast<int>(read), last);
        reader.ReadValue(platform::Json(last + 1), read, name);
        reader.ReadValue(platform::Json(-1), read, name);
        EXPECT_EQ(static_cast<int>(read), last);
        EXPECT_EQ(report.Issues().size(), issues + 2);
    };
    // The second argument is the highest stored number. It has to be raised when an enumerator is
    // added at the end, otherwise last + 1 is accepted and the check fails.
    check(StorageMode{}, 1, "StorageMode");
    check(ExecutionBufferType{}, 2, "ExecutionBufferType");
    check(Sensitivity{}, 3, "Sensitivity");
    check(ComboDisplayMode{}, 1, "ComboDisplayMode");
    check(AirJuggleDeteriorationType{}, 1, "AirJuggleDeteriorationType");
    check(AirRecoveryType{}, 2, "AirRecoveryType");
    check(BlockType{}, 14, "BlockType");
    check(ParryType{}, 14, "ParryType");
    check(ParryStunType{}, 1, "ParryStunType");
    check(HitEffectSpawnPoint{}, 2, "HitEffectSpawnPoint");
    check(InputManagerType{}, 2, "InputManagerType");
    check(LifeBarTrainingMode{}, 2, "LifeBarTrainingMode");
    check(ButtonPress{}, 16, "ButtonPress");
    check(InputReferenceType{}, 2, "InputReferenceType");
    check(AIEngine{}, 1, "AIEngine");
    check(AIDifficultyLevel{}, 5, "AIDifficultyLevel");
    check(AIBehaviour{}, 5, "AIBehaviour");
    check(AIDesirability{}, 6, "AIDesirability");
    check(AIDesirabilityCalculation{}, 3, "AIDesirabilityCalculation");
    check(AIConditionType{}, 9, "AIConditionType");
    check(AIReactionType{}, 11, "AIReactionType");
    check(AITarget{}, 1, "AITarget");
    check(AIBoolean{}, 1, "AIBoolean");
    check(AIHealthStatus{}, 7, "AIHealthStatus");
    check(AIDamage{}, 5, "AIDamage");
    check(AIHorizontalMovement{}, 2, "AIHorizontalMovement");
    check(AIVerticalMovement{}, 2, "AIVerticalMovement");
    check(AIMovementSpeed{}, 5, "AIMovementSpeed");
    check(AIBlocking{}, 2, "AIBlocking");
    // Depends on AIBlocking being the last check and -1 the last number that check tries. The name
    // passed to check takes the place of the field path in the text.
    EXPECT_EQ(report.Issues().back().Text(), "config.json: AIBlocking: unknown enumeration number -1");
}

// Story cleaning against a configuration of a given number of characters and stages.
class StoryValidation : public ::testing::Test {
protected:
    // Only the two counts matter to these tests, so the characters and stages are left as fresh
    // records. It appends to lists that are empty in a new GlobalInfo, so a test calls it once to
    // get the totals it names.
    void Configure(int characterCount, int stageCount) {
        for (int i = 0; i < characterCount; ++i) config.characters.push_back(New<CharacterInfo>());
        for (int i = 0; i < stageCount; ++i) config.stages.push_back(New<StageOptions>());
    }

    // Fills the list that a new battle already has. Neither the character nor the stages are
    // checked, since the tests pass numbers outside the range on purpose.
    static Ref<StoryModeBattle> Battle(int character, std::vector<int> stages) {
        auto battle = New<StoryModeBattle>();
        battle->opponentCharacterIndex = character;
        *battle->possibleStagesIndexes = std::move(stages);
        return battle;
    }

    // Each inner list becomes one group, in the given order, and a null battle is passed on as it
    // is. Battles are held by Ref, so a test that keeps its own Ref can still look at a battle
    // after the cleaning has dropped it. The groups are taken by value so that their lists can be
    // moved out.
    static Ref<CharacterStory> Story(std::vector<std::vector<Ref<StoryModeBattle>>> groups) {
        auto story = New<CharacterStory>();
        for (auto& battles : groups) {
            auto group = New<FightsGroup>();
            group->opponents = std::move(battles);
            story->fightsGroups.push_back(group);
        }
        return story;
    }

    // Returns a copy that can be compared with a plain vector. It reads through the list pointer
    // without a check, so it is not meant for a battle whose list has been set to null.
    static std::vector<int> Stages(const Ref<StoryModeBattle>& battle) { return *battle->possibleStagesIndexes; }

    // A new configuration for every test, which makes the numbers given to Configure the exact
    // sizes of the lists.
    GlobalInfo config;
    CapturedLog log;
};

// With five characters and four stages the valid indexes are 0 to 4 and 0 to 3. Character 7 is
// dropped together with its battle, while stage 9 is only taken out of a battle that stays. The
// direction of the walk decides the fallback: had the middle battle been removed first, the last
// one would have stood at index 1 and received 1 instead of 2.
TEST_F(StoryValidation, DropsUnknownOpponentsAndGivesAStagelessBattleItsIndexAtThatMoment) {
    Configure(5, 4);
    auto first = Battle(0, {1, 3});
    auto unknown = Battle(7, {0});
    auto third = Battle(4, {9});
    auto story = Story({{first, unknown, third}});
    config.ValidateCharacterStory(story);
    const auto& opponents = story->fightsGroups[0]->opponents;
    ASSERT_EQ(opponents.size(), 2u);
    EXPECT_EQ(opponents[0], first);
    EXPECT_EQ(opponents[1], third);
    EXPECT_EQ(Stages(first), (std::vector<int>{1, 3}));
    // Walked from the last battle down, the third battle was still at index 2 when its list emptied: 2 % 4.
    EXPECT_EQ(Stages(third), std::vector<int>{2});
    // Dropping battles and stage indexes is ordinary cleaning and does not log an error.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// With two stages, {9, 0, -1, 1, 2} shrinks to {0, 1}: negative and too large indexes go, and the
// rest keep their order. A list that was empty from the start and one that becomes empty are
// treated alike, and both receive the battle's index modulo the number of stages.
TEST_F(StoryValidation, KeepsValidStageIndexesInOrderAndWrapsTheFallbackIndex) {
    Configure(2, 2);
    auto mixed = Battle(1, {9, 0, -1, 1, 2});
    auto negative = Battle(-1, {0});
    auto stageless = Battle(0, {});
    auto late = Battle(1, {-3});
    // The second group holds opponents 5 and 2. With two characters the valid indexes are 0 and 1,
    // so 2 tests the first number past the end.
    auto story = Story({{mixed, negative, stageless, late}, {Battle(5, {}), Battle(2, {})}});
    config.ValidateCharacterStory(story);
    const auto& opponents = story->fightsGroups[0]->opponents;
    ASSERT_EQ(opponents.size(), 3u);
    EXPECT_EQ(opponents[0], mixed);
    EXPECT_EQ(opponents[1], stageless);
    EXPECT_EQ(opponents[2], late);
    EXPECT_EQ(Stages(mixed), (std::vector<int>{0, 1}));
    EXPECT_EQ(Stages(stageless), std::vector<int>{0});  // index 2 % 2
    EXPECT_EQ(Stages(late), std::vector<int>{1});       // index 3 % 2
    // A group that loses its last opponent stays in the story as an empty group.
    EXPECT_TRUE(story->fightsGroups[1]->opponents.empty());
}

// Without stages there is no index to fall back to, and a remainder by zero would be undefined, so
// the lists have to stay empty. The battles stay too, since their opponents 0 and 2 are valid
// among three characters.
TEST_F(StoryValidation, WithoutStagesEveryStageListEndsEmpty) {
    Configure(3, 0);
    auto a = Battle(0, {0, 2});
    auto b = Battle(2, {});
    auto story = Story({{a}, {b}});
    config.ValidateCharacterStory(story);
    EXPECT_TRUE(Stages(a).empty());
    EXPECT_TRUE(Stages(b).empty());
    EXPECT_EQ(story->fightsGroups[0]->opponents.size(), 1u);
    EXPECT_EQ(story->fightsGroups[1]->opponents.size(), 1u);
}

// Groups are walked from first to last, but the battles in a group from last to first. In the
// second group the battle at index 2 is therefore cleaned, the null at index 1 ends the walk, and
// index 0 is not reached. Nothing already done is taken back, so a caller can be left with a
// partly cleaned story.
TEST_F(StoryValidation, AMissingPartEndsTheCleaningWithAnErrorAndKeepsWhatWasDone) {
    Configure(2, 2);
    auto cleaned = Battle(9, {});
    auto before = Battle(0, {7});  // processed before the walk reaches the missing battle
    auto untouched = Battle(1, {8});
    auto laterGroup = Battle(9, {});

    auto story = Story({{cleaned}, {untouched, nullptr, before}, {laterGroup}});
    config.ValidateCharacterStory(story);
    // A single error, because the walk ends at the first missing part instead of going on to
    // collect more.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(story->fightsGroups[0]->opponents.empty());           // the finished group keeps its cleaning
    EXPECT_EQ(story->fightsGroups[1]->opponents.size(), 3u);          // the stopped group keeps its list
    EXPECT_EQ(Stages(before), std::vector<int>{0});                   // 2 % 2, cleaned before the stop
    EXPECT_EQ(Stages(untouched), std::vector<int>{8});                // never reached
    EXPECT_EQ(story->fightsGroups[2]->opponents.size(), 1u);          // never reached

    // Cleared before each further story so that the count of one error belongs to that story
    // alone.
    log.Clear();
    auto noStageList = Battle(0, {});
    // A missing stage list stops the walk just as a missing battle does. Opponent 0 is valid, so
    // it is the list that causes the stop, and the battle with opponent 9 in the next group is
    // left standing.
    noStageList->possibleStagesIndexes = nullptr;
    auto another = Battle(9, {});
    story = Story({{noStageList}, {another}});
    config.ValidateCharacterStory(story);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(story->fightsGroups[1]->opponents.size(), 1u);

    log.Clear();
    story = Story({{Battle(9, {})}});
    // Puts a null group between two groups that would each lose their only battle. The first ends
    // up empty, while the third keeps its battle because the walk stops at the gap.
    story->fightsGroups.push_back(nullptr);
    // Builds a second story only to take its finished group.
    story->fightsGroups.push_back(Story({{Battle(9, {})}})->fightsGroups[0]);
    config.ValidateCharacterStory(story);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(story->fightsGroups[0]->opponents.empty());
    EXPECT_EQ(story->fightsGroups[2]->opponents.size(), 1u);

    log.Clear();
    // A null story counts as nothing to do: the call returns, and no line of any level is logged.
    config.ValidateCharacterStory(nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace vorn
