// The plug-in's entry into every rendered frame: the game's per-frame call at 0x53EBA2 is
// pointed at FrameHook, which runs what the game called there and then the plug-in's frame.
#pragma once

#include <cstdint>

// What the call reached before it was redirected; 0 until then.
extern "C" volatile uintptr_t previousFrameTarget;

// Redirects the game's per-frame call; nothing when the site holds no relative call.
void InstallFrameHook();
// Whether the game's frames reach the plug-in: without that nothing of ours is ever drawn.
bool IsFrameHookInstalled();
// The same at any site holding a relative call (the game's, or a stand-in in tests).
bool InstallFrameHookAt(uintptr_t site);

// Entered by the game's member call in place of its own function: ECX (the game's object)
// reaches the previous target unchanged, and nothing is taken off the stack.
extern "C" void FrameHook();

// The plug-in's part of a frame, after the game's function has run.
extern "C" void RunPluginFrame();

// Whether the snapshot is due for a rebuild: on the first frame of an opening, before the first
// rebuild, and 100 ms or more after the last one (ticks compared by unsigned difference).
bool IsSnapshotRebuildDue(bool justOpened, uint64_t lastRebuildTick, uint64_t now);
