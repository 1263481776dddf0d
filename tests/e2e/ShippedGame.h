#pragma once
// The shipped game started headless in the test process: the content's configuration set up for the quick start,
// and the fighters' models where the fighter has not built its own yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameLoop.h"
#include "game/QuickMatch.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/HeadLookScript.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace vorn::testing {

class ShippedGame : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { GameLoop::ResetEngine(); }

    // A fresh engine and the content's configuration, loaded anew.
    Ref<GlobalInfo> Fresh() {
        GameLoop::ResetEngine();
        platform::Resources::SetRoot(VORN_CONTENT);
        return platform::Resources::Load<GlobalInfo>("config.json");
    }

    // The quick-start match, CPU against CPU with the seed, started but not stepped.
    std::unique_ptr<GameLoop> StartMatch(int seed, bool cpu1 = true) {
        auto config = Fresh();
        EXPECT_TRUE(config);
        PrepareQuickMatch(*config, cpu1, false);
        platform::Random::Engine().InitState(seed);
        auto loop = std::make_unique<GameLoop>(config);
        loop->Frame();
        EnsureModels();
        return loop;
    }

    // Each fighter's character model, made from its character's template when the fighter has none yet, with a
    // head look bending its head's chain.
    static void EnsureModels() {
        for (int player : {1, 2}) {
            auto fighter = Vorn::GetControlsScript(player);
            if (!fighter || !fighter->myInfo) continue;
            if (!fighter->character && fighter->myInfo->characterPrefab.asset)
                fighter->character = platform::Instantiate(*fighter->myInfo->characterPrefab.asset,
                                                           platform::Handle<platform::GameObject>(&fighter->gameObject()));
            if (!fighter->character) continue;
            auto look = fighter->character->GetComponentInChildren<HeadLookScript>();
            if (!look) look = fighter->character->AddComponent<HeadLookScript>();
            if (look->segments.empty()) {
                auto* head = fighter->character->transform().Find("Hips/Spine/Chest/Neck/Head");
                if (!head) continue;
                auto segment = New<BendingSegment>();
                segment->lastTransform = head;
                segment->firstTransform = head->parent();
                look->segments.push_back(segment);
                look->Initialize();
            }
            fighter->headLookScript = look;
        }
    }

    static HeadLookScript* HeadLookOf(int player) {
        auto fighter = Vorn::GetControlsScript(player);
        return fighter ? fighter->headLookScript.Get() : nullptr;
    }
};

}  // namespace vorn::testing
