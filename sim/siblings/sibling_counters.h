// What a simulated family module counted since it was loaded, for unit tests that load
// SimSibling.dll (copied under a sibling's name) straight into their own process, where no game
// host records events. Each loaded copy is its own module with its own counters:
//
//   HMODULE arvelo = LoadLibraryA("Arvelo.asi");   // a copy of SimSibling.dll
//   auto counters = reinterpret_cast<SimSiblingGetCountersFn>(
//       GetProcAddress(arvelo, "SimSiblingGetCounters"))();
//   ... EXPECT_EQ(counters->opens, 1); EXPECT_STREQ(counters->lastOpenExport, "Zavrin_OpenArvoSettings");
#pragma once

#include <cstdint>

constexpr int simSiblingExportNameSize = 48;

struct SimSiblingCounters {
    // The sibling exports: every Zavrin_Open*Settings / Zavrin_Close*Settings, Zavrin_GetModInfo
    // and Zavrin_IsLowFps.
    int32_t opens;
    int32_t closes;
    int32_t queries;
    int32_t lowFpsQueries;
    char lastOpenExport[simSiblingExportNameSize];
    char lastCloseExport[simSiblingExportNameSize];
    float lastX;
    float lastY;

    // The functions of the module's own identity record.
    int32_t recordOpens;
    int32_t recordCloses;
    int32_t recordOpenQueries;   // isSettingsOpen
    int32_t recordDrawIcons;
    float recordLastX;           // openSettings
    float recordLastY;
    float iconLastX;             // drawIcon
    float iconLastY;
    uint32_t iconLastColor;
    uintptr_t iconLastDevice;

    bool settingsOpen;           // opened through an export or the record, not closed since
};

using SimSiblingGetCountersFn = const SimSiblingCounters* (*)();
