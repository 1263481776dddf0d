/*
 * Loads the designer data under a content folder and gathers its problems in one LoadReport.
 * CheckContent drives the work: it resets the resources, points them at the folder, registers the
 * loaders, loads the configuration and cross-checks it, then loads the loose assets folder by
 * folder. The helpers take loaded data and add errors or warnings that carry the file and the
 * field path of the value at fault. Models and the stage screen are instantiated to read their
 * components, and the copies are destroyed again. The AI check comes after the character files are
 * loaded, because loose and configured characters both feed it.
 */
#include "game/ContentCheck.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <set>

#include "game/GameTypes.h"
#include "data/GlobalInfo.h"
#include "data/MoveInfo.h"
#include "fighter/HitBoxesScript.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioBackend.h"
#include "platform/object/ModelTemplate.h"
#include "platform/object/World.h"
#include "controllers/ai/AIInferenceSystem.h"
#include "data/GlobalInfo.h"
#include "data/MoveInfo.h"
#include "platform/input/InputMap.h"
#include "platform/resources/Resources.h"
#include "data/Loading.h"
#include "platform/ui/UiTemplate.h"
#include "screens/StageSelectionScreen.h"

namespace vorn {
namespace fs = std::filesystem;
using platform::LoadReport;
using platform::Resources;

namespace {

// Builds the field paths of the report, and nests: Index(Index("hits", 2) + ".hurtBoxes", 0) gives
// "hits[2].hurtBoxes[0]".
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Walks fights groups, then battles, then stage indexes. A missing group or battle is reported and
// skipped, so one gap does not hide the problems after it. The indexes are judged against the
// lists of the config passed in, so it has to be the configuration the story belongs to.
void CheckStory(const Ref<CharacterStory>& story, const std::string& path, const GlobalInfo& config,
                const std::string& file, LoadReport& report) {
    // A story is optional: null passes without a report.
    if (!story) return;
    const auto characters = config.characters.size();
    const auto stages = config.stages.size();
    for (size_t g = 0; g < story->fightsGroups.size(); ++g) {
        const auto& group = story->fightsGroups[g];
        const std::string groupPath = Index(path + ".fightsGroups", g);
        if (!group) {
            report.Error(file, groupPath, "missing fights group");
            continue;
        }
        for (size_t b = 0; b < group->opponents.size(); ++b) {
            const auto& battle = group->opponents[b];
            const std::string battlePath = Index(groupPath + ".opponents", b);
            if (!battle) {
                report.Error(file, battlePath, "missing battle");
                continue;
            }
            const int character = battle->opponentCharacterIndex;
            // With 4 characters, 0 to 3 pass, while 4 and -1 are errors. The range test has to
            // come before the lookup in the next branch, which indexes the list with this same
            // value.
            if (character < 0 || static_cast<size_t>(character) >= characters)
                report.Error(file, battlePath + ".opponentCharacterIndex",
                             "index " + std::to_string(character) + " out of range (" + std::to_string(characters) +
                                 " characters)");
            else if (!config.characters[character])
                report.Error(file, battlePath + ".opponentCharacterIndex",
                             "index " + std::to_string(character) + " names a missing character");
            // The stage list is optional too; an absent or empty one gives nothing to check.
            if (!battle->possibleStagesIndexes) continue;
            const auto& indexes = *battle->possibleStagesIndexes;
            for (size_t s = 0; s < indexes.size(); ++s) {
                if (indexes[s] < 0 || static_cast<size_t>(indexes[s]) >= stages)
                    report.Error(file, Index(battlePath + ".possibleStagesIndexes", s),
                                 "index " + std::to_string(indexes[s]) + " out of range (" + std::to_string(stages) +
                                     " stages)");
            }
        }
    }
}

// A folder that does not exist gives an empty list, so content may leave out any of the folders
// searched this way.
std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    // The calls that take ec hand back a failure in it instead of throwing; an error ends the walk
    // and keeps the files found so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // extension() is the part from the last dot on, so "a.ui.json" counts as ".json" here. A
        // caller that wants only UI templates has to filter further.
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory iteration has no specified order; sorting makes the loads, and so the report, come
    // in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// BodyPart::none asks for no part and passes. Any other part has to be among those the caller
// collected from the model, and a miss is a warning, not an error.
void CheckPart(const std::set<BodyPart>& parts, BodyPart part, const std::string& file, const std::string& field,
               const std::string& model, LoadReport& report) {
    if (part == BodyPart::none || parts.count(part)) return;
    report.Warning(file, field,
                   "body part " + std::to_string(static_cast<int>(part)) + " has no hit box on the model \"" + model +
                       "\"; it is placed at the world origin");
}

// Every body part a move places a hurt box, projectile or effect on must have a hit box on the character's model.
void CheckModelParts(const CharacterInfo& character, LoadReport& report) {
    // Without a prefab there is no model to compare the moves with.
    if (!character.characterPrefab) return;
    // The hit boxes are components of the model, so a copy has to be built to read them.
    auto model = platform::Instantiate(*character.characterPrefab.asset);
    if (!model) return;
    std::set<BodyPart> parts;
    // A model without a HitBoxesScript leaves the set empty, and then each part a move names,
    // other than none, is warned about.
    if (auto boxes = model->GetComponentInChildren<HitBoxesScript>(true)) {
        for (const auto& box : boxes->hitBoxes) parts.insert(box->bodyPart);
    }
    // The set of parts is all that is needed from here on. CheckContent runs World::EndOfFrame
    // once the last character is through, which finishes the destruction.
    platform::World::Destroy(model);
    const std::string& modelName = character.characterPrefab.path;
    // Compares moves by address, so a move listed in two move sets is reported once. The set
    // starts empty for each character, because the same move may fit one model and not another.
    std::set<const MoveInfo*> seen;
    for (const auto& moveSet : character.moves) {
        if (!moveSet) continue;
        for (const auto& move : moveSet->attackMoves) {
            if (!move || !seen.insert(move.get()).second) continue;
            // The warning belongs to the move's own asset file, where the body part is written,
            // not to the character's.
            const std::string& file = move->assetPath;
            for (size_t h = 0; h < move->hits.size(); ++h) {
                // The second hurt box of the first hit is reported as
                // "hits[0].hurtBoxes[1].bodyPart".
                for (size_t b = 0; b < move->hits[h]->hurtBoxes.size(); ++b) {
                    CheckPart(parts, move->hits[h]->hurtBoxes[b]->bodyPart, file,
                              Index(Index("hits", h) + ".hurtBoxes", b) + ".bodyPart", modelName, report);
                }
            }
            for (size_t i = 0; i < move->projectiles.size(); ++i) {
                CheckPart(parts, move->projectiles[i]->bodyPart, file, Index("projectiles", i) + ".bodyPart", modelName,
                          report);
            }
            for (size_t i = 0; i < move->particleEffects.size(); ++i) {
                CheckPart(parts, move->particleEffects[i]->particleEffect->bodyPart, file,
                          Index("particleEffects", i) + ".particleEffect.bodyPart", modelName, report);
            }
        }
    }
}

// Builds the inference system of every AI definition a character lists, once per asset.
void CheckAIDefinitions(const std::vector<Ref<CharacterInfo>>& characters, LoadReport& report) {
    // Keyed by the address of the definition, so characters that share one loaded AIInfo build it
    // once. This also covers a character that reaches the list both from its own file and through
    // the configuration.
    std::set<const AIInfo*> checked;
    for (const auto& character : characters) {
        if (!character) continue;
        for (const auto& set : character->aiInstructionsSet)
            if (set && set->aiInfo && checked.insert(set->aiInfo.get()).second)
                CheckAIDefinition(*set->aiInfo, report);
    }
}

// Every configured input names an axis or a button of the input definitions.
void CheckPlayerInputs(const GlobalInfo& config, const std::string& file, LoadReport& report) {
    // Content that configures no player inputs needs no input.json, so its absence is an error
    // only when there is something to look up.
    const bool anyInput = !config.player1_Inputs.empty() || !config.player2_Inputs.empty();
    if (!anyInput) return;
    const std::string inputFile = "input.json";
    if (!fs::is_regular_file(Resources::Root() / inputFile)) {
        report.Error(inputFile, "", "missing file \"" + inputFile + "\": the configured player inputs read nothing");
        return;
    }
    auto definitions = Resources::Load<platform::InputDefinitions>(inputFile, report);
    if (!definitions) return;
    // The names are looked up in a map built here from the loaded definitions, apart from the map
    // the running game reads.
    platform::InputMap map;
    map.Build(*definitions, inputFile, report);
    // Runs once per player; "array" is the configuration field the entries came from and starts
    // the path in the report. Null entries are skipped.
    auto check = [&](const std::vector<Ref<InputReferences>>& references, const std::string& array) {
        for (size_t i = 0; i < references.size(); ++i) {
            const auto& reference = references[i];
            if (!reference) continue;
            const std::string path = Index(array, i);
            // The two axis types look their name up among the axes; any other input type looks it
            // up among the buttons.
            const bool axis = reference->inputType == InputReferenceType::HorizontalAxis ||
                              reference->inputType == InputReferenceType::VerticalAxis;
            const std::string& name = reference->inputButtonName;
            // The kind has to match: a horizontal axis named "Jump" is an error when the
            // definitions have "Jump" only as a button.
            if (axis ? !map.HasAxis(name) : !map.HasButton(name))
                report.Error(file, path + ".inputButtonName",
                             std::string("no ") + (axis ? "axis" : "button") + " \"" + name + "\" in " + inputFile);
            // The joystick axis is optional and read for axis inputs only: an empty name passes, a
            // given one has to exist.
            const std::string& joystick = reference->joystickAxisName;
            if (axis && !joystick.empty() && !map.HasAxis(joystick))
                report.Error(file, path + ".joystickAxisName", "no axis \"" + joystick + "\" in " + inputFile);
        }
    };
    check(config.player1_Inputs, "player1_Inputs");
    check(config.player2_Inputs, "player2_Inputs");
}

// A screen field's template must carry, on its root, a component of the class the manager shows it as.
void CheckScreenClass(const Resource<Template>& screen, const char* expected, const std::string& field,
                      const std::string& file, LoadReport& report) {
    // Only templates read from data say what their root carries.
    if (!screen || !screen.path.ends_with(".ui.json")) return;
    // One match is enough: a root type passes when it is the expected class or lists it among its
    // bases, so a specialised screen can stand in for the general one.
    for (const auto& name : screen->rootTypes) {
        const auto* type = platform::UiComponentTypes::Find(name);
        // A name the component types do not know cannot count as a match, but it still appears in
        // the list of the error below.
        if (!type) continue;
        if (type->name == expected) return;
        for (const auto& base : type->bases)
            if (base == expected) return;
    }
    // Joins the root's type names with ", " so that the error shows what the template carries
    // instead.
    std::string found;
    for (const auto& name : screen->rootTypes) found += (found.empty() ? "" : ", ") + name;
    report.Error(file, field,
                 "the template \"" + screen.path + "\" has no " + expected + " on its root" +
                     (found.empty() ? std::string() : " (it has " + found + ")"));
}

// Checks two sets of screens: the fixed ones of gameGUI, through a table, and those of the
// stories, which have to be StoryModeScreen.
void CheckScreenClasses(const GlobalInfo& config, const std::string& file, LoadReport& report) {
    if (const auto& gui = config.gameGUI) {
        // One row of the table: the field's name for the report, the member to read it from, and
        // the class its root has to carry.
        struct Field {
            const char* name;
            Resource<Template> GameGUI::*member;
            const char* expected;
        };
        // A screen of GameGUI is checked only if it has a row here, so a new screen field needs a
        // new row. The class names are compared as text with the registered component names and
        // have to match them exactly.
        static constexpr Field kScreens[] = {
            {"introScreen", &GameGUI::introScreen, "IntroScreen"},
            {"mainMenuScreen", &GameGUI::mainMenuScreen, "MainMenuScreen"},
            {"optionsScreen", &GameGUI::optionsScreen, "OptionsScreen"},
            {"creditsScreen", &GameGUI::creditsScreen, "CreditsScreen"},
            {"pauseScreen", &GameGUI::pauseScreen, "PauseScreen"},
            {"characterSelectionScreen", &GameGUI::characterSelectionScreen, "CharacterSelectionScreen"},
            {"stageSelectionScreen", &GameGUI::stageSelectionScreen, "StageSelectionScreen"},
            {"loadingBattleScreen", &GameGUI::loadingBattleScreen, "LoadingBattleScreen"},
            {"battleGUI", &GameGUI::battleGUI, "BattleGUI"},
            {"storyModeContinueScreen", &GameGUI::storyModeContinueScreen, "StoryModeContinueScreen"},
            {"storyModeGameOverScreen", &GameGUI::storyModeGameOverScreen, "StoryModeScreen"},
            {"storyModeCongratulationsScreen", &GameGUI::storyModeCongratulationsScreen, "StoryModeScreen"},
            {"versusModeScreen", &GameGUI::versusModeScreen, "VersusModeScreen"},
            {"versusModeAfterBattleScreen", &GameGUI::versusModeAfterBattleScreen, "VersusModeAfterBattleScreen"},
            {"connectionLostScreen", &GameGUI::connectionLostScreen, "ConnectionLostScreen"},
            {"hostGameScreen", &GameGUI::hostGameScreen, "HostGameScreen"},
            {"joinGameScreen", &GameGUI::joinGameScreen, "JoinGameScreen"},
            {"networkGameScreen", &GameGUI::networkGameScreen, "NetworkGameScreen"},
            {"bluetoothGameScreen", &GameGUI::bluetoothGameScreen, "BluetoothGameScreen"},
        };
        // Reads each row's screen through its member pointer; the pause screen is reported as
        // "gameGUI.pauseScreen".
        for (const Field& f : kScreens)
            CheckScreenClass((*gui).*f.member, f.expected, std::string("gameGUI.") + f.name, file, report);
    }
    // Covers the opening and ending of a story and the conversations around each of its battles.
    auto story = [&](const CharacterStory& s, const std::string& path) {
        CheckScreenClass(s.opening, "StoryModeScreen", path + ".opening", file, report);
        CheckScreenClass(s.ending, "StoryModeScreen", path + ".ending", file, report);
        for (size_t g = 0; g < s.fightsGroups.size(); ++g) {
            // Missing groups and battles are passed over silently here, since CheckStory is what
            // reports them.
            if (!s.fightsGroups[g]) continue;
            const auto& opponents = s.fightsGroups[g]->opponents;
            for (size_t b = 0; b < opponents.size(); ++b) {
                if (!opponents[b]) continue;
                const std::string battle = Index(Index(path + ".fightsGroups", g) + ".opponents", b);
                CheckScreenClass(opponents[b]->conversationBeforeBattle, "StoryModeScreen",
                                 battle + ".conversationBeforeBattle", file, report);
                CheckScreenClass(opponents[b]->conversationAfterBattle, "StoryModeScreen",
                                 battle + ".conversationAfterBattle", file, report);
            }
        }
    };
    if (const auto& storyMode = config.storyMode) {
        // The default story and the character stories go through the same lambda; only the path
        // that starts their fields differs.
        if (storyMode->defaultStory) story(*storyMode->defaultStory, "storyMode.defaultStory");
        if (const auto& stories = storyMode->characterStories)
            for (size_t i = 0; i < stories->_values.size(); ++i)
                if (stories->_values[i])
                    story(*stories->_values[i], Index("storyMode.characterStories._values", i));
    }
}

// Menus read confirm before cancel: with both on one button, cancel never happens.
void CheckMenuButtons(const GlobalInfo& config, const std::string& file, LoadReport& report) {
    // Without input options there are no buttons to compare. The clash is a warning because the
    // content still loads with it.
    if (config.inputOptions && config.inputOptions->confirmButton == config.inputOptions->cancelButton)
        report.Warning(file, "inputOptions.cancelButton",
                       "the same button as inputOptions.confirmButton: menus confirm and never cancel with it");
}

// The stage screens step through config.stages; a grid also needs whole rows.
void CheckStageScreen(const GlobalInfo& config, const std::string& file, LoadReport& report) {
    // Without a GUI the reference binds to an empty Resource, which lives as long as the reference
    // does, and the next test returns.
    const Resource<Template>& screen = config.gameGUI ? config.gameGUI->stageSelectionScreen : Resource<Template>();
    if (!screen) return;
    // Reported only when a stage selection screen is configured; content without one may leave the
    // stage list empty.
    if (config.stages.empty())
        report.Warning(file, "stages", "no stage: the stage selection screen has nothing to choose");
    // stagesPerRow is a field of the screen's component, so a copy of the template is built to
    // read it.
    auto copy = platform::Instantiate(*screen.asset);
    if (!copy) return;
    // Only a grid screen has rows; a stage screen of another class passes. The lowest value that
    // gives no warning is 1.
    if (auto grid = copy->GetComponent<GridStageSelectionScreen>(); grid && grid->stagesPerRow < 1)
        report.Warning(screen.path, "stagesPerRow",
                       "below 1: the grid has no rows, and its cursor moves do nothing");
    // Released like the model copies, by the World::EndOfFrame that CheckContent runs later.
    platform::World::Destroy(copy);
}

}  // namespace

// Takes the default story first, then the story of each character; a configuration without a story
// mode has nothing to check.
void CheckStoryIndexes(const GlobalInfo& config, const std::string& file, LoadReport& report) {
    const auto& storyMode = config.storyMode;
    if (!storyMode) return;
    CheckStory(storyMode->defaultStory, "storyMode.defaultStory", config, file, report);
    if (!storyMode->characterStories) return;
    const auto& stories = *storyMode->characterStories;
    // Keys and values are parallel lists, and the loop covers the entries that have both: 2 keys
    // with 3 values check 2 stories.
    for (size_t i = 0; i < stories._keys.size() && i < stories._values.size(); ++i)
        CheckStory(stories._values[i], Index("storyMode.characterStories._values", i), config, file, report);
}

// Returns the report with the configuration, which is null when config.json could not be loaded;
// the loose folders are checked even then. The reset and the new root act on the shared Resources
// and stay in force after the return, so a caller that had content loaded has to set it up again.
// Reset, root and registration have to come before the first load, in this order.
ContentCheck CheckContent(const fs::path& root) {
    ContentCheck check;
    Resources::Reset();
    Resources::SetRoot(root);
    // The reset forgot the loaders of the engine resources; models, clips and UI templates are checked through them.
    RegisterContentTypes();
    const std::string configFile = "config.json";
    check.config = Resources::Load<GlobalInfo>(configFile, check.report);
    // These checks read across the whole configuration and need it loaded.
    if (check.config) {
        for (size_t i = 0; i < check.config->characters.size(); ++i)
            if (!check.config->characters[i])
                check.report.Error(configFile, Index("characters", i), "missing character");
        CheckStoryIndexes(*check.config, configFile, check.report);
        CheckPlayerInputs(*check.config, configFile, check.report);
        CheckScreenClasses(*check.config, configFile, check.report);
        CheckMenuButtons(*check.config, configFile, check.report);
        CheckStageScreen(*check.config, configFile, check.report);
    }
    // A failed load may leave a null entry in this list; CheckAIDefinitions skips those.
    std::vector<Ref<CharacterInfo>> characters;
    // Resource paths are relative to the root and use forward slashes on every platform, as in
    // "characters/a/b.json".
    for (auto& file : JsonFilesUnder(root / "characters"))
        characters.push_back(Resources::Load<CharacterInfo>(fs::relative(file, root).generic_string(), check.report));
    // The result is dropped: the load itself is the check, and its problems land in the report.
    for (auto& file : JsonFilesUnder(root / "moves"))
        Resources::Load<MoveInfo>(fs::relative(file, root).generic_string(), check.report);
    // Models and stages are both templates, so one loop loads the two folders.
    for (const char* folder : {"models", "stages"}) {
        for (auto& file : JsonFilesUnder(root / folder))
            Resources::LoadResource<Template>(fs::relative(file, root).generic_string(), check.report);
    }
    for (auto& file : JsonFilesUnder(root / "clips"))
        Resources::LoadResource<AnimationClip>(fs::relative(file, root).generic_string(), check.report);
    // Compares the configured characters with their models; this instantiates templates, so the
    // loaders registered above have to be in place.
    if (check.config) {
        for (const auto& character : check.config->characters) {
            if (character) CheckModelParts(*character, check.report);
        }
        // No game loop runs during a check, so the end-of-frame pass is called by hand to finish
        // destroying the copies made above.
        platform::World::EndOfFrame();
    }
    // Adds the configured characters to the loose ones, so that a character defined inside the
    // configuration has its AI checked as well.
    if (check.config)
        characters.insert(characters.end(), check.config->characters.begin(), check.config->characters.end());
    CheckAIDefinitions(characters, check.report);
    for (const char* folder : {"ui", "screens"}) {
        // These folders may hold other JSON files; only those ending in ".ui.json" are loaded as
        // templates.
        for (auto& file : JsonFilesUnder(root / folder))
            if (file.string().ends_with(".ui.json"))
                Resources::LoadResource<platform::Template>(fs::relative(file, root).generic_string(), check.report);
    }
    // The add-ons' scene, with the add-on types as whoever runs the check registered them.
    if (fs::exists(root / "UIScene.ui.json")) Resources::LoadResource<platform::Template>("UIScene.ui.json", check.report);
    return check;
}

}  // namespace vorn
