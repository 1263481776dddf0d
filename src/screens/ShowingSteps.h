#pragma once
// What the stock screens share when they are shown: the music and the load sound after a short delay, and the timed
// leave of the still screens, on the real-time clock so that it runs on while the game is paused.
#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/object/Routines.h"
#include "platform/records/Record.h"
#include "core/VornScreen.h"

namespace vorn {

// In this order: the music queued after `delay` seconds, the sound effects still playing stopped (when asked), the
// load sound queued after the same delay. The queued actions are local delayed actions that do nothing once the
// screen is gone; an empty clip queues nothing.
void QueueShowingSounds(VornScreen& screen, const Resource<AudioClip>& music, bool stopPreviousSoundEffects,
                        const Resource<AudioClip>& loadSound, float delay);

struct TimedLeave {
    float duration = 3.0f;  // seconds the screen stays at most
    bool skippable = true;
    float minDelayBeforeSkipping = 0.1f;  // a key counts only after strictly more than this
};

// The step of a routine that runs `leave` once, and ends, when `duration` seconds of real time have passed since its
// first run, or earlier at a key or button going down after the minimum delay when skippable. The first run only
// takes the start time.
platform::Routines::Step TimedLeaveStep(TimedLeave timing, std::function<void()> leave);

// Adds to the stored coin balance (absent reads as 0) and saves at once, so that a kill keeps the coins.
void AddCoins(int coins);

}  // namespace vorn
