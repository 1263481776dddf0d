/*
 * Puts each clip into its own delayed action, which keeps a reference to the clip and tests its
 * handle to the screen when it runs.
 */
#include "screens/ScreenSounds.h"

#include "core/Vorn.h"

namespace vorn {

void QueueShowSounds(VornScreen& screen, const Resource<AudioClip>& music, bool stopPreviousSoundEffects,
                     const Resource<AudioClip>& onLoadSound, float delay) {
    const platform::Handle<VornScreen> self(&screen);
    if (music.asset)
        Vorn::DelayLocalAction(Vorn::Action([self, clip = music.asset] {
                                   if (self) Vorn::PlayMusic(clip);
                               }),
                               delay);
    // Comes before the load sound is queued, so this stop cannot cut that sound off.
    if (stopPreviousSoundEffects) Vorn::StopSounds();
    if (onLoadSound.asset)
        Vorn::DelayLocalAction(Vorn::Action([self, clip = onLoadSound.asset] {
                                   if (self) Vorn::PlaySound(clip);
                               }),
                               delay);
}

}  // namespace vorn
