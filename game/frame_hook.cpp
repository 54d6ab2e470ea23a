/*
 * Points one relative call at FrameHook and keeps the old target and the callback in one shared
 * struct for the entry code.
 */
#include "game/frame_hook.h"

#include "game/game_memory.h"
#include "game/module_pin.h"

extern "C" {
FrameHookState frameHook;

// Called by FrameHook (frame_hook_entry.S) after the game's function.
void RunFrameCallback()
{
    if (FrameCallback callback = frameHook.callback)
        callback();
}
}

bool InstallFrameHook(uintptr_t site, FrameCallback callback)
{
    if (ReadByte(site) != 0xE8)
        return false;
    PinPluginModule();
    // Stored before the redirect, because a frame may enter FrameHook as soon as the displacement
    // changes.
    frameHook.callback = callback;
    return RedirectRelativeCall(site, reinterpret_cast<uintptr_t>(&FrameHook), &frameHook.previousTarget);
}

bool IsFrameHookInstalled() { return frameHook.previousTarget != 0; }
