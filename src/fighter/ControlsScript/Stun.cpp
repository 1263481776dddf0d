// Hit and block stun, knock-down and standing up, and the per-strength hit-freeze tables.
#include <array>
#include <initializer_list>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/ScreenRecords.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Log;

constexpr const char* kStandUpMissing =
    "Stand Up animation not found! Make sure you have it set on Character -> Basic Moves -> Stand Up";

// A row of the stand-up choice: the stand-up move, the reaction clips it follows (each with the number of its clip
// variation), the stand-up override that also selects it, and the knock-down kind whose timing it takes.
struct StandUpRow {
    Ref<BasicMoveInfo> BasicMoves::*standUp;
    std::initializer_list<std::pair<Ref<BasicMoveInfo> BasicMoves::*, int>> after;
    StandUpOptions override;
    Ref<SubKnockdownOptions> KnockDownOptions::*timing;
};

// Lying down: tried from the top, a row needs its stand-up clip; the plain stand-up closes the table.
const std::array<StandUpRow, 7> kDownRows{{
    {&BasicMoves::standUpFromAirHit,
     {{&BasicMoves::getHitAir, 1}, {&BasicMoves::fallingFromAirHit, 1}, {&BasicMoves::fallingFromAirHit, 2}},
     StandUpOptions::AirJuggleClip,
     &KnockDownOptions::air},
    {&BasicMoves::standUpFromKnockBack,
     {{&BasicMoves::getHitKnockBack, 1}, {&BasicMoves::getHitKnockBack, 2}},
     StandUpOptions::KnockBackClip,
     &KnockDownOptions::air},
    {&BasicMoves::standUpFromStandingHighHit,
     {{&BasicMoves::getHitHighKnockdown, 1}, {&BasicMoves::getHitHighKnockdown, 2}},
     StandUpOptions::HighKnockdownClip,
     &KnockDownOptions::high},
    {&BasicMoves::standUpFromStandingMidHit,
     {{&BasicMoves::getHitMidKnockdown, 1}, {&BasicMoves::getHitMidKnockdown, 2}},
     StandUpOptions::LowKnockdownClip,
     &KnockDownOptions::highLow},
    {&BasicMoves::standUpFromSweep,
     {{&BasicMoves::getHitSweep, 1}, {&BasicMoves::getHitSweep, 2}},
     StandUpOptions::SweepClip,
     &KnockDownOptions::sweep},
    {&BasicMoves::standUpFromAirWallBounce,
     {{&BasicMoves::airWallBounce, 1}, {&BasicMoves::airWallBounce, 2}},
     StandUpOptions::AirWallBounceClip,
     &KnockDownOptions::wallbounce},
    {&BasicMoves::standUpFromGroundBounce,
     {{&BasicMoves::fallingFromGroundBounce, 1}, {&BasicMoves::groundBounce, 1}, {&BasicMoves::groundBounce, 2}},
     StandUpOptions::GroundBounceClip,
     &KnockDownOptions::air},
}};

// Standing: a row needs no clip of its own and falls back to the plain stand-up.
const std::array<StandUpRow, 2> kStandingRows{{
    {&BasicMoves::standUpFromCrumple,
     {{&BasicMoves::getHitCrumple, 1}},
     StandUpOptions::CrumpleClip,
     &KnockDownOptions::crumple},
    {&BasicMoves::standUpFromStandingWallBounce,
     {{&BasicMoves::standingWallBounceKnockdown, 1}},
     StandUpOptions::StandingWallBounceClip,
     &KnockDownOptions::wallbounce},
}};

bool HasClip(const Ref<BasicMoveInfo>& move) { return move && move->clip1; }

}  // namespace

void ControlsScript::ApplyStun() {
    auto* physics = Physics();
    auto* moveSet = MoveSet();
    if (!physics || !moveSet || !moveSet->basicMoves) return;
    const bool grounded = physics->IsGrounded();

    // A juggled fighter that may not recover stays stunned until it lands.
    if (airRecoveryType == AirRecoveryType::DontRecover && !grounded && currentSubState == SubStates::Stunned &&
        currentState != PossibleStates::Down)
        stunTime = 1;
    else
        stunTime -= platform::Time::fixedDeltaTime();

    if (!isDead && !currentMove && grounded) {
        // The reaction plays at 4/3 of its base speed and slows by 1 per second down to 2/3.
        if (stunAnimationAcceleration > -stunAnimationSpeed / 3) {
            stunAnimationAcceleration -= platform::Time::fixedDeltaTime();
            moveSet->SetAnimationSpeed(currentHitAnimation, stunAnimationSpeed + stunAnimationAcceleration);
        }
        PlayStandUp();
    }

    // Whatever way the stun came out at 0 or below (or NaN), it ends here rather than staying stuck.
    if (!(stunTime > 0)) EndStun();
}

