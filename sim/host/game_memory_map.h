// The host's view of its own game image: typed access to the fixed game addresses.
#pragma once

#include "sim/host/game_layout.h"

#include <cstdint>

template <class T>
T& GameVariable(uintptr_t address)
{
    return *reinterpret_cast<T*>(address);
}

inline uint8_t* GameBytes(uintptr_t address) { return reinterpret_cast<uint8_t*>(address); }
