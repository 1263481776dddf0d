/*
 * Puts loaded story keys in order and warns if that was needed.
 */
#include "data/StoryRecords.h"

namespace vorn {

void CharacterStories::OnAfterLoad(platform::LoadContext& c) {
    if (NormalizeAfterLoad()) c.Warning("stored keys were not ascending and unique; sorted");
}

}  // namespace vorn
