// Story mode progress: the run state, the chooser of the next battle, and the characters unlocked beyond the
// configured ones.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/settings/SettingsStore.h"

namespace vorn {
namespace {

// These keys name the two stored lists. A changed key would leave the unlocks saved under the old
// one unread.
constexpr std::string_view kStoryModeUnlockedKey = "UCSM";
constexpr std::string_view kVersusModeUnlockedKey = "UCVM";

// A missing list counts as an empty one, so a configuration may leave out its index lists.
bool Contains(const List<int>& indexes, int index) {
    return indexes && std::find(indexes->begin(), indexes->end(), index) != indexes->end();
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Group 2 with the name Finals reads as: fights group 2 ("Finals"). A missing or unnamed group is
// shown by its index alone, counted from 0.
std::string GroupLabel(int groupIndex, const Ref<FightsGroup>& group) {
    std::string label = "fights group " + std::to_string(groupIndex);
    if (group && !group->name.empty()) label += " (\"" + group->name + "\")";
    return label;
}

void LogBadBattle(int groupIndex, const Ref<FightsGroup>& group, int battleIndex, const std::string& problem) {
    platform::Log::Error("Story mode: battle " + std::to_string(battleIndex) + " of " +
                         GroupLabel(groupIndex, group) + " " + problem + "; skipped.");
}

// The opponent of a battle, or null after logging when the battle names no configured character: story data is
// authored by hand and the chooser must never index past the character list.
Ref<CharacterInfo> OpponentOf(const Ref<StoryModeBattle>& battle, int groupIndex, const Ref<FightsGroup>& group,
                              int battleIndex) {
    const auto& characters = Vorn::state().config->characters;
    if (!battle) {
        LogBadBattle(groupIndex, group, battleIndex, "is missing");
        return nullptr;
    }
    // The index is tested against both ends before the list is read. With 4 configured characters,
    // 0 to 3 pass, while -1 and 4 are logged and give null.
    const int index = battle->opponentCharacterIndex;
    if (index < 0 || index >= static_cast<int>(characters.size())) {
        LogBadBattle(groupIndex, group, battleIndex,
                     "has opponentCharacterIndex " + std::to_string(index) + ", which is not a configured character");
        return nullptr;
    }
    if (!characters[index]) {
        LogBadBattle(groupIndex, group, battleIndex,
                     "has opponentCharacterIndex " + std::to_string(index) + ", whose character entry is empty");
        return nullptr;
    }
    return characters[index];
}

// Player 1 against a character of the same name; a missing player 1 has no own character to avoid.
bool IsOwnCharacter(const Ref<CharacterInfo>& opponent, const Ref<CharacterInfo>& player) {
    // Characters are compared by name, so two configured entries with the same name count as one
    // and the same fighter. The opponent must not be null; callers test it first.
    return player && opponent->characterName == player->characterName;
}

// The fights of a group: its fight count in the several-opponents mode, else one per battle. A missing group has
// none, so that an advance leaves it.
int FightLimit(const Ref<FightsGroup>& group) {
    if (!group) return 0;
    // A random group with 5 opponents and maxFights 3 ends after 3 fights. The ordered mode below
    // ignores maxFights.
    if (group->mode == FightsGroupMode::FightAgainstSeveralOpponentsInTheGroupInRandomOrder) return group->maxFights;
    return static_cast<int>(group->opponents.size());
}

// Moves to the next fight of the group, or to the first fight of the next group. With a limit of
// 3, battleIndex goes 0, 1, 2, and the call made at 2 finds 2 < 2 false, so groupIndex rises and
// battleIndex returns to 0. The beaten opponents are forgotten there, because they only bar
// repeats within a group. groupIndex must be inside the list on entry.
void GroupAdvance(StoryModeProgress& progress, const std::vector<Ref<FightsGroup>>& groups) {
    const Ref<FightsGroup>& group = groups[progress.groupIndex];
    if (progress.battleIndex < FightLimit(group) - 1) {
        progress.battleIndex += 1;
    } else {
        progress.groupIndex += 1;
        progress.battleIndex = 0;
        progress.defeatedOpponents.clear();
    }
}

// Picks the battle of the current group, or moves on through the groups until one offers a battle.
void ChooseNextBattle(StoryModeProgress& progress, const std::vector<Ref<FightsGroup>>& groups,
                      const Ref<CharacterInfo>& player) {
    const int groupCount = static_cast<int>(groups.size());
    // Each pass either sets currentBattle or moves battleIndex or groupIndex forward, so the loop
    // ends even when no battle in the story can be fought. In that case currentBattle stays null,
    // which the caller takes as the end of the story.
    while (!progress.currentBattle && progress.groupIndex >= 0 && progress.groupIndex < groupCount) {
        const Ref<FightsGroup>& group = groups[progress.groupIndex];
        if (!group) {
            platform::Log::Error("Story mode: " + GroupLabel(progress.groupIndex, group) + " is missing; skipped.");
            GroupAdvance(progress, groups);
            continue;
        }

        // In the ordered mode battleIndex is a position in opponents. In the random mode it merely
        // counts fights, and the opponent is drawn from the candidates.
        if (group->mode == FightsGroupMode::FightAgainstAllOpponentsInTheGroupInTheDefinedOrder) {
            const int index = progress.battleIndex;
            if (index < 0 || index >= static_cast<int>(group->opponents.size())) {
                // Reached after a random group ran out of candidates and left battleIndex behind, or in a group
                // with fewer battles than it is entered with.
                LogBadBattle(progress.groupIndex, group, index, "does not exist");
                GroupAdvance(progress, groups);
                continue;
            }
            const Ref<StoryModeBattle>& battle = group->opponents[index];
            const Ref<CharacterInfo> opponent = OpponentOf(battle, progress.groupIndex, group, index);
            // The null test must come first, since IsOwnCharacter reads the opponent's name. The
            // rule against fighting oneself applies only when the story does not allow it.
            if (opponent &&
                (progress.canCharactersFightAgainstThemselves || !IsOwnCharacter(opponent, player))) {
                progress.currentBattle = battle;
            } else {
                // A battle that cannot be fought still counts as one of the group's fights.
                GroupAdvance(progress, groups);
            }
            continue;
        }

        // The candidates are gathered anew for each choice, so a win recorded since the last one
        // is taken into account.
        std::vector<Ref<StoryModeBattle>> candidates;
        for (size_t i = 0; i < group->opponents.size(); ++i) {
            const Ref<StoryModeBattle>& battle = group->opponents[i];
            // Bad battles are never candidates, as if already beaten: the player still gets the group's fights
            // against the battles that can be fought.
            const Ref<CharacterInfo> opponent = OpponentOf(battle, progress.groupIndex, group, static_cast<int>(i));
            if (!opponent) continue;
            // Wins are kept by character index, not by battle. If two battles of the group name
            // character 4, winning one rules out both.
            if (progress.defeatedOpponents.contains(battle->opponentCharacterIndex)) continue;
            if (!progress.canCharactersFightAgainstThemselves && IsOwnCharacter(opponent, player)) continue;
            candidates.push_back(battle);
        }
        if (candidates.empty()) {
            // Only the group moves on: the fight count and the beaten opponents are carried into the next group.
            progress.groupIndex += 1;
            continue;
        }
        // The draw is used directly as an index, so the upper bound has to be exclusive: with 3
        // candidates it must give 0, 1 or 2. The empty list was dealt with above, so there is at
        // least one to draw.
        const int drawn = platform::Random::Engine().Range(0, static_cast<int>(candidates.size()));
        progress.currentBattle = candidates[drawn];
    }
}

// Where the current battle sits in the story, for the log.
void FindBattle(const StoryModeProgress& progress, int& groupIndex, Ref<FightsGroup>& group, int& battleIndex) {
    // Starts from the progress indexes, which are the answer when the story, the group or the
    // battle cannot be found. The group is then null, and GroupLabel copes with that.
    groupIndex = progress.groupIndex;
    battleIndex = progress.battleIndex;
    group = nullptr;
    if (!progress.characterStory) return;
    const auto& groups = progress.characterStory->fightsGroups;
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size()) || !groups[groupIndex]) return;
    group = groups[groupIndex];
    const auto& battles = group->opponents;
    // In a random group battleIndex is a fight count, so the battle itself is searched for. If the
    // second fight drew the fifth entry, battleIndex is 1 in the progress, but the log gets 4.
    auto found = std::find(battles.begin(), battles.end(), progress.currentBattle);
    if (found != battles.end()) battleIndex = static_cast<int>(found - battles.begin());
}

// The stage of the current battle. A new battle draws among the entries that name a configured stage, so one bad
// index does not cost the player the battle's other stages; a repeated battle keeps the stage it had.
void SelectBattleStage(const StoryModeProgress& progress, bool drawAgain) {
    auto& state = Vorn::state();
    const Ref<StoryModeBattle>& battle = progress.currentBattle;
    const auto& stages = state.config->stages;
    // Takes a position in the battle's own list, not a stage number. With the list {7, 2} and 5
    // configured stages, position 0 leads to stage 7 and fails, while position 1 leads to stage 2
    // and passes if that entry is set.
    auto valid = [&](int position) {
        const List<int>& indexes = battle->possibleStagesIndexes;
        if (!indexes || position < 0 || position >= static_cast<int>(indexes->size())) return false;
        const int stage = (*indexes)[position];
        return stage >= 0 && stage < static_cast<int>(stages.size()) && stages[stage] != nullptr;
    };

    if (drawAgain) {
        // Positions are collected rather than stage numbers, because storyModeStageIndex stores a
        // position. In the {7, 2} example the draw is made from position 1 alone.
        std::vector<int> positions;
        const int count = battle->possibleStagesIndexes ? static_cast<int>(battle->possibleStagesIndexes->size()) : 0;
        for (int position = 0; position < count; ++position)
            if (valid(position)) positions.push_back(position);
        if (!positions.empty())
            state.storyModeStageIndex =
                positions[platform::Random::Engine().Range(0, static_cast<int>(positions.size()))];
    }

    // This test serves both paths. If a new battle had no valid position, the old
    // storyModeStageIndex was kept and fails here as well, since no position is valid. For a
    // repeated battle it checks the kept position again before the list is read.
    if (!valid(state.storyModeStageIndex)) {
        int groupIndex = 0;
        int battleIndex = 0;
        Ref<FightsGroup> group;
        FindBattle(progress, groupIndex, group, battleIndex);
        platform::Log::Error("Story mode: battle " + std::to_string(battleIndex) + " of " +
                             GroupLabel(groupIndex, group) +
                             " has no stage index that names a configured stage; the stage stays as it was.");
        return;
    }
    Vorn::SetStage(stages[(*battle->possibleStagesIndexes)[state.storyModeStageIndex]]);
}

// Makes the stored form, one name per line. Empty names are left out, and the separator is added
// only between names, so the text has no newline at either end.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        if (!text.empty()) text += '\n';
        text += name;
    }
    return text;
}

