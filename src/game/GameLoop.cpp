#include "game/GameLoop.h"

#include <filesystem>
#include <algorithm>

#include "game/GameTypes.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "core/CameraFade.h"
#include "platform/ads/Ads.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioBackend.h"
#include "platform/display/Screen.h"
#include "platform/gui/GuiPass.h"
#include "platform/input/Input.h"
#include "platform/network/PeerNetwork.h"
#include "platform/object/Routines.h"
#include "platform/object/Scene.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiPointer.h"
#include "platform/types/TypeRegistry.h"
#include "platform/video/VideoPlayer.h"

namespace vorn {

using platform::Time;

constexpr const char* kInputDefinitions = "input.json";

void GameLoop::ResetEngine() {
    platform::World::Reset();
    Vorn::ResetState();
    platform::GuiPass::Reset();
    platform::ResetFrameServices();
    platform::Scene::Reset();
    platform::Ads::Reset();
    CameraFade::ForgetInstance();
    Time::Reset();
    platform::Random::Reset();
    platform::Audio::Reset();
    platform::VideoPlayer::Reset();
    platform::Input::Reset();
    platform::UiPointer::Reset();
    platform::Screen::Reset();
    platform::Application::Reset();
    platform::Templates::Reset();
    platform::TypeRegistry::Reset();
    platform::Resources::Reset();
    platform::PeerNetwork::SetCurrent(nullptr);
    RegisterContentTypes();
    platform::SettingsStore::SetCurrent(std::make_shared<platform::MemorySettingsStore>());
}

GameLoop::GameLoop(Ref<GlobalInfo> config) {
    if (config && config->fps >= 1) Time::SetFixedDeltaTime(1.0f / static_cast<float>(config->fps));
    Time::SetRealtimeSource([this] { return realtime_; });
    // The named axes and buttons of the content, when it has them.
    if (std::filesystem::is_regular_file(platform::Resources::Root() / kInputDefinitions))
        platform::Input::LoadDefinitions(kInputDefinitions);
    // The game's scene: the manager and the main camera, which the fight camera moves and the audio players ride.
    auto manager = platform::World::CreateGameObject("Vorn");
    if (!platform::Camera::main()) platform::Camera::CreateMain();
    Vorn::Startup(manager, std::move(config));
}

GameLoop::~GameLoop() {
    Time::SetRealtimeSource([realtime = realtime_] { return realtime; });
}

void GameLoop::Frame(float seconds) {
    // Whatever was made since the last frame starts before its first fixed step.
    platform::World::StartPass();
    // What arrived over the network since the last frame is heard before anything of this frame runs.
    platform::PeerNetwork::PumpCurrent();
    const double step = Time::fixedDeltaTime();
    realtime_ += seconds;
    Time::AdvanceFrame(seconds);
    platform::Input::Update(seconds);
    // Clicks and drags reach the menus before anything of the frame steps.
    if (auto canvas = Vorn::canvas(); canvas && canvas->gameObject().transform().parent())
        platform::UiPointer::Update(canvas->gameObject().transform().parent()->gameObject(), platform::Screen::width(),
                                    platform::Screen::height());
    const double scaled = static_cast<double>(seconds) * Time::timeScale();
    if (step > 0 && scaled > 0) {
        // A long or hugely scaled frame runs at most kMaxFrameTime of steps and drops the rest: the game slows
        // down instead of spending ever longer frames catching up.
        accumulator_ += std::min(scaled, kMaxFrameTime);
        // Tolerate float error, so that frames of one step's length give one step each.
        while (accumulator_ + 1e-9 >= step) {
            accumulator_ -= step;
            // A step held back for a peer moves nothing: fixed time, the step count and timed destruction wait.
            if (!Vorn::FixedUpdate()) continue;
            platform::World::FixedStep();
            Time::AdvanceFixedStep();
            ++fixedSteps_;
        }
    }
    Vorn::Update();
    platform::RunFrameServices();
    platform::World::FramePass();
    platform::GuiPass::Run();
    // What this frame sent leaves now rather than at the next pump.
    platform::PeerNetwork::FlushCurrent();
    platform::World::EndOfFrame();
    ++frames_;
}

void GameLoop::Frame() { Frame(Time::fixedDeltaTime()); }

void GameLoop::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void GameLoop::FixedSteps(int count, int maxFrames) {
    const long long target = fixedSteps_ + count;
    for (int i = 0; i < maxFrames && fixedSteps_ < target; ++i) Frame();
}

}  // namespace vorn
