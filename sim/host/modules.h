// The modules the game process takes in: plug-ins loaded as an ASI loader does (every *.asi in
// the game folder, before the client), the client samp.dll, and the foreign module that chains
// itself into the reset calls.
#pragma once

#include "sim/common/sim_client_api.h"

#include <cstdint>
#include <string>

std::string HostFolder();  // the folder of gta_sa.exe, with a trailing backslash

void LoadAsiModules();
void UnloadAsiModules();  // FreeLibrary in reverse order, so each plug-in's detach runs

// Loads samp.dll from path and starts it; null when either fails.
const SimClientApi* LoadClient(const std::string& path, const SimClientConfig& config);

// Loads the foreign module and has it chain into the reset pairs of pairMask.
bool ChainForeignModule(uint32_t pairMask);

// Name of the module holding an address ("gta_sa.exe", "Scoreboard.asi"), or "".
std::string ModuleNameOf(uintptr_t address);