std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    // For the text "A\nB" the first pass finds the newline at 1 and takes A, the second starts at
    // 2, runs to the end and takes B, and start = 4 then ends the loop. Empty text makes one pass
    // and adds nothing, since end equals start; empty lines are dropped the same way.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Adds the character by name unless it is null, nameless or already listed, so repeated unlocks
// leave a single entry. The lists are saved in any case, even when nothing changed.
void Unlock(std::vector<std::string>& names, const Ref<CharacterInfo>& character) {
    if (character && !character->characterName.empty() && !Contains(names, character->characterName))
        names.push_back(character->characterName);
    Vorn::SaveUnlockedCharacters();
}

void RemoveUnlocked(std::vector<std::string>& names, const Ref<CharacterInfo>& character) {
    if (character && !character->characterName.empty()) {
        // Erases the first match, which is enough because Unlock does not add a name twice. A
        // character that was not unlocked leaves the list as it is.
        auto found = std::find(names.begin(), names.end(), character->characterName);
        if (found != names.end()) names.erase(found);
    }
    Vorn::SaveUnlockedCharacters();
}

// Keeps the configured characters for which selectable, called with index and name, returns true.
// The result follows the configured order and holds each entry at most once, even if it is both
// configured and unlocked. Empty entries are passed over before their name is read, but still
// count in the index.
template <class Selectable>
std::vector<Ref<CharacterInfo>> SelectableCharacters(Selectable selectable) {
    std::vector<Ref<CharacterInfo>> result;
    const auto& characters = Vorn::state().config->characters;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] && selectable(static_cast<int>(i), characters[i]->characterName))
            result.push_back(characters[i]);
    }
    return result;
}

}  // namespace

