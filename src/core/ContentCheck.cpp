/*
 * Loads a content folder the way the game's resources are loaded and gathers the problems in one
 * report, going on after a fault so that a single run can show many. CheckContent sets up the
 * resource system, loads the configuration, has its story indexes checked against the character
 * and stage lists, then loads the JSON files of three subfolders. The resource system is shared
 * state: it is reset at the start and still points at the checked folder afterwards.
 */
#include "core/ContentCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/GlobalInfo.h"
#include "hud/DefaultBattleGUI.h"
#include "screens/DefaultVornScreen.h"
#include "data/MoveInfo.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiTemplate.h"

namespace vorn {
namespace fs = std::filesystem;
using platform::LoadReport;
using platform::Resources;

namespace {

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Walks groups, then battles, building the path of each entry as it goes, so an error reads like
// storyMode.defaultStory.fightsGroups[0].opponents[2].opponentCharacterIndex. A null story is
// accepted; a null group or battle is reported and skipped, and its neighbours are still checked.
void CheckStory(const Ref<CharacterStory>& story, const std::string& path, const GlobalInfo& config,
                const std::string& file, LoadReport& report) {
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
            // With 3 characters, 0 to 2 pass and -1 or 3 is reported. The lookup in the next
            // branch relies on this test having come first. An index in range may still name an
            // empty slot, which gets its own message.
            if (character < 0 || static_cast<size_t>(character) >= characters)
                report.Error(file, battlePath + ".opponentCharacterIndex",
                             "index " + std::to_string(character) + " out of range (" + std::to_string(characters) +
                                 " characters)");
            else if (!config.characters[character])
                report.Error(file, battlePath + ".opponentCharacterIndex",
                             "index " + std::to_string(character) + " names a missing character");
            // The stage list is optional: a battle without one, or with an empty one, gives no
            // error.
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

// A folder that does not exist gives an empty list, not an error. The extension must match
// exactly, so a name ending in .JSON is passed over.
std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    // With the error code passed in, a failure to open or advance ends the walk instead of
    // throwing, and the files found so far are kept.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the order of the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void CheckStoryIndexes(const GlobalInfo& config, const std::string& file, LoadReport& report) {
    const auto& storyMode = config.storyMode;
    if (!storyMode) return;
    CheckStory(storyMode->defaultStory, "storyMode.defaultStory", config, file, report);
    if (!storyMode->characterStories) return;
    const auto& stories = *storyMode->characterStories;
    // Keys and values are parallel lists, and only positions present in both are checked: 3 keys
    // with 2 values checks 0 and 1. The path shows the position, not the key.
    for (size_t i = 0; i < stories._keys.size() && i < stories._values.size(); ++i)
        CheckStory(stories._values[i], Index("storyMode.characterStories._values", i), config, file, report);
}

ContentCheck CheckContent(const fs::path& root) {
    ContentCheck check;
    Resources::Reset();
    Resources::SetRoot(root);
    // The loaders and types are registered after the reset and ahead of the first load.
    platform::RegisterPictureLoaders();
    platform::RegisterUiTemplateLoader();
    RegisterHudTypes();
    RegisterScreenTypes();
    const std::string configFile = "config.json";
    check.config = Resources::Load<GlobalInfo>(configFile, check.report);
    // Without a configuration there is nothing to hold the indexes against, but the folders below
    // are still loaded.
    if (check.config) {
        for (size_t i = 0; i < check.config->characters.size(); ++i)
            if (!check.config->characters[i])
                check.report.Error(configFile, Index("characters", i), "missing character");
        CheckStoryIndexes(*check.config, configFile, check.report);
    }
    // The loaded objects are dropped here, as only the report matters. Names are made relative to
    // the root with forward slashes, such as characters/a/b.json, so they look the same on each
    // platform.
    for (auto& file : JsonFilesUnder(root / "characters"))
        Resources::Load<CharacterInfo>(fs::relative(file, root).generic_string(), check.report);
    for (auto& file : JsonFilesUnder(root / "moves"))
        Resources::Load<MoveInfo>(fs::relative(file, root).generic_string(), check.report);
    for (auto& file : JsonFilesUnder(root / "ui"))
        Resources::LoadResource<platform::Template>(fs::relative(file, root).generic_string(), check.report);
    return check;
}

}  // namespace vorn
