#pragma once
// The static manager: the game's only clock, its delayed-action queues and its events. Everything is static; the
// state sits in one struct (core/VornState.h) so that a test can start from a fresh one.
#include <string>
#include <vector>

#include "core/DelayedAction.h"
#include "core/Forward.h"
#include "platform/events/Delegate.h"
#include "platform/events/Event.h"

namespace vorn {

enum class GameMode : int {
    None = 0,
    StoryMode = 1,
    VersusMode = 2,
    TrainingRoom = 3,
    NetworkGame = 4,
};

class Vorn {
public:
    struct State;

    using Action = platform::Delegate<void()>;

    // Handler types of the events. Screens are components reached by plain pointer here: the listeners use them only
    // during the call.
    using LifePointsChangeHandler = platform::Delegate<void(float life, Ref<CharacterInfo> character)>;
    using NewAlertHandler = platform::Delegate<void(const std::string& text, Ref<CharacterInfo> character)>;
    using HitHandler = platform::Delegate<void(Ref<HitBox> hitBox, Ref<MoveInfo> move, Ref<CharacterInfo> character)>;
    using MoveHandler = platform::Delegate<void(Ref<MoveInfo> move, Ref<CharacterInfo> character)>;
    using ButtonHandler = platform::Delegate<void(ButtonPress button, Ref<CharacterInfo> character)>;
    using BasicMoveHandler = platform::Delegate<void(BasicMoveReference basicMove, Ref<CharacterInfo> character)>;
    using BodyVisibilityChangeHandler = platform::Delegate<void(
        Ref<MoveInfo> move, Ref<CharacterInfo> character, Ref<BodyPartVisibilityChange> change, Ref<HitBox> hitBox)>;
    using ParticleEffectsHandler =
        platform::Delegate<void(Ref<MoveInfo> move, Ref<CharacterInfo> character, Ref<MoveParticleEffect> effect)>;
    using GameBeginHandler =
        platform::Delegate<void(Ref<CharacterInfo> player1, Ref<CharacterInfo> player2, Ref<StageOptions> stage)>;
    using GameEndsHandler = platform::Delegate<void(Ref<CharacterInfo> winner, Ref<CharacterInfo> loser)>;
    using RoundBeginsHandler = platform::Delegate<void(int round)>;
    using TimerHandler = platform::Delegate<void(float timeLeft)>;
    using TimeOverHandler = platform::Delegate<void()>;
    using InputHandler = platform::Delegate<void(const std::vector<Ref<InputReferences>>& inputReferences, int player)>;
    using GamePausedHandler = platform::Delegate<void(bool paused)>;
    using ScreenChangedHandler = platform::Delegate<void(VornScreen* previous, VornScreen* next)>;
    using StoryModeHandler = platform::Delegate<void(Ref<CharacterInfo> character)>;

    Vorn() = delete;

    static State& state();
    // Installs a fresh state, as the static initialiser leaves it.
    static void ResetState();

    // Main loops, called by the engine.
    static void FixedUpdate();
    static void Update();

    // Delayed actions. A delay in seconds becomes floor(fps × seconds) passes when it is queued.
    static void DelaySynchronizedAction(const Action& action, float seconds);
    static void DelaySynchronizedAction(const Action& action, int frames);
    static void DelaySynchronizedAction(DelayedAction entry);
    static void DelayLocalAction(const Action& action, float seconds);
    static void DelayLocalAction(const Action& action, int frames);
    static void DelayLocalAction(DelayedAction entry);
    static bool FindDelaySynchronizedAction(const Action& action);
    static bool FindAndUpdateDelaySynchronizedAction(const Action& action, float seconds);

    // One pass over a queue: every entry counts down once; those that fall due run, newest first, and leave it.
    static void RunDelayedActions(std::vector<DelayedAction>& list);
    static void RunLocalDelayedActions();
    static void RunSynchronizedDelayedActions();

    // Events: add and remove handlers through these.
    static platform::EventFor<LifePointsChangeHandler>& OnLifePointsChange();
    static platform::EventFor<NewAlertHandler>& OnNewAlert();
    static platform::EventFor<HitHandler>& OnHit();
    static platform::EventFor<HitHandler>& OnBlock();
    static platform::EventFor<HitHandler>& OnParry();
    static platform::EventFor<MoveHandler>& OnMove();
    static platform::EventFor<ButtonHandler>& OnButton();
    static platform::EventFor<BasicMoveHandler>& OnBasicMove();
    static platform::EventFor<BodyVisibilityChangeHandler>& OnBodyVisibilityChange();
    static platform::EventFor<ParticleEffectsHandler>& OnParticleEffects();
    static platform::EventFor<GameBeginHandler>& OnGameBegin();
    static platform::EventFor<GameEndsHandler>& OnGameEnds();
    static platform::EventFor<GameEndsHandler>& OnRoundEnds();
    static platform::EventFor<RoundBeginsHandler>& OnRoundBegins();
    static platform::EventFor<TimerHandler>& OnTimer();
    static platform::EventFor<TimeOverHandler>& OnTimeOver();
    static platform::EventFor<InputHandler>& OnInput();
    static platform::EventFor<GamePausedHandler>& OnGamePaused();
    static platform::EventFor<ScreenChangedHandler>& OnScreenChanged();
    static platform::EventFor<StoryModeHandler>& OnStoryModeStarted();
    static platform::EventFor<StoryModeHandler>& OnStoryModeCompleted();

    // Raisers. OnTimer, OnGamePaused, OnScreenChanged and the story events are raised directly.
    static void SetLifePoints(float life, const Ref<CharacterInfo>& character);
    static void FireAlert(const std::string& text, const Ref<CharacterInfo>& character);
    static void FireHit(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireBlock(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireParry(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireMove(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireButton(ButtonPress button, const Ref<CharacterInfo>& character);
    static void FireBasicMove(BasicMoveReference basicMove, const Ref<CharacterInfo>& character);
    static void FireBodyVisibilityChange(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character,
                                         const Ref<BodyPartVisibilityChange>& change, const Ref<HitBox>& hitBox);
    static void FireParticleEffects(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character,
                                    const Ref<MoveParticleEffect>& effect);
    static void FireRoundEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser);
    static void FireRoundBegins(int round);
    static void FireTimeOver();
    static void CastInput(const std::vector<Ref<InputReferences>>& inputReferences, int player);
};

}  // namespace vorn
