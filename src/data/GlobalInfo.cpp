/*
 * Corrects loaded settings and fits character stories to the configured rosters. Timing values are
 * checked as loading ends, while story cleaning reads the character and stage lists, so both must
 * be filled before it runs. Stories are edited in place.
 */
#include "data/GlobalInfo.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/records/JsonReader.h"

namespace vorn {

void GlobalInfo::ValidateCharacterStory(Ref<CharacterStory> story) {
    if (!story) return;
    const int characterCount = static_cast<int>(characters.size());
    const int stageCount = static_cast<int>(stages.size());
    for (size_t g = 0; g < story->fightsGroups.size(); ++g) {
        const Ref<FightsGroup>& group = story->fightsGroups[g];
        if (!group) {
            platform::Log::Error("Character story: fights group " + std::to_string(g) + " is missing.");
            return;
        }
        // Removals go to this copy of the list, so an early return leaves the group's opponents as
        // they were, though stage lists already trimmed stay trimmed.
        std::vector<Ref<StoryModeBattle>> battles = group->opponents;
        // From the last battle down, so that a removal leaves the indexes still to visit in place.
        for (int i = static_cast<int>(battles.size()) - 1; i >= 0; --i) {
            Ref<StoryModeBattle> battle = battles[i];
            if (!battle) {
                platform::Log::Error("Character story: battle " + std::to_string(i) + " of fights group " +
                                     std::to_string(g) + " is missing.");
                return;
            }
            if (battle->opponentCharacterIndex < 0 || battle->opponentCharacterIndex >= characterCount) {
                battles.erase(battles.begin() + i);
                continue;
            }
            if (!battle->possibleStagesIndexes) {
                platform::Log::Error("Character story: battle " + std::to_string(i) + " of fights group " +
                                     std::to_string(g) + " has no stage list.");
                return;
            }
            std::vector<int>& stageIndexes = *battle->possibleStagesIndexes;
            for (int s = static_cast<int>(stageIndexes.size()) - 1; s >= 0; --s) {
                if (stageIndexes[s] < 0 || stageIndexes[s] >= stageCount) stageIndexes.erase(stageIndexes.begin() + s);
            }
            // The battle's own index spreads the substitutes over the stages: battle 5 with 3
            // stages gets stage 2. Without stages the list stays empty, which also avoids a
            // division by zero.
            if (stageIndexes.empty() && stageCount > 0) stageIndexes.push_back(i % stageCount);
        }
        group->opponents = std::move(battles);
    }
}

void GlobalInfo::OnAfterLoad(platform::LoadContext& c) {
    if (fps < 1) {
        c.Error("fps", "must be at least 1, found " + std::to_string(fps) + "; " + std::to_string(kDefaultFps) +
                           " kept");
        fps = kDefaultFps;
    }
    // Comparing with 0 already turns NaN away; the finite test is needed for infinity.
    if (!(std::isfinite(gameSpeed) && gameSpeed > 0)) {
        c.Error("gameSpeed", "must be above 0, found " + platform::Json(gameSpeed).dump() + "; 1 kept");
        gameSpeed = kDefaultGameSpeed;
    }
}

}  // namespace vorn