// Puts the run in its state before the first battle. player1Won is set to true and groupIndex to
// -1 so that the next _StartStoryModeBattle takes its opening branch instead of repeating a
// battle. The story is cleared here, so it has to be assigned after this call and before that one;
// without a story there are no groups and the run is completed at once.
void Vorn::ResetStoryModeProgress() {
    State& s = state();
    s.player1Won = true;
    s.gameMode = GameMode::StoryMode;
    SetCPU(1, false);
    SetCPU(2, true);
    StoryModeProgress& progress = *s.storyModeProgress;
    progress.characterStory = nullptr;
    progress.canCharactersFightAgainstThemselves = s.config->storyMode->canCharactersFightAgainstThemselves;
    progress.groupIndex = -1;
    progress.battleIndex = -1;
    progress.currentBattle = nullptr;
    progress.defeatedOpponents.clear();
}

// Finds the story for a character, with defaultStory as the answer whenever a step fails: one
// story shared by all, no character, no story table, or no entry for its index.
Ref<CharacterStory> Vorn::GetCharacterStory(const Ref<CharacterInfo>& character) {
    const Ref<StoryMode>& storyMode = state().config->storyMode;
    if (!storyMode->useSameStoryForAllCharacters && character && storyMode->characterStories) {
        const auto& characters = state().config->characters;
        for (size_t i = 0; i < characters.size(); ++i) {
            const int index = static_cast<int>(i);
            // The character must be the configured object itself and its index must be in the
            // story mode list. One that is selectable merely through an unlock therefore gets the
            // default story.
            if (characters[i] != character || !Contains(storyMode->selectableCharactersInStoryMode, index)) continue;
            Ref<CharacterStory> story;
            if (storyMode->characterStories->TryGetValue(index, story) && story) return story;
        }
    }
    return storyMode->defaultStory;
}

