#pragma once
// Which platform the game runs on, in the engine's numbering. Parts that exist on one platform only (the Bluetooth
// transport on Android) ask here; tests set it.
namespace vorn::platform {

namespace RuntimePlatform {
constexpr int Android = 11;
constexpr int LinuxPlayer = 13;
}  // namespace RuntimePlatform

int CurrentPlatform();
// Tests pretend to run elsewhere; Reset goes back to this machine's value.
void SetCurrentPlatform(int platform);
void ResetCurrentPlatform();

}  // namespace vorn::platform
