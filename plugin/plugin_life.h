// The plug-in's life in the game process, owned by the lifecycle (plugin/lifecycle.cpp) and read
// by the start-up thread and the frame pass.
#pragma once

#include <windows.h>

struct PluginLife {
    volatile bool stopRequested;  // set once, at detach: the start-up thread and the frame pass
                                  // stop working when they see it
    HANDLE startupThread;         // until detach has waited for it
};
extern PluginLife pluginLife;

inline bool IsStopRequested() { return pluginLife.stopRequested; }
