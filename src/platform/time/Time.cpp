/*
 * Keeps all engine time in one static State that the setters and the two Advance calls change.
 * Fixed steps and rendered frames are counted apart: neither Advance call touches the other's
 * values. Real time comes from the injected source, or from WallClock when there is none.
 */
#include "platform/time/Time.h"

#include <chrono>

namespace vorn::platform {
namespace {

double WallClock() {
    using clock = std::chrono::steady_clock;
    // Zero is the moment of the first call; the steady clock never runs backwards.
    static const auto start = clock::now();
    return std::chrono::duration<double>(clock::now() - start).count();
}

struct State {
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
    bool runInBackground = false;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double fixedTime = 0.0;
    long long fixedSteps = 0;
    long long frames = 0;
    std::function<double()> realtime;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = seconds; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = scale; }
int Time::targetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Time::runInBackground() { return S().runInBackground; }
void Time::SetRunInBackground(bool run) { S().runInBackground = run; }
float Time::deltaTime() { return S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
double Time::fixedTime() { return S().fixedTime; }
long long Time::fixedStepCount() { return S().fixedSteps; }
long long Time::frameCount() { return S().frames; }

double Time::realtimeSinceStartup() { return S().realtime ? S().realtime() : WallClock(); }
// An empty function brings WallClock back.
void Time::SetRealtimeSource(std::function<double()> source) { S().realtime = std::move(source); }

void Time::AdvanceFixedStep() {
    // Adds the step length now in force, so a later change of step leaves time already summed
    // alone.
    S().fixedTime += S().fixedDeltaTime;
    ++S().fixedSteps;
}

void Time::AdvanceFrame(float unscaledDelta) {
    S().unscaledDeltaTime = unscaledDelta;
    // The scale is applied here: 0.02 s at scale 0.5 gives 0.01, and a later SetTimeScale shows
    // from the next frame.
    S().deltaTime = unscaledDelta * S().timeScale;
    ++S().frames;
}

void Time::Reset() { S() = State{}; }

}  // namespace vorn::platform
