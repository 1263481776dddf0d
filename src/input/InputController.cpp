/*
 * Supplies a human player's input values by calling three bound reads with the names stored in
 * each reference. Initialize stores the references through the base, then picks a back end if none
 * is bound: the engine's input manager, or the key-remap package, which is also given settings and
 * default bindings it lacks. From then on ReadInput turns each read into an event, reusing shared
 * objects for rest, full deflection and pressed buttons. A bound getAxis doubles as the sign that
 * the choice has been made.
 */
#include "input/InputController.h"

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/input/Input.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {
namespace {

using platform::TypeInfo;
using platform::TypeRegistry;

using NameTest = bool(const std::string&);
using Define = void(const std::string&, const std::string&, const std::string&);

// Meant for exactly 1 or -1: whatever is not above 0 becomes the -1 event.
Ref<const InputEvent> Shared(float value) {
    static const Ref<const InputEvent> positive = New<InputEvent>(1.0f);
    static const Ref<const InputEvent> negative = New<InputEvent>(-1.0f);
    return value > 0 ? positive : negative;
}

const Ref<const InputEvent>& Pressed() {
    static const Ref<const InputEvent> pressed = New<InputEvent>(true);
    return pressed;
}

// Neutral needs both numbers at 0: a smoothed axis can still be 0 while raw is already 1, and that
// must not be lost. (1, 1) and (-1, -1) reuse a shared event; (0.4, 1) and (2, 2) each allocate
// one.
Ref<const InputEvent> AxisValue(float axis, float raw, const Ref<const InputEvent>& neutral) {
    if (axis == 0.0f && raw == 0.0f) return neutral;
    if (axis == raw && (axis == 1.0f || axis == -1.0f)) return Shared(axis);
    return New<InputEvent>(axis, raw);
}

// Calling an empty std::function would throw, so an unbound read is answered with 0 here.
float Read(const InputController::AxisRead& read, const std::string& name) { return read ? read(name) : 0.0f; }

const std::string& OrNone(const std::string& key, const std::string& none) { return key.empty() ? none : key; }

template <class Value>
void WriteSetting(const TypeInfo& package, const char* field, Value value) {
    if (package.HasStaticField(field)) TypeRegistry::SetStaticField(package.name(), field, value);
}

}  // namespace

const Ref<const InputEvent>& InputController::Neutral() {
    static const Ref<const InputEvent> neutral = New<InputEvent>();
    return neutral;
}

void InputController::Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) {
    // Has to run first: the key-remap set-up walks inputReferences(), which this call fills.
    AbstractInputController::Initialize(references, bufferSize);
    SelectInputType();
}

void InputController::SelectInputType() {
    // A getAxis bound by hand beforehand also stops the choice. If the package type is not found,
    // getAxis stays empty and the next Initialize chooses again.
    if (getAxis) return;
    const auto& config = Vorn::config();
    if (Vorn::isKeyRemapInstalled() && config &&
        config->inputOptions->inputManagerType == InputManagerType::KeyRemapPackage)
        InitializeKeyRemapInput();
    else
        InitializeInput();
}

void InputController::InitializeInput() {
    if (!getAxis) getAxis = [](const std::string& name) { return platform::Input::GetAxis(name); };
    if (!getAxisRaw) getAxisRaw = [](const std::string& name) { return platform::Input::GetAxisRaw(name); };
    if (!getButton) getButton = [](const std::string& name) { return platform::Input::GetButton(name); };
    inputManager = true;
}

