// Game addresses made usable inside the unit-test process, so that code writing the game's
// fixed addresses can run there. Pages that hold nothing are allocated; pages of the test
// executable's own image that hold only debug data are made writable. Code pages are refused.
#pragma once

#include <cstdint>

// True when [address, address + size) can be read and written afterwards.
bool MakeGameMemoryUsable(uintptr_t address, uint32_t size);

// The bytes a surface that freezes the controls touches (the controls byte and state block) and
// the game window's handle, made usable; the handle left 0 (no game window: no window hook in
// the test process) and the controls given back.
bool MakeControlsMemoryUsable();
