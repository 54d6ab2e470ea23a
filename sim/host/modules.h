// The modules the game process takes in: plug-ins loaded as an ASI loader does (every *.asi in
// the game folder, before the client), the client samp.dll, the foreign module that chains
// itself into the reset calls, and the copies of the simulated family module among the ASIs.
#pragma once

#include "sim/common/sim_client_api.h"
#include "sim/host/scenario.h"

#include <cstdint>
#include <string>

std::string HostFolder();  // the folder of gta_sa.exe, with a trailing backslash

void LoadAsiModules();
void UnloadAsiModules();  // FreeLibrary in reverse order, so each plug-in's detach runs

// One module of the loaded ASIs by name (as RunSiblingCommand finds it), freed now as a mod
// manager might; the game keeps running (`asi_unload`). False when it is not loaded.
bool UnloadAsiModule(const std::string& name);
// A copy of the simulated family module made under NAME of the game folder and loaded now, after
// the others (`sibling_copy`, `asi_load`). False when the copy or the load fails.
bool LoadSiblingModule(const std::string& name);

// Copies the copy's image of the game folder (siblings\SimSibling.dll, a subclasser, ...) to the
// copy's name there, so that LoadAsiModules takes it in like any plug-in (`sibling_copy`).
bool CopySiblingModule(const SiblingCopy& copy);

// SimSiblingCommand(text) of the loaded ASI module with this name ("FamMore1.asi",
// "scripts\\sx.asi"; a bare file name also finds it in scripts\). False when the module is not
// loaded, lacks the export or does not understand the text.
bool RunSiblingCommand(const std::string& name, const std::string& text);

// SimSiblingFrame(device) of every loaded ASI module that exports it, in load order.
void RunAsiFrameExports(IDirect3DDevice9* device);

// Loads samp.dll from path and starts it; null when either fails.
const SimClientApi* LoadClient(const std::string& path, const SimClientConfig& config);

// Loads the foreign module and has it chain into the reset pairs of pairMask.
bool ChainForeignModule(uint32_t pairMask);

// Name of the module holding an address ("gta_sa.exe", "Scoreboard.asi"), or "".
std::string ModuleNameOf(uintptr_t address);
