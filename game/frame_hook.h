// The plug-in's entry into every rendered frame: the game's per-frame call at 0x53EBA2 is
// pointed at FrameHook, which runs what the game called there and then the callback it was given.
#pragma once

#include <cstdint>

using FrameCallback = void (*)();

// What the call reached before it was redirected (read by FrameHook at offset 0), and what runs
// after it in every frame.
struct FrameHookState {
    volatile uintptr_t previousTarget;  // 0 until the call is redirected
    FrameCallback volatile callback;
};
extern "C" FrameHookState frameHook;

// Redirects the relative call at site (the game's 0x53EBA2, or a stand-in in tests) to FrameHook,
// which calls `callback` after the game's function in every frame. False, and nothing written,
// when the site holds no relative call.
bool InstallFrameHook(uintptr_t site, FrameCallback callback);
// Whether the game's frames reach the plug-in: without that nothing of ours is ever drawn.
bool IsFrameHookInstalled();

// Entered by the game's member call in place of its own function: ECX (the game's object)
// reaches the previous target unchanged, and nothing is taken off the stack.
extern "C" void FrameHook();