void InputController::InitializeKeyRemapInput() {
    const TypeInfo* package = Vorn::SearchClass(kKeyRemapPackageType);
    if (!package) return;
    if (auto* read = package->Function<float(const std::string&)>("GetAxis")) getAxis = *read;
    if (auto* read = package->Function<float(const std::string&)>("GetAxisRaw")) getAxisRaw = *read;
    if (auto* read = package->Function<bool(const std::string&)>("GetKey")) getButton = *read;

    if (const auto& config = Vorn::config()) {
        const InputOptions& options = *config->inputOptions;
        WriteSetting(*package, "allowDuplicates", options.remapAllowDuplicates);
        WriteSetting(*package, "gravity", options.remapGravity);
        WriteSetting(*package, "sensitivity", options.remapSensitivity);
        WriteSetting(*package, "deadZone", options.remapDeadZone);
    }

    // Without a way to ask what the package holds nothing is defined, so that none of its bindings is overwritten.
    const auto* isKeyDefined = package->Function<NameTest>("IsKeyDefined");
    const auto* isAxisDefined = package->Function<NameTest>("IsAxisDefined");
    const auto* defineKey = package->Function<Define>("DefineKey");
    const auto* defineAxis = package->Function<Define>("DefineAxis");
    auto defineMissingKey = [&](const std::string& key, const std::string& primary, const std::string& secondary) {
        if (isKeyDefined && defineKey && !(*isKeyDefined)(key)) (*defineKey)(key, primary, secondary);
    };
    for (const Ref<InputReferences>& reference : inputReferences()) {
        // Needs no null check, because the base's Initialize leaves null references out of the
        // list.
        const InputReferences& r = *reference;
        const bool horizontal = r.inputType == InputReferenceType::HorizontalAxis;
        if (!horizontal && r.inputType != InputReferenceType::VerticalAxis) {
            defineMissingKey(r.inputButtonName, OrNone(r.remapPositiveDefaultKey, None),
                             OrNone(r.remapPositiveAlternativeKey, None));
            continue;
        }
        // An axis the package already holds is passed over together with its keys, so not even a
        // missing key is added for it.
        if (!isAxisDefined || (*isAxisDefined)(r.inputButtonName)) continue;
        // Keys without a name get one built from the axis: "Move" gives "Move_Left" and
        // "Move_Right" when horizontal, "Move_Down" and "Move_Up" when vertical.
        const std::string negativeKey = !r.remapNegativeKeyName.empty() ? r.remapNegativeKeyName
                                        : r.inputButtonName + (horizontal ? "_Left" : "_Down");
        const std::string positiveKey = !r.remapPositiveKeyName.empty() ? r.remapPositiveKeyName
                                        : r.inputButtonName + (horizontal ? "_Right" : "_Up");
        const std::string negativePrimary = horizontal ? "LeftArrow" : "DownArrow";
        const std::string positivePrimary = horizontal ? "RightArrow" : "UpArrow";
        // An empty primary key falls back to the arrow for that direction, an empty alternative to
        // None.
        defineMissingKey(negativeKey, !r.remapNegativeDefaultKey.empty() ? r.remapNegativeDefaultKey : negativePrimary,
                         OrNone(r.remapNegativeAlternativeKey, None));
        defineMissingKey(positiveKey, !r.remapPositiveDefaultKey.empty() ? r.remapPositiveDefaultKey : positivePrimary,
                         OrNone(r.remapPositiveAlternativeKey, None));
        // Comes after the definitions of the two keys it refers to by name.
        if (defineAxis) (*defineAxis)(r.inputButtonName, negativeKey, positiveKey);
    }
}

Ref<const InputEvent> InputController::ReadInput(const Ref<InputReferences>& reference) {
    if (!reference) return InputEvent::Default();
    const InputReferences& r = *reference;
    // Any type that is not an axis is read as a button, matching how the base sorts references.
    // getButton is tested before the call because it may be unbound.
    if (r.inputType != InputReferenceType::HorizontalAxis && r.inputType != InputReferenceType::VerticalAxis)
        return getButton && getButton(r.inputButtonName) ? Pressed() : Neutral();
    float axis = Read(getAxis, r.inputButtonName);
    float raw = Read(getAxisRaw, r.inputButtonName);
    // A key at 1 with the stick at -0.25 gives 0.75 and a new event; 1 with -1 gives 0, which
    // AxisValue maps to the shared neutral value when raw cancels too.
    if (inputManager && !r.joystickAxisName.empty()) {
        axis = axis + Read(getAxis, r.joystickAxisName);
        raw = raw + Read(getAxisRaw, r.joystickAxisName);
    }
    return AxisValue(axis, raw, Neutral());
}

}  // namespace vorn
