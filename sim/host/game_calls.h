// The game's functions that its fixed code calls (game_code.S): the frame function behind the
// call at 0x53EBA2 and the functions behind the 26 device-reset sites. Each records what reached
// it: the object in ECX, its stack argument, whether it was called straight from its site.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <cstdint>

// What the game does around a device reset, beyond recording it.
struct DeviceResetHooks {
    void (*releaseDeviceObjects)();  // before: the game's and the client's device objects
    HRESULT (*resetDevice)();        // the reset itself
    void (*restoreDeviceObjects)();  // after
};

// Fills the slots the game code loads its objects from. presentParameters is what the
// before-reset function receives on its stack.
void PrepareGameCalls(const DeviceResetHooks& hooks, D3DPRESENT_PARAMETERS* presentParameters);

// Runs the game's per-frame routine; false when the frame function was not reached.
bool RunPerFrameRoutine();
// Resets the device through one of the 13 reset routines (pair 0..12); the reset's result.
HRESULT ResetThroughPair(int pair);

uintptr_t GameFrameObjectAddress();
uintptr_t GameFrameFunctionAddress();
uintptr_t GameBeforeResetAddress();
uintptr_t GameAfterResetAddress();
