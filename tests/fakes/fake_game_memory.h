// Game addresses made usable inside a test process, so that code writing the game's fixed
// addresses can run there. The test programs hold the game's range in their own image as zeroed
// data (cmake/game_address_range.cmake), so its pages are usable as they are; elsewhere, pages
// that hold nothing are allocated and read-only ones made writable. Code pages are refused.
#pragma once

#include <cstdint>

// True when [address, address + size) can be read and written afterwards.
bool MakeGameMemoryUsable(uintptr_t address, uint32_t size);

// The bytes a surface that freezes the controls touches (the controls byte and state block) and
// the game window's handle, made usable; the handle left 0 (no game window: no window hook in
// the test process) and the controls given back.
bool MakeControlsMemoryUsable();
