// Chaining into the game's 26 device-reset calls the way any module of the process may: each
// rewritten call goes through a thunk of ours that reports the call and forwards to whatever
// the call reached before. Used by the probe and by the foreign module. One chain per module.
#pragma once

#include <cstdint>

constexpr int resetPairCount = 13;

// site: pair index 0..12; after: false at the before-site (reported before forwarding), true at
// the after-site (reported after the previous target returned).
using ResetSiteCallback = void (*)(int site, bool after);

// Rewrites the before- and after-site of every pair whose bit is set in pairMask, under the
// process's hook-patch mutex. Returns the number of sites rewritten.
int ChainResetSites(uint32_t pairMask, ResetSiteCallback callback);
