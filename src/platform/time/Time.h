#pragma once
// Engine time. Everything is injectable: the loop (or a test) drives it; the fight never reads the wall clock.
#include <functional>

namespace vorn::platform {

class Time {
public:
    // Length of one fixed simulation step in seconds.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // 0 = paused: no fixed steps run.
    static float timeScale();
    static void SetTimeScale(float scale);

    // -1 = as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool runInBackground();
    static void SetRunInBackground(bool run);

    // The last rendered frame's length, scaled and unscaled.
    static float deltaTime();
    static float unscaledDeltaTime();

    // Fixed-step time simulated so far (advanced by AdvanceFixedStep).
    static double fixedTime();
    static long long fixedStepCount();
    static long long frameCount();

    // Unscaled real time since start-up, from the real-time source (the wall clock unless one is injected).
    static double realtimeSinceStartup();
    static void SetRealtimeSource(std::function<double()> source);

    // Called by the loop.
    static void AdvanceFixedStep();
    static void AdvanceFrame(float unscaledDelta);

    // Fresh defaults: fixed step 1/60 s, scale 1, frame rate -1, clocks at 0, wall-clock real time.
    static void Reset();
};

}  // namespace vorn::platform
