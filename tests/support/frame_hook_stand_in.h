// The game's frames as if they reached the plug-in: the settings command opens the window only
// then. Puts back what it found.
#pragma once

#include "game/frame_hook.h"

#include <cstdint>

class FrameHookStandIn {
public:
    explicit FrameHookStandIn(bool installed = true) : saved_(frameHook.previousTarget)
    {
        frameHook.previousTarget = installed ? reinterpret_cast<uintptr_t>(&FrameHookStandIn::NeverCalled) : 0;
    }
    ~FrameHookStandIn() { frameHook.previousTarget = saved_; }
    FrameHookStandIn(const FrameHookStandIn&) = delete;
    FrameHookStandIn& operator=(const FrameHookStandIn&) = delete;

private:
    static void NeverCalled() {}
    uintptr_t saved_;
};
