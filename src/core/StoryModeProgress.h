#pragma once
// The run state of a story: which story is played, where in it the player is, and whom they have beaten.
#include <set>

#include "data/StoryRecords.h"

namespace vorn {

struct StoryModeProgress {
    Ref<CharacterStory> characterStory;
    bool canCharactersFightAgainstThemselves = false;  // taken from the story settings when the run starts
    int groupIndex = 0;   // the current fights group; -1 before the first battle of a run
    int battleIndex = 0;  // fights of the current group begun so far, minus one
    Ref<StoryModeBattle> currentBattle;
    std::set<int> defeatedOpponents;  // opponentCharacterIndex values beaten in the current group
};

}  // namespace vorn
