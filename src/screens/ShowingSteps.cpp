#include "screens/ShowingSteps.h"

#include <memory>
#include <utility>

#include "addons/AdsController.h"
#include "input/VornController.h"
#include "core/Vorn.h"
#include "platform/input/Input.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::Handle;

void QueueShowingSounds(VornScreen& screen, const Resource<AudioClip>& music, bool stopPreviousSoundEffects,
                        const Resource<AudioClip>& loadSound, float delay) {
    const Handle<VornScreen> self(&screen);
    if (const Ref<AudioClip>& clip = music.asset)
        Vorn::DelayLocalAction(Vorn::Action([self, clip] {
                                   if (self) Vorn::PlayMusic(clip);
                               }),
                               delay);
    if (stopPreviousSoundEffects) Vorn::StopSounds();
    if (const Ref<AudioClip>& clip = loadSound.asset)
        Vorn::DelayLocalAction(Vorn::Action([self, clip] {
                                   if (self) Vorn::PlaySound(clip);
                               }),
                               delay);
}

platform::Routines::Step TimedLeaveStep(TimedLeave timing, std::function<void()> leave) {
    auto start = std::make_shared<double>(-1.0);
    return [timing, start, leave = std::move(leave)] {
        const double now = platform::Time::realtimeSinceStartup();
        if (*start < 0) *start = now;
        const float elapsed = static_cast<float>(now - *start);
        const bool timeUp = elapsed >= timing.duration;
        // The time limit is looked at first: a limit of 0 or less leaves before any key is read.
        if (timeUp || (timing.skippable && platform::Input::anyKeyDown() && elapsed > timing.minDelayBeforeSkipping)) {
            // The players' controllers latch this frame's keys at the next step: the key that ends the screen must
            // not also confirm on the screen that follows.
            if (platform::Input::anyKeyDown())
                for (int player : {1, 2})
                    if (auto controller = Vorn::GetController(player)) controller->DropPressesUnderWay();
            leave();
            return false;
        }
        return true;
    };
}

void AddCoins(int coins) {
    const auto store = platform::SettingsStore::Current();
    if (!store) return;
    store->SetInt(AdsController::kCoinsKey, store->GetInt(AdsController::kCoinsKey, 0) + coins);
    store->Save();
}

}  // namespace vorn
