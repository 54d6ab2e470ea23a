// The chain of thunks around the game's Direct3D device reset.
#pragma once

#include <cstdint>

// Clears chainActive: the thunks stay in the game code and from now on only forward.
void DeactivateDeviceResetCallbacks();
