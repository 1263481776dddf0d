#pragma once
// Drives the manager the way an engine does: per rendered frame, the start pass, the fixed steps that the frame's
// scaled time allows, then the per-frame step, the components' own per-frame calls, the GUI pass and the
// end-of-frame destruction. The headless game and the tests
// run it with frames of one fixed step each, so a match replays exactly.
#include "core/Forward.h"
#include "platform/object/Handle.h"

namespace vorn {

class GameLoop {
public:
    // Forgets everything the engine and the manager hold: a fresh world, clocks, generators, resources, events,
    // registered types, and an empty settings store in memory.
    static void ResetEngine();

    // Starts the manager on a new object "Vorn" with this configuration. The fixed step becomes 1 / fps when the
    // configuration gives one. The real-time clock follows the frames, so computer players pace on it alike.
    explicit GameLoop(Ref<GlobalInfo> config);
    // The real-time clock stays where the frames left it: what runs after the loop (the engine reset, the quit
    // hooks) reads no loop that is gone.
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // One rendered frame of `seconds` unscaled time (default: one fixed step).
    void Frame(float seconds);
    void Frame();
    void Frames(int count);

    // Frames until `count` fixed steps have run (or `maxFrames` frames, whichever comes first).
    void FixedSteps(int count, int maxFrames = 1000000);

    // The most scaled time one frame turns into fixed steps, as an engine's maximum frame time.
    static constexpr double kMaxFrameTime = 0.3333;

    long long frames() const { return frames_; }
    long long fixedSteps() const { return fixedSteps_; }
    double realtime() const { return realtime_; }

private:
    double accumulator_ = 0;
    double realtime_ = 0;
    long long frames_ = 0;
    long long fixedSteps_ = 0;
};

}  // namespace vorn
