#pragma once
// The fighter: one per player, on the objects "Player1" and "Player2". It has no step of its own; the manager
// calls DoFixedUpdate once per fixed step, player 1 first.
#include <vector>

#include "core/Forward.h"
#include "data/MoveEnums.h"
#include "fighter/MoveSetScript.h"
#include "fighter/PhysicsScript.h"
#include "fighter/ProjectileMoveScript.h"
#include "platform/object/Handle.h"

namespace vorn {

class ControlsScript : public platform::Component {
public:
    Ref<CharacterInfo> myInfo;
    Ref<CharacterInfo> opInfo;
    int playerNum = 0;
    int mirror = -1;  // -1: left of the opponent, 1: right of it
    int roundsWon = 0;  // counts the round just won before the round end is raised
    int comboHits = 0;  // hits of the combo the opponent is landing on this fighter
    platform::Handle<ControlsScript> opControlsScript;
    PossibleStates currentState = PossibleStates::Stand;  // Down while the fighter lies on the ground
    // The distance between the two fighters over the camera's maximum distance, clamped to 0..1.
    float normalizedDistance = 0.0f;
    std::vector<platform::Handle<ProjectileMoveScript>> projectiles;

    MoveSetScript* MoveSet() const { return myMoveSetScript.Get(); }
    PhysicsScript* Physics() const { return myPhysicsScript.Get(); }
    bool introPlayed() const { return introPlayed_; }
    void SetIntroPlayed(bool played) { introPlayed_ = played; }

    virtual void DoFixedUpdate() {}
    // Round flow: the loser's EndRound reports the round's end; NewRound resets both fighters for the next one.
    virtual void EndRound() {}
    virtual void NewRound() {}

    platform::Handle<MoveSetScript> myMoveSetScript;
    platform::Handle<PhysicsScript> myPhysicsScript;

protected:
    // The fighters start before everything of the match that reads them.
    int StartRank() const override { return -100; }

private:
    bool introPlayed_ = false;
};

}  // namespace vorn
