// Redirecting a relative call in the game's code, by the rule every well-behaved module of the
// process follows: check the opcode, make the bytes writable, save the previous target, store
// the new displacement in one write, flush the instruction cache, restore the protection.
#pragma once

#include <cstdint>

bool IsRelativeCall(uintptr_t site);
uintptr_t RelativeCallTarget(uintptr_t site);  // site + 5 + displacement
// False, nothing written, when the site holds no 0xE8 or its protection cannot be changed.
bool RedirectRelativeCallSite(uintptr_t site, uintptr_t target, volatile uintptr_t* previous);
