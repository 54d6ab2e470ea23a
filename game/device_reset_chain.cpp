#include "game/device_reset_chain.h"

#include <windows.h>

namespace {

volatile LONG chainActive;  // 1 while the thunks run the plug-in's callbacks

}  // namespace

void DeactivateDeviceResetCallbacks() { InterlockedExchange(&chainActive, 0); }
