// The mods rail down the left side of the settings window: the "MODS" header with its collapse
// box, and one row per loaded family member (icon and name, or the icon alone when collapsed),
// the "More settings" section behind its own row, and a scrollbar when the rows do not fit. The
// settings window calls CountRailRows for its layout, then DrawRailHeader and DrawModsRail in
// every frame; the rail's look is read from and written to the family's shared variables.
#pragma once

#include "rail/rail_input.h"
#include "rail/rail_list.h"
#include "family/sibling_registry.h"

#include <d3d9.h>
#include <d3dx9core.h>

// Set the first time our own row is found under "More settings": that frame opens the section
// and scrolls to our row, once per process.
extern bool railAutoMoreDone;

// How many rows the settings window makes room for (at least 6).
int CountRailRows();
int CountRailRowsAt(uint32_t now);

// The header at (x, y): "MODS" and the collapse box, or the whole header as the expand box when
// collapsed. A click on it flips the shared collapse state. Text in UiValueFont.
void DrawRailHeader(IDirect3DDevice9* device, float x, float y, float railWidth, bool collapsed, float mouseX,
                    float mouseY, bool click, float s);

// Sizes already scaled by s: row height 42·s and gap 9·s; visibleRows from CountRailRows.
struct RailGeometry {
    float left, rowsTop, width, rowHeight, rowGap, scale;
    int visibleRows;
    bool collapsed;
};

// One frame of the rows. True when a row click opened another member's settings window (ours
// was closed through closeOwn first): the settings window stops drawing for this frame.
bool DrawModsRail(IDirect3DDevice9* device, ID3DXFont* labelFont, ID3DXFont* valueFont, const RailGeometry& geometry,
                  const RailPointer& pointer, CloseOwnSettingsFn closeOwn, float panelX, float panelY);

// The same with the lists the caller collected for this frame (CollectRailLists), so that a
// frame that also counts the rows looks the family's modules up once.
bool DrawModsRailIn(const RailLists& lists, IDirect3DDevice9* device, ID3DXFont* labelFont, ID3DXFont* valueFont,
                    const RailGeometry& geometry, const RailPointer& pointer, CloseOwnSettingsFn closeOwn,
                    float panelX, float panelY);

// The same from lists already collected, for a given own module and the game's input.
bool DrawModsRailFrom(const RailLists& lists, IDirect3DDevice9* device, ID3DXFont* labelFont, ID3DXFont* valueFont,
                      const RailGeometry& geometry, const RailPointer& pointer, const RailOpenRequest& request,
                      HMODULE own, const RailInputContext& input);
