#pragma once
// Stand-ins for the optional input packages: a touch-controls bridge and a touch package controller with scripted
// reads and a journal, and a key-remap package whose definitions and reads a test can see.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "input/InputController.h"
#include "input/InputTouchController.h"
#include "platform/types/TypeRegistry.h"

namespace vorn::testing {

// What a touch implementation reports for one name.
struct TouchRead {
    float axis = 0;
    float axisRaw = 0;
    bool button = false;
};

class TestTouchBridge : public InputTouchControllerBridge {
public:
    std::map<std::string, TouchRead> reads;
    // "Init" and "Show(visible, inBattle)" in call order.
    std::vector<std::string> journal;

    void Init() override { journal.push_back("Init"); }
    float GetAxis(const std::string& name) override { return reads[name].axis; }
    float GetAxisRaw(const std::string& name) override { return reads[name].axisRaw; }
    bool GetButton(const std::string& name) override { return reads[name].button; }
    void ShowBattleControls(bool visible, bool inBattle) override {
        journal.push_back(std::string("Show(") + (visible ? "true" : "false") + ", " + (inBattle ? "true" : "false") +
                          ")");
    }
    // The calls since the last look, which are then forgotten.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

// The touch package's own controller; its reads are functions registered on its type name.
class TestTouchPackageController : public platform::Component {
public:
    std::map<std::string, TouchRead> reads;

    float GetAxis(const std::string& name) { return reads[name].axis; }
    float GetAxisRaw(const std::string& name) { return reads[name].axisRaw; }
    bool GetButton(const std::string& name) { return reads[name].button; }

    // Registers the type under the package's name with the reads it is given, by name.
    static void Register(const std::vector<std::string>& operations = {"GetAxis", "GetAxisRaw", "GetButton"}) {
        using platform::TypeRegistry;
        TypeRegistry::Register<TestTouchPackageController>(kTouchPackageControllerType);
        for (const std::string& op : operations) {
            if (op == "GetAxis")
                TypeRegistry::RegisterMethod(kTouchPackageControllerType, op, &TestTouchPackageController::GetAxis);
            if (op == "GetAxisRaw")
                TypeRegistry::RegisterMethod(kTouchPackageControllerType, op, &TestTouchPackageController::GetAxisRaw);
            if (op == "GetButton")
                TypeRegistry::RegisterMethod(kTouchPackageControllerType, op, &TestTouchPackageController::GetButton);
        }
    }
};

// The key-remap package: static state, as the package keeps its bindings for the whole program.
struct KeyRemapPackage {
    struct Key {
        std::string primary, secondary;
    };
    static inline std::map<std::string, Key> keys;
    static inline std::map<std::string, std::pair<std::string, std::string>> axes;  // negative, positive key
    static inline std::map<std::string, TouchRead> reads;
    static inline std::vector<std::string> journal;  // definitions and reads, in call order
    static inline bool allowDuplicates = false;
    static inline float gravity = 0, sensitivity = 0, deadZone = 0;

    static void Reset() {
        keys.clear();
        axes.clear();
        reads.clear();
        journal.clear();
        allowDuplicates = false;
        gravity = sensitivity = deadZone = 0;
    }

    // Registers the package under its type name with the named functions (all of them by default) and settings.
    static void Register(std::vector<std::string> functions = {"GetAxis", "GetAxisRaw", "GetKey", "DefineAxis",
                                                               "DefineKey", "IsAxisDefined", "IsKeyDefined"}) {
        using platform::TypeRegistry;
        using Name = const std::string&;
        const char* type = kKeyRemapPackageType;
        TypeRegistry::Register<KeyRemapPackage>(type);
        for (const std::string& f : functions) {
            if (f == "GetAxis")
                TypeRegistry::RegisterFunction<float(Name)>(type, f, [](Name n) { return Read("GetAxis", n).axis; });
            if (f == "GetAxisRaw")
                TypeRegistry::RegisterFunction<float(Name)>(type, f,
                                                            [](Name n) { return Read("GetAxisRaw", n).axisRaw; });
            if (f == "GetKey")
                TypeRegistry::RegisterFunction<bool(Name)>(type, f, [](Name n) { return Read("GetKey", n).button; });
            if (f == "DefineAxis")
                TypeRegistry::RegisterFunction<void(Name, Name, Name)>(type, f, [](Name axis, Name neg, Name pos) {
                    journal.push_back("DefineAxis " + axis + " " + neg + " " + pos);
                    axes[axis] = {neg, pos};
                });
            if (f == "DefineKey")
                TypeRegistry::RegisterFunction<void(Name, Name, Name)>(type, f, [](Name key, Name one, Name two) {
                    journal.push_back("DefineKey " + key + " " + one + " " + two);
                    keys[key] = {one, two};
                });
            if (f == "IsAxisDefined")
                TypeRegistry::RegisterFunction<bool(Name)>(type, f, [](Name n) { return axes.count(n) > 0; });
            if (f == "IsKeyDefined")
                TypeRegistry::RegisterFunction<bool(Name)>(type, f, [](Name n) { return keys.count(n) > 0; });
        }
        TypeRegistry::RegisterStaticField<bool>(type, "allowDuplicates", [](bool v) { allowDuplicates = v; });
        TypeRegistry::RegisterStaticField<float>(type, "gravity", [](float v) { gravity = v; });
        TypeRegistry::RegisterStaticField<float>(type, "sensitivity", [](float v) { sensitivity = v; });
        TypeRegistry::RegisterStaticField<float>(type, "deadZone", [](float v) { deadZone = v; });
    }

private:
    static const TouchRead& Read(const char* what, const std::string& name) {
        journal.push_back(std::string(what) + " " + name);
        return reads[name];
    }
};

}  // namespace vorn::testing
