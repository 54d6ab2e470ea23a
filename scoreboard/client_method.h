// Calls into the client's member functions (thiscall: the object in ECX, the callee pops its
// arguments). Unguarded: callers run them inside Guarded(), since the client may fault.
#pragma once

#include <cstdint>

// The method at samp.dll base + offset on `self`, without arguments / with a player id (widened
// to 32 bits as the client expects). The 32-bit result: an integer or a text pointer.
uint32_t CallClientMethod(uint32_t offset, uintptr_t self);
uint32_t CallClientMethodWithId(uint32_t offset, uintptr_t self, uint16_t id);

// A client function at an absolute address on `self`, without arguments; its result is ignored.
void CallClientFunction(uintptr_t function, uintptr_t self);
