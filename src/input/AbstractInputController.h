#pragma once
// The common base of every input source of a player: human devices, touch controls, computer opponents, the
// per-player composite and, through it, the network controllers. Its owner drives it: DoUpdate samples once per
// rendered frame, DoFixedUpdate latches once per simulation step as the step's last input work, and everyone else
// reads only the latched values. So a step sees what was sampled before the previous step's latch, and a press goes
// down in exactly one step.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "input/InputEvent.h"
#include "data/InputReferences.h"
#include "platform/object/Component.h"

namespace vorn {

// Input values keyed by the reference record itself: two records with equal settings are two inputs. A player has
// a dozen or so references, so a flat list searched in order beats hashing, and clearing it keeps its room: a
// controller allocates nothing per frame once it has seen every reference.
class InputDictionary {
public:
    using Entry = std::pair<Ref<InputReferences>, Ref<const InputEvent>>;

    // The stored value (which may itself be null: a source may report no value), or null when there is no entry.
    const Ref<const InputEvent>* Find(const InputReferences* reference) const {
        for (const Entry& entry : entries_) {
            if (entry.first.get() == reference) return &entry.second;
        }
        return nullptr;
    }
    const Ref<const InputEvent>* Find(const Ref<InputReferences>& reference) const { return Find(reference.get()); }

    // A null reference is never a key.
    void Set(const Ref<InputReferences>& reference, Ref<const InputEvent> value) {
        if (!reference) return;
        for (Entry& entry : entries_) {
            if (entry.first == reference) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(reference, std::move(value));
    }

    void Clear() { entries_.clear(); }
    // Room for n entries.
    void Reserve(std::size_t n) { entries_.reserve(n); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class AbstractInputController : public platform::Component {
public:
    // Player number (1 or 2) of the source; a plain stored value here.
    virtual int player() const { return player_; }
    virtual void SetPlayer(int player) { player_ = player; }

    // Whether the source can deliver inputs; the manager skips a whole step while either player's answers false.
    virtual bool isReady() const { return true; }

    // False until the first Initialize: sampling, latching and the queries' history need it.
    bool isInitialized() const { return initialized_; }
    // Every non-null reference given to Initialize, in the given order.
    const std::vector<Ref<InputReferences>>& inputReferences() const { return inputReferences_; }
    // The last one of its type given, if several; never cleared by a later Initialize.
    const Ref<InputReferences>& horizontalAxis() const { return horizontalAxis_; }
    const Ref<InputReferences>& verticalAxis() const { return verticalAxis_; }
    // The references of every type other than the two axes, in the given order.
    const std::vector<Ref<InputReferences>>& buttons() const { return buttons_; }

    // The latched values of this step and of the step before: elements 1 and 0 of inputBuffer; null before
    // Initialize. A subclass may keep its history elsewhere, which is why everything here reads and writes it only
    // through these two.
    virtual InputDictionary* inputs();
    virtual InputDictionary* previousInputs();

    // Keeps the references with the two-deep history.
    void Initialize(std::span<const Ref<InputReferences>> references);
    // Rebuilds the history with max(bufferSize, 2) dictionaries, every entry preset to InputEvent::Default(), so no
    // edge is reported across a re-initialisation.
    virtual void Initialize(std::span<const Ref<InputReferences>> references, int bufferSize);

    // The source's value of that reference now; null counts as no value.
    virtual Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) = 0;

    // Once per rendered frame: samples every reference into currentFrameInputs.
    virtual void DoUpdate();
    // Once per simulation step: the current values become the previous ones, the latest sample the current ones.
    // Two steps with no frame between them latch the same sample twice, and of several frames before a step only
    // the last one's sample counts.
    virtual void DoFixedUpdate();
    // The next latch takes the latest sample as the previous step's value too, so that a press already under way
    // (the key that just ended a screen) is no fresh press for what comes next; held buttons still read as held.
    virtual void DropPressesUnderWay() { dropPressesUnderWay_ = true; }

    // Null for a null reference or one without an entry.
    Ref<const InputEvent> GetCurrentInput(const Ref<InputReferences>& reference);
    Ref<const InputEvent> GetPreviousInput(const Ref<InputReferences>& reference);

    // Missing values read as 0 or not pressed; the went-down and went-up tests need both steps' values. An axis
    // counts as pressed by its value's own flag: signs and the fighter's facing are never looked at here.
    float GetAxis(const Ref<InputReferences>& reference);
    float GetAxisRaw(const Ref<InputReferences>& reference);
    bool GetButton(const Ref<InputReferences>& reference);
    bool GetButtonDown(const Ref<InputReferences>& reference);
    bool GetButtonUp(const Ref<InputReferences>& reference);

    // Over the button references only: a direction is found here only when a button reference stands for it. The
    // first reference that stands for the value and passes the test answers.
    bool GetButton(ButtonPress button);
    bool GetButtonDown(ButtonPress button);
    bool GetButtonUp(ButtonPress button);

    // The first of all references, axes included, that stands for the value; null when none does.
    Ref<InputReferences> GetInputReference(ButtonPress button) const;

protected:
    AbstractInputController() = default;

    virtual void SetInputs(InputDictionary values);
    virtual void SetPreviousInputs(InputDictionary values);

    // Element 0 is the previous step, element 1 the current one; at least two once initialised.
    std::vector<InputDictionary> inputBuffer;
    // What the latest rendered frame sampled.
    InputDictionary currentFrameInputs;

private:
    const InputEvent* CurrentValue(const Ref<InputReferences>& reference);
    const InputEvent* PreviousValue(const Ref<InputReferences>& reference);

    int player_ = 0;
    bool initialized_ = false;
    bool dropPressesUnderWay_ = false;
    std::vector<Ref<InputReferences>> inputReferences_;
    std::vector<Ref<InputReferences>> buttons_;
    Ref<InputReferences> horizontalAxis_;
    Ref<InputReferences> verticalAxis_;
};

}  // namespace vorn
