// Calls into the client's member functions (thiscall: the object in ECX, the callee pops its
// arguments). Unguarded: callers run them inside Guarded(), since the client may fault. Inline:
// the player pool walk makes three of them per player.
#pragma once

#include "client/client_module.h"

#include <cstdint>

using ClientMethod = uint32_t(__attribute__((thiscall)) *)(uintptr_t self);
using ClientMethodWithId = uint32_t(__attribute__((thiscall)) *)(uintptr_t self, uint32_t id);

// The method at the loaded client's base + offset on `self`, without arguments / with a player id (widened
// to 32 bits as the client expects). The 32-bit result: an integer or a text pointer.
inline uint32_t CallClientMethod(uint32_t offset, uintptr_t self)
{
    return reinterpret_cast<ClientMethod>(loadedClient.base + offset)(self);
}

inline uint32_t CallClientMethodWithId(uint32_t offset, uintptr_t self, uint16_t id)
{
    return reinterpret_cast<ClientMethodWithId>(loadedClient.base + offset)(self, id);
}

// A client function at an absolute address on `self`, without arguments; its result is ignored.
void CallClientFunction(uintptr_t function, uintptr_t self);
