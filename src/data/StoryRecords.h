#pragma once
// The story mode's records: which story each character plays, its groups of battles and the battles themselves.
#include <string>
#include <vector>

#include "data/SerializableDictionary.h"
#include "platform/records/JsonReader.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {

enum class FightsGroupMode : int {
    FightAgainstSeveralOpponentsInTheGroupInRandomOrder = 0,
    FightAgainstAllOpponentsInTheGroupInRandomOrder = 1,
    FightAgainstAllOpponentsInTheGroupInTheDefinedOrder = 2,
};
VORN_ENUM_RANGE(FightsGroupMode, 0, 2)

struct StoryModeBattle {
    Resource<Template> conversationBeforeBattle;  // none: the battle starts at once
    Resource<Template> conversationAfterBattle;   // shown once the battle is won
    int opponentCharacterIndex = 0;                // into the configuration's characters
    List<int> possibleStagesIndexes = NewList<int>();  // into the configuration's stages; one is drawn per battle

    template <class V>
    static void Fields(V& v) {
        v("conversationBeforeBattle", &StoryModeBattle::conversationBeforeBattle);
        v("conversationAfterBattle", &StoryModeBattle::conversationAfterBattle);
        v("opponentCharacterIndex", &StoryModeBattle::opponentCharacterIndex);
        v("possibleStagesIndexes", &StoryModeBattle::possibleStagesIndexes);
    }
};

struct FightsGroup {
    int maxFights = 4;
    FightsGroupMode mode = FightsGroupMode::FightAgainstAllOpponentsInTheGroupInRandomOrder;
    std::string name;
    std::vector<Ref<StoryModeBattle>> opponents;
    bool showOpponentsInEditor = false;  // authoring tool display state

    template <class V>
    static void Fields(V& v) {
        v("maxFights", &FightsGroup::maxFights);
        v("mode", &FightsGroup::mode);
        v("name", &FightsGroup::name);
        v("opponents", &FightsGroup::opponents);
        v("showOpponentsInEditor", &FightsGroup::showOpponentsInEditor);
    }
};

struct CharacterStory {
    Resource<Template> opening;  // shown before the first battle
    Resource<Template> ending;   // shown after the last battle
    std::vector<Ref<FightsGroup>> fightsGroups;  // fought in order
    bool showStoryInEditor = false;  // authoring tool display state

    template <class V>
    static void Fields(V& v) {
        v("opening", &CharacterStory::opening);
        v("ending", &CharacterStory::ending);
        v("fightsGroups", &CharacterStory::fightsGroups);
        v("showStoryInEditor", &CharacterStory::showStoryInEditor);
    }
};

// The story of each character, by the character's index in the configuration.
struct CharacterStories : SerializableDictionary<int, Ref<CharacterStory>> {
    CharacterStories() = default;

    template <class V>
    static void Fields(V& v) {
        v("_keys", &CharacterStories::_keys);
        v("_values", &CharacterStories::_values);
    }

    // Lookups trust the stored keys to be ascending and unique; a hand-edited file may break that.
    void OnAfterLoad(platform::LoadContext& c);
};

struct StoryMode {
    bool useSameStoryForAllCharacters = false;
    bool canCharactersFightAgainstThemselves = false;
    Ref<CharacterStory> defaultStory = New<CharacterStory>();  // of characters without their own
    List<int> selectableCharactersInStoryMode = NewList<int>();   // indexes into the configuration's characters
    List<int> selectableCharactersInVersusMode = NewList<int>();  // likewise
    Ref<CharacterStories> characterStories = New<CharacterStories>();

    template <class V>
    static void Fields(V& v) {
        v("useSameStoryForAllCharacters", &StoryMode::useSameStoryForAllCharacters);
        v("canCharactersFightAgainstThemselves", &StoryMode::canCharactersFightAgainstThemselves);
        v("defaultStory", &StoryMode::defaultStory);
        v("selectableCharactersInStoryMode", &StoryMode::selectableCharactersInStoryMode);
        v("selectableCharactersInVersusMode", &StoryMode::selectableCharactersInVersusMode);
        v("characterStories", &StoryMode::characterStories);
    }
};

}  // namespace vorn
