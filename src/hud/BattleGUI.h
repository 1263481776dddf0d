#pragma once
// The base of every battle display: a screen over the fight that follows the match through the manager's events.
// Shown, it subscribes one virtual hook per match event; hidden, it removes them all. A display receives an event
// by overriding the hook.
#include <string>
#include <vector>

#include "core/Forward.h"
#include "platform/resources/EngineResources.h"
#include "core/VornScreen.h"

namespace vorn {

class BattleGUI : public VornScreen {
public:
    struct PlayerInfo {
        Ref<CharacterInfo> character;  // the fighter's copy of its character for the match
        float targetLife = 0;          // the life the display shows, eased toward the real one
        float totalLife = 0;
        int wonRounds = 0;
    };

    void OnShow() override;
    void OnHide() override;
    void DoFixedUpdate() override;

    const PlayerInfo& GetPlayer1() const { return player1; }
    const PlayerInfo& GetPlayer2() const { return player2; }
    bool running() const { return isRunning; }

protected:
    virtual void OnGameBegin(Ref<CharacterInfo> player1Character, Ref<CharacterInfo> player2Character,
                             Ref<StageOptions> stage);
    virtual void OnGameEnd(Ref<CharacterInfo> winner, Ref<CharacterInfo> loser);
    virtual void OnLifePointsChange(float, Ref<CharacterInfo>) {}
    virtual void OnTimeOver() {}
    virtual void OnBodyVisibilityChange(Ref<MoveInfo>, Ref<CharacterInfo>, Ref<BodyPartVisibilityChange>,
                                        Ref<HitBox>) {}
    virtual void OnGamePaused(bool) {}
    virtual void OnButtonPress(ButtonPress, Ref<CharacterInfo>) {}
    virtual void OnParticleEffects(Ref<MoveInfo>, Ref<CharacterInfo>, Ref<MoveParticleEffect>) {}
    virtual void OnRoundEnd(Ref<CharacterInfo>, Ref<CharacterInfo>) {}
    virtual Ref<AudioClip> GetStageMusic(const Ref<StageOptions>& stage);
    virtual void OnBasicMove(BasicMoveReference, Ref<CharacterInfo>) {}
    virtual void OnNewAlert(const std::string&, Ref<CharacterInfo>) {}
    virtual void OnInput(const std::vector<Ref<InputReferences>>&, int) {}
    virtual void OnHit(Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) {}
    virtual void OnBlock(Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) {}
    virtual void OnRoundBegin(int) {}
    virtual void OnTimer(float) {}
    virtual void OnMove(Ref<MoveInfo>, Ref<CharacterInfo>) {}
    virtual void OnParry(Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) {}

    PlayerInfo player1;
    PlayerInfo player2;
    bool isRunning = false;

private:
    template <class Subscribe>
    void Subscriptions(Subscribe&& each);
};

}  // namespace vorn
