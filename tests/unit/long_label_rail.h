// A mods rail whose labels are longer than their rows, drawn on a real device with the real
// fonts: known members by module name, discovered ones through records of this test program,
// "More settings" open and the list long enough for a scroll bar.
#pragma once

#include "family/loaded_modules.h"
#include "family/member_calls.h"
#include "rail/rail_list.h"
#include "rail/rail_panel.h"
#include "support/input_frames.h"
#include "rail/rail_state.h"
#include "render/fonts.h"
#include "render/single_precision.h"
#include "ui/palette.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace long_label_rail {

constexpr uint32_t plainFillRgb = palette::boxFill & 0xFFFFFF;  // a row at rest
constexpr int railRows = 6;

inline void __cdecl OpenNothing(float, float) {}

// "Mendx & Anti-AFK" (Hubrana's row under "More settings") and "Hubrana Commands" are the table
// rows that outgrow theirs; the discovered labels outgrow any row.
inline const ModInfo* Records()
{
    static const ModInfo records[2] = {
        {1, "cam", "Cinematic_Camera_Director_Settings_Extended", "CAM", 0, {0, 0, 0}, &OpenNothing, nullptr,
         nullptr, nullptr},
        {1, "wx", "Weather And Time Of Day Controller Plus", "WX", 1, {0, 0, 0}, &OpenNothing, nullptr, nullptr,
         nullptr},
    };
    return records;
}

inline void Build(RailLists& lists)
{
    static LoadedModules loaded;
    loaded.complete = true;
    loaded.modules.clear();
    // Hubrana is a real image without Zavrin_IsLowFps: no low-FPS row.
    const char* const names[] = {"Arvelo.asi", "Velocan.asi", "Hubrana.asi"};
    for (int i = 0; i < 3; ++i) {
        LoadedModule module = {};
        module.handle = i == 2 ? GetModuleHandleA(nullptr) : reinterpret_cast<HMODULE>(0x7D000000u + 0x10000u * i);
        lstrcpynA(module.name, names[i], sizeof module.name);
        loaded.modules.push_back(module);
    }
    lists.discoveredCount = 0;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(CopyMemberRecord(&Records()[i], lists.discovered[i]));
        lists.discovered[i].module = reinterpret_cast<HMODULE>(0x7E000000u + 0x10000u * i);
        ++lists.discoveredCount;
    }
    FillRailLists(loaded, lists);
}

inline RailGeometry Geometry(float s)
{
    return RailGeometry{RoundToSingle(40.0f * s), RoundToSingle(90.0f * s), 192.0f * s, 42.0f * s, 9.0f * s, s,
                        railRows, false};
}

// One frame of the rail, the mouse far away, "More settings" open and scrolled one row down:
// Velocan, Hubrana Commands, the long main member, "More settings", Mendx & Anti-AFK, the long
// member under "More settings".
inline void Draw(IDirect3DDevice9* device, float s)
{
    SetEnvironmentVariableA(railMoreVariable, "1");
    SetEnvironmentVariableA(railScrollVariable, "1");
    railInteraction.autoMoreDone = true;
    CreateUiFonts(device, s);
    RailLists lists;
    Build(lists);
    const FrameInput input = PointerAt(-100, -100, false, false);
    DrawModsRail(lists, device, uiFonts.label, uiFonts.value, Geometry(s), input, 0x50000000,
                 RailOpenRequest{nullptr, 0, 0}, nullptr);
}

}  // namespace long_label_rail