// Starts the next battle of the run, or the same one again after a loss, and ends the story when
// no battle is left. It relies on player1Won for the last result and on WonStoryModeBattle having
// recorded the beaten opponent beforehand.
void Vorn::_StartStoryModeBattle(float fadeTime) {
    State& s = state();
    StoryModeProgress& progress = *s.storyModeProgress;
    const Ref<CharacterInfo> player = GetPlayer(1);
    // A static empty list lets groups be a reference in both cases, without copying the story's
    // groups.
    static const std::vector<Ref<FightsGroup>> kNoGroups;
    const std::vector<Ref<FightsGroup>>& groups =
        progress.characterStory ? progress.characterStory->fightsGroups : kNoGroups;

    // After a loss this whole part is skipped: currentBattle stays set, so the player meets the
    // same opponent again.
    if (s.player1Won) {
        if (progress.groupIndex < 0) {
            if (OnStoryModeStarted().HasListeners()) OnStoryModeStarted().Raise(player);
            progress.groupIndex = 0;
            progress.battleIndex = 0;
        } else if (progress.groupIndex < static_cast<int>(groups.size())) {
            // GroupAdvance reads groups[groupIndex], so it is called only while that index is
            // inside the list. Once the story has run past its last group, a further call comes to
            // the completion branch again.
            GroupAdvance(progress, groups);
        }
        // ChooseNextBattle loops only while currentBattle is null, so without this line the battle
        // just won would be played again.
        progress.currentBattle = nullptr;
        ChooseNextBattle(progress, groups, player);
    }

    if (progress.currentBattle) {
        int groupIndex = 0;
        int battleIndex = 0;
        Ref<FightsGroup> group;
        FindBattle(progress, groupIndex, group, battleIndex);
        // A repeated battle was checked when it was chosen; the check stays so that no path reads past the list.
        const Ref<CharacterInfo> opponent = OpponentOf(progress.currentBattle, groupIndex, group, battleIndex);
        if (opponent) SetPlayer2(opponent);
        // player1Won decides whether a stage is drawn: a win or a fresh run brings a new battle
        // and a new draw, a loss keeps the stage.
        SelectBattleStage(progress, s.player1Won);
        ShowConversationThenLoadingBattle(progress.currentBattle->conversationBeforeBattle, fadeTime);
    } else {
        if (OnStoryModeCompleted().HasListeners()) OnStoryModeCompleted().Raise(player);
        ShowStoryModeCongratulationsScreen(fadeTime);
    }
}

