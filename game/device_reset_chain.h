// The chain of thunks around the game's Direct3D device reset.
//
// The game brackets each of its 13 device resets with a relative call just before and one just
// after. Each of those 26 calls is pointed at a thunk of its own, which runs the plug-in's
// callback and forwards to whatever the call reached before (the game's function or another
// module's thunk chained in by the same rule), so several modules can share the sites.
#pragma once

#include "game/game_addresses.h"

#include <cstdint>

using ResetCallback = void (*)();

// Rewrites the game's 26 sites, once per process; onBefore runs before every reset (the plug-in's
// releases of its device objects). Returns the number of sites rewritten: 0 when the main module
// is not the game image at 0x400000 or when the chain is already installed.
int InstallDeviceResetChain(ResetCallback onBefore);

// The rewriting itself, at the given sites (the game's, or stand-ins in tests): sets the two
// callbacks, activates them, and under the shared patch mutex points before-site i at
// before-thunk i and after-site i at after-thunk i. Sites without a relative call are left alone.
int InstallDeviceResetChainAt(const uintptr_t (&beforeSites)[game::resetSiteCount],
                              const uintptr_t (&afterSites)[game::resetSiteCount], ResetCallback onBefore,
                              ResetCallback onAfter);

// Clears chainActive: the thunks stay in the game code and from now on only forward.
void DeactivateDeviceResetCallbacks();
