#pragma once
// A fresh engine for the add-ons: scripted ad services, a memory settings store, a real-time clock that the frames
// advance, and frames that drain the main-thread queue and resume the routines.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/Ads.h"
#include "platform/log/Log.h"
#include "platform/object/Routines.h"
#include "platform/object/Scene.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/Time.h"
#include "support/ScriptedAds.h"

namespace vorn::testing {

class AddonsFixture : public ::testing::Test {
protected:
    AddonsFixture() {
        Fresh();
    }
    ~AddonsFixture() override {
        network->threads.Join();
        video->threads.Join();
        Fresh();
        platform::Ads::Reset();
        platform::SettingsStore::SetCurrent(nullptr);
    }

    // Back to a fresh engine with the same scripted services and store.
    void Fresh() {
        platform::World::Reset();
        platform::ResetFrameServices();
        platform::Ads::Reset();
        platform::Scene::Reset();
        platform::Random::Reset();
        platform::Time::Reset();
        platform::Ads::SetNetwork(network);
        platform::Ads::SetVideo(video);
        platform::SettingsStore::SetCurrent(store);
        platform::Time::SetRealtimeSource([this] { return now; });
    }

    // One rendered frame of `seconds`, with the engine's passes in their order (no fixed steps: nothing here runs
    // in them).
    void Frame(double seconds = 1.0 / 60) {
        platform::World::StartPass();
        now += seconds;
        platform::Time::AdvanceFrame(static_cast<float>(seconds));
        platform::RunFrameServices();
        platform::World::FramePass();
        platform::World::EndOfFrame();
    }

    std::shared_ptr<ScriptedAdNetwork> network = std::make_shared<ScriptedAdNetwork>();
    std::shared_ptr<ScriptedVideoAds> video = std::make_shared<ScriptedVideoAds>();
    std::shared_ptr<platform::MemorySettingsStore> store = std::make_shared<platform::MemorySettingsStore>();
    platform::CapturedLog log;
    double now = 0;
};

}  // namespace vorn::testing
