#pragma once
// The shipped pair after their first step, with hits built in code and the synchronized delayed actions run pass by
// pass, for the tests of hits, stun, round flow and projectiles.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FighterFixture.h"
#include "core/Vorn.h"
#include "data/ScreenRecords.h"
#include "platform/log/Log.h"

namespace vorn::testing {

class HitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        f.config()->fps = 60;
        f.config()->roundOptions->slowMotionKO = false;
        f.config()->roundOptions->hasTimer = false;
        f.config()->comboOptions->minDamage = 0;
        f.config()->counterHitOptions->startUpFrames = false;
        // Neutral combo and guard options: a test sets those it is about.
        f.config()->comboOptions->hitStunDeterioration = Sensitivity::None;
        f.config()->comboOptions->damageDeterioration = Sensitivity::None;
        f.config()->comboOptions->airJuggleDeterioration = Sensitivity::None;
        f.config()->blockOptions->blockType = BlockType::None;
        f.config()->blockOptions->parryType = ParryType::None;
        Configure(*f.config());
        f.LaunchAndStep();
        ASSERT_TRUE(f.p1() && f.p2());
        p1 = f.p1().Get();
        p2 = f.p2().Get();
        // Past both intros, so that no intro move runs during the test.
        for (int i = 0; i < 1200 && !(p1->introPlayed() && p2->introPlayed() && !p1->currentMove && !p2->currentMove); ++i)
            f.Steps(1);
        ASSERT_TRUE(p1->introPlayed() && p2->introPlayed());
        Vorn::OnNewAlert().Add([this](const std::string& text, Ref<CharacterInfo> who) {
            alerts.push_back({text, who});
        });
    }
    // Options the test needs before the match is built.
    virtual void Configure(GlobalInfo&) {}

    // A hit of `damage` points and a stun of `frames` frames.
    static Ref<Hit> PointsHit(float damage, float frames = 10) {
        auto hit = New<Hit>();
        hit->damageType = DamageType::Points;
        hit->damageOnHit = damage;
        hit->hitStunType = HitStunType::Frames;
        hit->hitStunOnHit = frames;
        hit->hitStunOnBlock = frames;
        hit->overrideHitAcceleration = false;
        return hit;
    }

    // One pass of the synchronized queue, as the manager's step runs it.
    static void Pass() { Vorn::RunSynchronizedDelayedActions(); }
    // Passes until `done` holds, at most `limit`; the number of passes run, or -1.
    static int PassesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            Pass();
            if (done()) return i;
        }
        return -1;
    }

    int AlertCount(const std::string& text) const {
        int n = 0;
        for (const auto& a : alerts) n += a.text == text;
        return n;
    }
    const LanguageOptions& language() { return *f.config()->selectedLanguage; }

    struct Alert {
        std::string text;
        Ref<CharacterInfo> character;
    };

    FighterFixture f;
    ControlsScript* p1 = nullptr;
    ControlsScript* p2 = nullptr;
    std::vector<Alert> alerts;
    platform::CapturedLog log;
};

}  // namespace vorn::testing