// The stand-up clip of the knock-down, once the remaining stun is within its stand-up time.
void ControlsScript::PlayStandUp() {
    auto& moveSet = *MoveSet();
    const BasicMoves& basic = *moveSet.basicMoves;
    const auto& knockDown = *Vorn::config()->knockDownOptions;
    auto matches = [&](const StandUpRow& row) {
        if (standUpOverride == row.override) return true;
        for (const auto& [reaction, clip] : row.after)
            if (basic.*reaction && currentHitAnimation == moveSet.GetAnimationString(basic.*reaction, clip)) return true;
        return false;
    };

    Ref<BasicMoveInfo> standUp;
    const SubKnockdownOptions* timing = nullptr;
    if (currentState == PossibleStates::Down) {
        for (const auto& row : kDownRows) {
            if (HasClip(basic.*row.standUp) && matches(row)) {
                standUp = basic.*row.standUp;
                timing = (knockDown.*row.timing).get();
                break;
            }
        }
        if (!standUp) {
            if (!HasClip(basic.standUp)) Log::Error(kStandUpMissing);
            standUp = basic.standUp;
            timing = knockDown.air.get();
        }
    } else {
        for (const auto& row : kStandingRows) {
            if (!matches(row)) continue;
            standUp = basic.*row.standUp;
            if (!HasClip(standUp)) {
                if (!HasClip(basic.standUp)) Log::Error(kStandUpMissing);
                standUp = basic.standUp;
            }
            timing = (knockDown.*row.timing).get();
            break;
        }
    }
    if (!standUp || !timing || stunTime > timing->standUpTime) return;

    const std::string& name = standUp->name;
    if (moveSet.IsAnimationPlaying(name)) return;
    // The plain stand-up's record holds the play settings of every stand-up clip.
    moveSet.PlayBasicMove(basic.standUp, name);
    if (basic.standUp->autoSpeed && timing->standUpTime > 0)
        moveSet.SetAnimationSpeed(name, moveSet.GetAnimationLength(name) / timing->standUpTime);
    if (timing->hideHitBoxes && myHitBoxesScript) myHitBoxesScript->HideHitBoxes(true);
}

void ControlsScript::ClearStunAndCombo() {
    blockStunned = false;
    stunTime = 0;
    comboHits = 0;
    comboDamage = 0;
    comboHitDamage = 0;
    airJuggleHits = 0;
}

void ControlsScript::EndStun() {
    if (currentSubState != SubStates::Stunned && !blockStunned) return;
    const auto& config = *Vorn::config();
    if (!isBlocking && comboHits >= 2 && config.comboOptions->comboDisplayMode == ComboDisplayMode::ShowAfterComboExecution)
        Vorn::FireAlert(config.selectedLanguage ? config.selectedLanguage->combo : std::string(), opInfo);

    currentHit = nullptr;
    currentSubState = SubStates::Resting;
    ClearStunAndCombo();
    consecutiveCrumples = 0;
    CheckBlocking(false);
    standUpOverride = StandUpOptions::None;

    auto* physics = Physics();
    if (physics) {
        physics->ResetWeight();
        physics->isWallBouncing = false;
        physics->wallBounceTimes = 0;
        physics->overrideStunAnimation = nullptr;
        physics->overrideAirAnimation = false;
    }
    const bool grounded = physics && physics->IsGrounded();
    if (!grounded) isAirRecovering = true;
    if (!isDead) ToggleHeadLook(true);
    if (grounded) currentState = PossibleStates::Stand;

    // A button held through the stun acts on this very step.
    if (auto controller = Vorn::GetController(playerNum)) ProcessInput(controller.Get());
}

float ControlsScript::GetHitFreezingTime(HitStrength strength) const {
    const HitTypeOptions* options = HitOptionsOf(strength);
    return options ? options->freezingTime : 0;
}

float ControlsScript::GetHitAnimationSpeed(HitStrength strength) const {
    const HitTypeOptions* options = HitOptionsOf(strength);
    return options ? options->animationSpeed : 0;
}

const HitTypeOptions* ControlsScript::HitOptionsOf(HitStrength strength) {
    const auto& config = Vorn::config();
    if (!config) return nullptr;
    const HitOptions& hits = *config->hitOptions;
    switch (strength) {
        case HitStrength::Weak: return hits.weakHit.get();
        case HitStrength::Medium: return hits.mediumHit.get();
        case HitStrength::Heavy: return hits.heavyHit.get();
        case HitStrength::Crumple: return hits.crumpleHit.get();
        case HitStrength::Custom1: return hits.customHit1.get();
        case HitStrength::Custom2: return hits.customHit2.get();
        case HitStrength::Custom3: return hits.customHit3.get();
    }
    return nullptr;
}

}  // namespace vorn
