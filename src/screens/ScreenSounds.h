#pragma once
// The opening sounds of the stock screens: the music and the load sound after a delay, bound to the screen so
// that nothing plays once it is gone, and the sound effects still playing stopped at once when asked.
#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "core/VornScreen.h"

namespace vorn {

void QueueShowSounds(VornScreen& screen, const Resource<AudioClip>& music, bool stopPreviousSoundEffects,
                     const Resource<AudioClip>& onLoadSound, float delay);

}  // namespace vorn
