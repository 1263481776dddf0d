/*
 * Gives the rest of the game its access to the events held in the shared state. Listeners
 * subscribe through the On accessors, and the functions below them raise the same events, so both
 * sides meet in one object. Nothing is stored or checked on the way: a call hands its arguments to
 * the event as they came. Some events, such as those for the timer, pausing and screen changes,
 * have an accessor but no raising function here.
 */
#include "core/Vorn.h"
#include "core/VornState.h"

namespace vorn {

// The accessors return a reference to the event itself, so a subscription made through one lands
// in the shared state. The state is asked anew on each call.
platform::EventFor<Vorn::LifePointsChangeHandler>& Vorn::OnLifePointsChange() { return state().OnLifePointsChange; }
platform::EventFor<Vorn::NewAlertHandler>& Vorn::OnNewAlert() { return state().OnNewAlert; }
// Hit, block and parry share one handler type. One handler can serve all three, but its arguments
// do not tell it which event was raised.
platform::EventFor<Vorn::HitHandler>& Vorn::OnHit() { return state().OnHit; }
platform::EventFor<Vorn::HitHandler>& Vorn::OnBlock() { return state().OnBlock; }
platform::EventFor<Vorn::HitHandler>& Vorn::OnParry() { return state().OnParry; }
platform::EventFor<Vorn::MoveHandler>& Vorn::OnMove() { return state().OnMove; }
platform::EventFor<Vorn::ButtonHandler>& Vorn::OnButton() { return state().OnButton; }
platform::EventFor<Vorn::BasicMoveHandler>& Vorn::OnBasicMove() { return state().OnBasicMove; }
platform::EventFor<Vorn::BodyVisibilityChangeHandler>& Vorn::OnBodyVisibilityChange() {
    return state().OnBodyVisibilityChange;
}
platform::EventFor<Vorn::ParticleEffectsHandler>& Vorn::OnParticleEffects() { return state().OnParticleEffects; }
platform::EventFor<Vorn::GameBeginHandler>& Vorn::OnGameBegin() { return state().OnGameBegin; }
platform::EventFor<Vorn::GameEndsHandler>& Vorn::OnGameEnds() { return state().OnGameEnds; }
// Takes the same handler type as the end of the game, so a handler fits either event.
platform::EventFor<Vorn::GameEndsHandler>& Vorn::OnRoundEnds() { return state().OnRoundEnds; }
platform::EventFor<Vorn::RoundBeginsHandler>& Vorn::OnRoundBegins() { return state().OnRoundBegins; }
platform::EventFor<Vorn::TimerHandler>& Vorn::OnTimer() { return state().OnTimer; }
platform::EventFor<Vorn::TimeOverHandler>& Vorn::OnTimeOver() { return state().OnTimeOver; }
platform::EventFor<Vorn::InputHandler>& Vorn::OnInput() { return state().OnInput; }
platform::EventFor<Vorn::GamePausedHandler>& Vorn::OnGamePaused() { return state().OnGamePaused; }
platform::EventFor<Vorn::ScreenChangedHandler>& Vorn::OnScreenChanged() { return state().OnScreenChanged; }
platform::EventFor<Vorn::StoryModeHandler>& Vorn::OnStoryModeStarted() { return state().OnStoryModeStarted; }
platform::EventFor<Vorn::StoryModeHandler>& Vorn::OnStoryModeCompleted() { return state().OnStoryModeCompleted; }

// Only announces the value: no life total is changed here, so the caller has to keep it itself.
void Vorn::SetLifePoints(float life, const Ref<CharacterInfo>& character) {
    OnLifePointsChange().Raise(life, character);
}

void Vorn::FireAlert(const std::string& text, const Ref<CharacterInfo>& character) {
    OnNewAlert().Raise(text, character);
}

void Vorn::FireHit(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character) {
    OnHit().Raise(hitBox, move, character);
}

void Vorn::FireBlock(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character) {
    OnBlock().Raise(hitBox, move, character);
}

void Vorn::FireParry(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character) {
    OnParry().Raise(hitBox, move, character);
}

void Vorn::FireMove(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character) { OnMove().Raise(move, character); }

void Vorn::FireButton(ButtonPress button, const Ref<CharacterInfo>& character) { OnButton().Raise(button, character); }

void Vorn::FireBasicMove(BasicMoveReference basicMove, const Ref<CharacterInfo>& character) {
    OnBasicMove().Raise(basicMove, character);
}

// Move and character come first and the hit box last, unlike the hit, block and parry calls, which
// begin with the hit box.
void Vorn::FireBodyVisibilityChange(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character,
                                    const Ref<BodyPartVisibilityChange>& change, const Ref<HitBox>& hitBox) {
    OnBodyVisibilityChange().Raise(move, character, change, hitBox);
}

void Vorn::FireParticleEffects(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character,
                               const Ref<MoveParticleEffect>& effect) {
    OnParticleEffects().Raise(move, character, effect);
}

// Winner first, then loser. Both have the same type, so the compiler will not notice if they are
// swapped.
void Vorn::FireRoundEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser) {
    OnRoundEnds().Raise(winner, loser);
}

void Vorn::FireRoundBegins(int round) { OnRoundBegins().Raise(round); }

void Vorn::FireTimeOver() { OnTimeOver().Raise(); }

// Raises OnInput with the whole list in one call, not once per reference; an empty list is raised
// as well.
void Vorn::CastInput(const std::vector<Ref<InputReferences>>& inputReferences, int player) {
    OnInput().Raise(inputReferences, player);
}

}  // namespace vorn
