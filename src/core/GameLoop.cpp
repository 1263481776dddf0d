/*
 * Drives the engine frame by frame: ResetEngine clears the static state its parts share, the
 * constructor starts the manager, and Frame moves time on. ResetEngine has to come before
 * construction, since it replaces the manager state that Startup fills. Frame turns a frame of any
 * length into whole fixed steps and carries the remainder over in accumulator_.
 */
#include "core/GameLoop.h"

#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "hud/DefaultBattleGUI.h"
#include "screens/DefaultVornScreen.h"
#include "fighter/CameraFade.h"
#include "platform/audio/AudioBackend.h"
#include "platform/display/Screen.h"
#include "platform/gui/GuiPass.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTemplate.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {

using platform::Time;

void GameLoop::ResetEngine() {
    platform::World::Reset();
    Vorn::ResetState();
    platform::GuiPass::Reset();
    CameraFade::ForgetInstance();
    Time::Reset();
    platform::Random::Reset();
    platform::Audio::Reset();
    platform::Screen::Reset();
    platform::Templates::Reset();
    platform::TypeRegistry::Reset();
    platform::Resources::Reset();
    // Registration follows the resets, which could otherwise clear the entries again.
    platform::Audio::RegisterClipLoader();
    platform::RegisterPictureLoaders();
    platform::RegisterUiTemplateLoader();
    RegisterHudTypes();
    RegisterScreenTypes();
    platform::SettingsStore::SetCurrent(std::make_shared<platform::MemorySettingsStore>());
}

GameLoop::GameLoop(Ref<GlobalInfo> config) {
    if (config && config->fps >= 1) Time::SetFixedDeltaTime(1.0f / static_cast<float>(config->fps));
    // The closure holds this loop's address, so the loop must stay in place while Time can still
    // call it.
    Time::SetRealtimeSource([this] { return realtime_; });
    Vorn::Startup(platform::World::CreateGameObject("Vorn"), std::move(config));
}

void GameLoop::Frame(float seconds) {
    const double step = Time::fixedDeltaTime();
    realtime_ += seconds;
    Time::AdvanceFrame(seconds);
    if (step > 0 && Time::timeScale() > 0) {
        // With a step of 0.02 and time scale 1, a frame of 0.05 runs two steps and leaves 0.01;
        // the next such frame runs three.
        accumulator_ += static_cast<double>(seconds) * Time::timeScale();
        // Tolerate float error, so that frames of one step's length give one step each.
        while (accumulator_ + 1e-9 >= step) {
            accumulator_ -= step;
            Vorn::FixedUpdate();
            platform::World::FixedStep();
            Time::AdvanceFixedStep();
            ++fixedSteps_;
        }
    }
    Vorn::Update();
    platform::GuiPass::Run();
    platform::World::EndOfFrame();
    ++frames_;
}

void GameLoop::Frame() { Frame(Time::fixedDeltaTime()); }

void GameLoop::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// From an empty accumulator at time scale 2, each frame gives two steps, so a count of 3 ends at
// 4. At scale 0 no step comes and maxFrames ends the loop.
void GameLoop::FixedSteps(int count, int maxFrames) {
    const long long target = fixedSteps_ + count;
    for (int i = 0; i < maxFrames && fixedSteps_ < target; ++i) Frame();
}

}  // namespace vorn
