/*
 * Calls functions of the client on an object by casting a computed or given address to a thiscall
 * pointer; neither the address nor the object is checked here.
 */
#include "scoreboard/client_method.h"

#include "core/lifecycle.h"

namespace {

using Method = uint32_t(__attribute__((thiscall)) *)(uintptr_t self);
using MethodWithId = uint32_t(__attribute__((thiscall)) *)(uintptr_t self, uint32_t id);

// Reads sampBase on each call, so it must be set before the first one.
uintptr_t ClientAddress(uint32_t offset) { return reinterpret_cast<uintptr_t>(sampBase) + offset; }

}  // namespace

uint32_t CallClientMethod(uint32_t offset, uintptr_t self)
{
    return reinterpret_cast<Method>(ClientAddress(offset))(self);
}

uint32_t CallClientMethodWithId(uint32_t offset, uintptr_t self, uint16_t id)
{
    return reinterpret_cast<MethodWithId>(ClientAddress(offset))(self, id);
}

void CallClientFunction(uintptr_t function, uintptr_t self)
{
    reinterpret_cast<Method>(function)(self);
}
