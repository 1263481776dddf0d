#include "platform/object/Routines.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/MainThread.h"

namespace vorn::platform {

namespace {

struct Routine {
    Routines::Id id = 0;
    Handle<const Component> owner;
    Routines::Step step;  // empty while it is being resumed
    bool stopped = false;
};

struct State {
    std::vector<Routine> running;
    Routines::Id nextId = 1;
};

State& TheState() {
    static State state;
    return state;
}

// False when the routine ends, by itself or by throwing (logged).
bool RunStep(Routines::Step& step) {
    try {
        return step();
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped: ") + e.what());
        return false;
    }
}

}  // namespace

Routines::Id Routines::Start(const Component& owner, Step step) {
    if (!step || !RunStep(step)) return 0;
    State& s = TheState();
    const Id id = s.nextId++;
    s.running.push_back({id, Handle<const Component>(&owner), std::move(step)});
    return id;
}

void Routines::Stop(Id id) {
    for (auto& r : TheState().running)
        if (r.id == id) r.stopped = true;
}

void Routines::StopAll(const Component& owner) {
    for (auto& r : TheState().running)
        if (r.owner.id() == owner.id()) r.stopped = true;
}

bool Routines::IsRunning(Id id) {
    const auto& running = TheState().running;
    return id != 0 &&
           std::any_of(running.begin(), running.end(), [&](const Routine& r) { return r.id == id && !r.stopped; });
}

void Routines::ResumeAll() {
    State& s = TheState();
    // Index walk: a step may start routines (appended, resumed next frame) or stop any routine (step cleared).
    const size_t count = s.running.size();
    for (size_t i = 0; i < count; ++i) {
        if (s.running[i].stopped) continue;
        const Component* owner = s.running[i].owner.Get();
        if (!owner || owner->destroying()) {
            s.running[i].stopped = true;
            continue;
        }
        if (!owner->isActiveAndEnabled()) continue;  // paused while its owner is not live
        Step step = std::move(s.running[i].step);
        const bool more = RunStep(step);
        // The step may have grown the vector (so no reference is held across it) or stopped itself.
        Routine& after = s.running[i];
        if (more && !after.stopped)
            after.step = std::move(step);
        else
            after.stopped = true;
    }
    std::erase_if(s.running, [](const Routine& r) { return r.stopped; });
}

void Routines::Reset() { TheState().running.clear(); }

void RunFrameServices() {
    MainThread::Drain();
    Routines::ResumeAll();
}

void ResetFrameServices() {
    MainThread::Reset();
    Routines::Reset();
}

}  // namespace vorn::platform
