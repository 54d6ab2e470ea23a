// Which build of samp.dll is loaded, told apart by the entry-point RVA of its PE header.
#pragma once

#include <windows.h>

#include <cstdint>

using ClientBuild = int32_t;  // 0: not one of the six known builds

// The build of the loaded samp.dll. Module absent or unreadable headers: 0, asked again next
// time. Otherwise the answer (an unknown RVA's 0 included) is kept for the life of the process.
ClientBuild DetectClientBuild();

// Uncached pieces of the detection.
ClientBuild ClientBuildFromEntryRva(uint32_t entryRva);
// The entry-point RVA of a mapped image; false for bad headers or a fault while reading them.
bool ReadEntryPointRva(HMODULE module, uint32_t* outRva);