// Records the win and shows the conversation after the battle. The next battle is not chosen here;
// _StartStoryModeBattle does that.
void Vorn::WonStoryModeBattle(float fadeTime) {
    StoryModeProgress& progress = *state().storyModeProgress;
    Resource<Template> conversation;
    if (progress.currentBattle) {
        // Recorded now so that a random group does not offer this opponent again. If this was the
        // group's last fight, GroupAdvance clears the set on the next start.
        progress.defeatedOpponents.insert(progress.currentBattle->opponentCharacterIndex);
        conversation = progress.currentBattle->conversationAfterBattle;
    }
    StartStoryModeConversationAfterBattleScreen(conversation, fadeTime);
}

// Uses the configured screen fade when the caller gives no time of its own.
void Vorn::WonStoryModeBattle() { WonStoryModeBattle(state().config->gameGUI->screenFadeDuration); }

std::vector<Ref<CharacterInfo>> Vorn::GetStoryModeSelectableCharacters() {
    const State& s = state();
    const Ref<StoryMode>& storyMode = s.config->storyMode;
    // A character qualifies in either of two ways: by its index in the configured list or by its
    // name among the unlocked ones. Unlocks are kept by name, so they outlive a reordering of the
    // characters, but not a renaming.
    return SelectableCharacters([&](int index, const std::string& name) {
        return Contains(storyMode->selectableCharactersInStoryMode, index) ||
               Contains(s.unlockedCharactersInStoryMode, name);
    });
}

std::vector<Ref<CharacterInfo>> Vorn::GetVersusModeSelectableCharacters() {
    const State& s = state();
    const Ref<StoryMode>& storyMode = s.config->storyMode;
    return SelectableCharacters([&](int index, const std::string& name) {
        return Contains(storyMode->selectableCharactersInVersusMode, index) ||
               Contains(s.unlockedCharactersInVersusMode, name);
    });
}

std::vector<Ref<CharacterInfo>> Vorn::GetTrainingRoomSelectableCharacters() {
    const State& s = state();
    const Ref<StoryMode>& storyMode = s.config->storyMode;
    // The training room offers whatever story mode or versus mode would offer, whether configured
    // or unlocked.
    return SelectableCharacters([&](int index, const std::string& name) {
        return Contains(storyMode->selectableCharactersInStoryMode, index) ||
               Contains(storyMode->selectableCharactersInVersusMode, index) ||
               Contains(s.unlockedCharactersInStoryMode, name) || Contains(s.unlockedCharactersInVersusMode, name);
    });
}

void Vorn::UnlockCharacterInStoryMode(const Ref<CharacterInfo>& character) {
    Unlock(state().unlockedCharactersInStoryMode, character);
}

void Vorn::UnlockCharacterInVersusMode(const Ref<CharacterInfo>& character) {
    Unlock(state().unlockedCharactersInVersusMode, character);
}

void Vorn::RemoveUnlockedCharacterInStoryMode(const Ref<CharacterInfo>& character) {
    RemoveUnlocked(state().unlockedCharactersInStoryMode, character);
}

void Vorn::RemoveUnlockedCharacterInVersusMode(const Ref<CharacterInfo>& character) {
    RemoveUnlocked(state().unlockedCharactersInVersusMode, character);
}

// Empties the list and saves at once, so the cleared unlocks do not return at the next load.
// Characters that the configuration makes selectable are not affected.
void Vorn::RemoveUnlockedCharactersInStoryMode() {
    state().unlockedCharactersInStoryMode.clear();
    SaveUnlockedCharacters();
}

void Vorn::RemoveUnlockedCharactersInVersusMode() {
    state().unlockedCharactersInVersusMode.clear();
    SaveUnlockedCharacters();
}

// Writes both lists, even when one of them changed, and saves after each. The unlock and remove
// functions end in this call, so the store follows the lists in memory.
void Vorn::SaveUnlockedCharacters() {
    const auto store = platform::SettingsStore::Current();
    store->SetString(kStoryModeUnlockedKey, JoinNames(state().unlockedCharactersInStoryMode));
    store->Save();
    store->SetString(kVersusModeUnlockedKey, JoinNames(state().unlockedCharactersInVersusMode));
    store->Save();
}

// Replaces both lists in memory with the stored ones, so unlocks that were not saved are lost.
// Startup calls it before any screen or match is started.
void Vorn::LoadUnlockedCharacters() {
    const auto store = platform::SettingsStore::Current();
    state().unlockedCharactersInStoryMode = SplitNames(store->GetString(kStoryModeUnlockedKey));
    state().unlockedCharactersInVersusMode = SplitNames(store->GetString(kVersusModeUnlockedKey));
}

}  // namespace vorn
