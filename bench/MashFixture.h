#pragma once
// The worst mash a fighter's input step can meet: 15 button references all pressed in every step (each press also
// tries every other as a plinked pair), 40 moves of which none matches, and a full button-press record.
#include <memory>
#include <string>
#include <vector>

#include "core/Vorn.h"
#include "data/Records.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "input/InputEvent.h"
#include "input/VornController.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn::bench {

// Every reference held now and not in the step before: each one is a fresh press in every step.
class MashController final : public VornController {
public:
    void Mash(const std::vector<Ref<InputReferences>>& references) {
        auto pressed = std::make_shared<const InputEvent>(true);
        auto released = std::make_shared<const InputEvent>(false);
        for (const auto& reference : references) {
            now_.Set(reference, pressed);
            before_.Set(reference, released);
        }
    }
    InputDictionary* inputs() override { return &now_; }
    InputDictionary* previousInputs() override { return &before_; }
    // Its inputs are set once and stay: no source is latched.
    void DoFixedUpdate() override {}
    void DoUpdate() override {}

private:
    InputDictionary now_;
    InputDictionary before_;
};

inline Ref<MoveInfo> UnmatchedMove(int index) {
    auto move = New<MoveInfo>();
    move->name = move->moveName = "Unmatched " + std::to_string(index);
    if (index % 2 == 0) {
        // A long special whose sequence is never in the record.
        move->buttonSequence = {ButtonPress::Down, ButtonPress::Back, ButtonPress::Down, ButtonPress::Forward,
                                ButtonPress::Up,   ButtonPress::Down, ButtonPress::Back, ButtonPress::Up};
        move->allowInputLeniency = true;
        move->leniencyBuffer = 8;
        move->buttonExecution = {ButtonPress::Button1};
    } else {
        // Directions that are never pressed with a button.
        move->buttonExecution = {ButtonPress::Forward, ButtonPress::Back};
    }
    return move;
}

// The mash set up on a fighter that stands in a match: its moves replaced, and a mashing controller on the
// manager's object. Prepare() before each step renews what a step uses up.
class WorstMash {
public:
    // Start among the presses or not: in a running match the battle HUD pauses on it, so that every step would
    // toggle the pause instead of stepping the fight.
    enum class Start { Pressed, Left };

    WorstMash(ControlsScript& fighter, Start start) : fighter_(fighter), moveSet_(*fighter.MoveSet()) {
        moveSet_.moves.clear();
        for (int i = 0; i < 40; ++i) moveSet_.moves.push_back(UnmatchedMove(i));
        // 15 button references: the twelve buttons, Start, and two more records for the first two buttons; without
        // Start, a third more for Button3.
        for (int b = static_cast<int>(ButtonPress::Button1); b < static_cast<int>(ButtonPress::Start); ++b)
            references_.push_back(Button(static_cast<ButtonPress>(b)));
        references_.push_back(Button(start == Start::Pressed ? ButtonPress::Start : ButtonPress::Button3));
        for (ButtonPress extra : {ButtonPress::Button1, ButtonPress::Button2}) references_.push_back(Button(extra));
        controller_ = ManagerState::managerObject()->AddComponent<MashController>();
        controller_->Initialize(references_, 2);
        controller_->Mash(references_);
    }

    MashController& controller() { return *controller_; }

    // Fresh presses (so that every button plinks every other), a full record within the execution timing.
    void Prepare() {
        for (auto& held : fighter_.inputHeldDown) held.second = 0;
        while (moveSet_.lastButtonSequence.size() < static_cast<size_t>(MoveSetScript::kMaxButtonRecords))
            moveSet_.lastButtonSequence.emplace_back(ButtonPress::Button3, 0.0f);
        moveSet_.lastTimePress = static_cast<float>(platform::Time::fixedTime());
        fighter_.storedMove = nullptr;
    }

private:
    static Ref<InputReferences> Button(ButtonPress button) {
        auto reference = New<InputReferences>();
        reference->inputType = InputReferenceType::Button;
        reference->engineRelatedButton = button;
        return reference;
    }

    ControlsScript& fighter_;
    MoveSetScript& moveSet_;
    std::vector<Ref<InputReferences>> references_;
    platform::Handle<MashController> controller_;
};

}  // namespace vorn::bench
