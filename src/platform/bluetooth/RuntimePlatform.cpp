/*
 * Keeps the platform number in one function-local static that starts as LinuxPlayer and is read
 * and written without locking.
 */
#include "platform/bluetooth/RuntimePlatform.h"

namespace vorn::platform {
namespace {

int& Slot() {
    static int platform = RuntimePlatform::LinuxPlayer;
    return platform;
}

}  // namespace

int CurrentPlatform() { return Slot(); }
void SetCurrentPlatform(int platform) { Slot() = platform; }
void ResetCurrentPlatform() { Slot() = RuntimePlatform::LinuxPlayer; }

}  // namespace vorn::platform
