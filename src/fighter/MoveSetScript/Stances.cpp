// The combat stances of a move set: the stance switch, the lookup order and the condition tests.
#include <algorithm>
#include <array>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "platform/log/Log.h"

namespace vorn {

namespace {

// The seven keys of the lookup order, the most significant first.
std::array<size_t, 7> LookupKeys(const Ref<MoveInfo>& move) {
    // A null move gets seven zeros, so it ends up among the last entries of the list and the sort
    // needs no null test of its own.
    if (!move) return {};
    const auto& execution = move->buttonExecution;
    // Several buttons pressed together count as a combination unless one of them is Forward or
    // Back. Light plus heavy gives 1, Forward plus light gives 0, and a lone button gives 0 as
    // well.
    const bool combination =
        execution.size() > 1 && std::none_of(execution.begin(), execution.end(), [](ButtonPress b) {
            return b == ButtonPress::Forward || b == ButtonPress::Back;
        });
    // std::array compares element by element, so a later key matters only when all the earlier
    // ones tie. A move with a sequence of 3 buttons beats one with 2, however many conditions the
    // shorter one has.
    return {move->buttonSequence.size(),
            move->previousMoves.size(),
            move->opponentConditions->possibleMoveStates.size(),
            move->opponentConditions->basicMoveLimitation.size(),
            move->selfConditions->basicMoveLimitation.size(),
            combination ? 1u : 0u,
            execution.size()};
}

// Descending by the keys; moves equal in all seven end in the reverse of their order before the sort.
void PutInLookupOrder(std::vector<Ref<MoveInfo>>& moves) {
    // The ascending stable sort keeps ties in their old order, and the reverse below then flips
    // the whole list, ties included. Sorting with a greater-than test instead would leave ties
    // unflipped and change which of two equal moves is found first.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Ref<MoveInfo>& a, const Ref<MoveInfo>& b) { return LookupKeys(a) < LookupKeys(b); });
    std::reverse(moves.begin(), moves.end());
}

void WarnAboutMoveData(const std::vector<Ref<MoveInfo>>& moves, float executionTiming) {
    for (const auto& move : moves) {
        if (move && move->chargeMove && move->chargeTiming <= executionTiming)
            platform::Log::Warning("Warning: " + move->name + " (" + move->moveName +
                                   ") charge timing must be higher then the character's execution timing.");
    }
    // Every ordered pair is visited, so two differently named assets sharing a moveName are
    // reported twice, once from either side. The equal name test also keeps an entry from being
    // matched with itself.
    for (const auto& a : moves) {
        for (const auto& b : moves) {
            if (!a || !b || a->name == b->name || a->moveName != b->moveName) continue;
            platform::Log::Warning("Warning: " + a->name + " (" + a->moveName + ") has the same name as " + b->name +
                                   " (" + b->moveName + ")");
        }
    }
}

// A copy of a stance's cinematic under its fixed clip name. Not from the cast pool: the move set keeps it.
Ref<MoveInfo> Cinematic(const Ref<MoveInfo>& asset, const char* name) {
    auto copy = vorn::InstantiateMove(asset);
    copy->name = name;
    return copy;
}

}  // namespace

// Switches the fighter to another stance in a fixed order: remember the playing clip, swap the
// move data, rebuild the animations, sort the moves, then resume the clip. Asking for the current
// stance, or for one the character has no set for, changes nothing.
void MoveSetScript::ChangeMoveStances(CombatStance stance) {
    if (!controlsScript || !controlsScript->myInfo) return;
    auto& info = *controlsScript->myInfo;
    if (info.currentCombatStance == stance) return;
    Ref<MoveSetData> data;
    // The first set with the wanted stance wins; a later duplicate is ignored.
    for (const auto& set : info.moves) {
        if (set && set->combatStance == stance) {
            data = set;
            break;
        }
    }
    if (!data) return;

    // What plays now, to resume it on the new stance's driver.
    std::string clipName;
    float position = 0;
    float speed = 0;
    bool mirrored = false;
    // Without basicMoves no stance has been loaded yet, so nothing can be resumed. clipName then
    // stays empty and the last branch starts the idle move instead.
    if (basicMoves) {
        clipName = GetCurrentClipName();
        position = GetCurrentClipPosition();
        if (mecanimControl) {
            speed = mecanimControl->GetSpeed();
            mirrored = mecanimControl->GetMirror();
        } else {
            speed = legacyControl ? legacyControl->globalSpeed : 0;
        }
    }

    basicMoves = data->basicMoves;
    attackMoves = data->attackMoves;
    moves = data->attackMoves;
    WarnAboutMoveData(moves, info.executionTiming);
    SetupAnimations();
    // Attached after SetupAnimations, under the fixed name that Cinematic has just given the copy.
    // A stance without an intro leaves the member as it is here.
    if (data->cinematicIntro) {
        intro = Cinematic(data->cinematicIntro, "Intro");
        CastPool::Warm(intro, 2);
        AttachAnimation(intro->animationClip.asset, intro->name, intro->animationSpeed, intro->wrapMode);
    }
    if (data->cinematicOutro) {
        outro = Cinematic(data->cinematicOutro, "Outro");
        CastPool::Warm(outro, 2);
        AttachAnimation(outro->animationClip.asset, outro->name, outro->animationSpeed, outro->wrapMode);
    }
    info.currentCombatStance = stance;
    // The stance's own array is reordered, so equal moves swap again each time the stance is entered.
    PutInLookupOrder(data->attackMoves);
    // Taken again because the sort above worked on the stance's own array, while these members
    // were filled before it and would still hold the unsorted order.
    attackMoves = data->attackMoves;
    moves = data->attackMoves;

    if (!clipName.empty()) {
        if (mecanimControl) {
            // The clip is looked up again by name, since the record has to come from the
            // animations just set up. If the new stance lacks that clip, nothing is started, but
            // the speed is still restored.
            if (auto record = mecanimControl->GetAnimationData(clipName))
                mecanimControl->PlayAnimationInternal(record, 0, position, mirrored);
            mecanimControl->SetSpeed(speed);
        } else if (legacyControl) {
            legacyControl->globalSpeed = speed;
            PlayAnimation(clipName, 0, position);
        }
    } else {
        PlayBasicMove(basicMoves->idle);
        controlsScript->currentState = PossibleStates::Stand;
        controlsScript->currentSubState = SubStates::Resting;
    }
}

bool MoveSetScript::HasMove(const std::string& moveName) const {
    return std::any_of(moves.begin(), moves.end(), [&](const Ref<MoveInfo>& m) { return m && m->moveName == moveName; });
}

Ref<MoveInfo> MoveSetScript::InstantiateMove(const Ref<MoveInfo>& move) const { return CastPool::Take(move); }

// The entries are alternatives: one that passes all its tests is enough. An empty list sets no
// condition, while a list holding nothing but null entries fails.
bool MoveSetScript::ValidateMoveStances(const PlayerConditions& conditions, const ControlsScript& fighter,
                                        bool standingAnyState) const {
    if (conditions.possibleMoveStates.empty()) return true;
    for (const auto& entry : conditions.possibleMoveStates) {
        if (!entry) continue;
        const auto& e = *entry;
        // With standingAnyState a standing fighter gets past this test whatever state the entry
        // names, so an entry for Crouch is still considered while standing.
        if (e.possibleState != fighter.currentState &&
            !(standingAnyState && fighter.currentState == PossibleStates::Stand))
            continue;
        // The range is in percent and includes both ends. With 20 to 50, a distance of 0.35 passes
        // and 0.6 moves on to the next entry.
        if (fighter.normalizedDistance < static_cast<float>(e.proximityRangeBegins) / 100 ||
            fighter.normalizedDistance > static_cast<float>(e.proximityRangeEnds) / 100)
            continue;
        // Chosen by the fighter's actual state, not the entry's. A continue in here leaves the
        // switch and goes on with the next entry; a break goes on to the blocking and stun tests.
        switch (fighter.currentState) {
            case PossibleStates::StraightJump:
            case PossibleStates::ForwardJump:
            case PossibleStates::BackJump:
                if (fighter.normalizedJumpArc < static_cast<float>(e.jumpArcBegins) / 100 ||
                    fighter.normalizedJumpArc > static_cast<float>(e.jumpArcEnds) / 100)
                    continue;
                break;
            case PossibleStates::Stand:
                if (fighter.currentSubState == SubStates::Resting && !e.standBy) continue;
                if (fighter.currentSubState == SubStates::MovingBack && !e.movingBack) continue;
                if (fighter.currentSubState == SubStates::MovingForward && !e.movingForward) continue;
                break;
            default:
                break;
        }
        if (!e.blocking && (fighter.currentSubState == SubStates::Blocking || fighter.isBlocking)) continue;
        if (!e.stunned && e.possibleState != PossibleStates::Down && fighter.currentSubState == SubStates::Stunned)
            continue;
        return true;
    }
    return false;
}

bool MoveSetScript::ValidadeBasicMove(const PlayerConditions& conditions, const ControlsScript& fighter) const {
    const auto& limits = conditions.basicMoveLimitation;
    return limits.empty() || std::find(limits.begin(), limits.end(), fighter.currentBasicMove) != limits.end();
}

// percent is a share of the character's maximum. With 1000 points at most and 25 percent required,
// 250 points are just enough. When the GUI has no gauge, every cost counts as met.
bool MoveSetScript::HasEnoughGauge(float percent) const {
    if (!Vorn::config()->gameGUI->hasGauge) return true;
    const auto& info = *controlsScript->myInfo;
    return info.currentGaugePoints >= static_cast<float>(info.maxGaugePoints) * (percent / 100);
}

// Decides whether a move may start now. All tests must pass, and without an opponent the
// opponent's conditions are skipped rather than failed.
bool MoveSetScript::ValidateMoveExecution(const Ref<MoveInfo>& move) const {
    if (!move || !controlsScript) return false;
    const auto& fighter = *controlsScript;
    const auto* opponent = fighter.opControlsScript.Get();
    if (!IsMoveInList(move->moveName, moves)) return false;
    if (!ValidateMoveStances(*move->selfConditions, fighter, true)) return false;
    if (opponent && !ValidateMoveStances(*move->opponentConditions, *opponent, false)) return false;
    if (!ValidadeBasicMove(*move->selfConditions, fighter)) return false;
    if (opponent && !ValidadeBasicMove(*move->opponentConditions, *opponent)) return false;
    if (!HasEnoughGauge(move->gaugeRequired)) return false;
    // A follow-up needs one of its listed predecessors to be the move running right now; with no
    // current move it is refused.
    if (!move->previousMoves.empty() &&
        (!fighter.currentMove || !IsMoveInList(fighter.currentMove->moveName, move->previousMoves)))
        return false;
    // While a move is running, another can start only through a cancel link of that move, even if
    // the test above has already accepted it as a follow-up.
    if (fighter.currentMove &&
        (fighter.currentMove->frameLinks.empty() ||
         !IsCancelLink(move->moveName, fighter.currentMove->frameLinks, false)))
        return false;
    return true;
}

}  // namespace vorn
