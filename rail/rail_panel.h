// The mods rail down the left side of the settings window: the "MODS" header with its collapse
// box, and one row per loaded family member (icon and name, or the icon alone when collapsed),
// the "More settings" section behind its own row, and a scrollbar when the rows do not fit. The
// settings window collects the rail's lists once a frame (CollectRailLists), makes room for
// CountRailRowsIn of them, then calls DrawRailHeader and DrawModsRail; the rail's look is read
// from and written to the family's shared variables.
#pragma once

#include "rail/rail_input.h"
#include "rail/rail_list.h"
#include "rail/rail_rows.h"
#include "family/sibling_registry.h"

#include <d3d9.h>
#include <d3dx9core.h>

// The header at (x, y): "MODS" and the collapse box, or the whole header as the expand box when
// collapsed. A press on it flips the shared collapse state. Text in the UI value font.
void DrawRailHeader(IDirect3DDevice9* device, float x, float y, float railWidth, bool collapsed,
                    const FrameInput& input, float s);

// One frame of the rows at tick `now` from the lists the settings window collected for the frame
// (CollectRailLists), with `own` as our own module. True when a row click opened another member's
// settings window (ours was closed through the request's closeOwn first): the settings window
// stops drawing for this frame.
bool DrawModsRail(const RailLists& lists, IDirect3DDevice9* device, ID3DXFont* labelFont, ID3DXFont* valueFont,
                  const RailGeometry& geometry, const FrameInput& input, uint32_t now, const RailOpenRequest& request,
                  HMODULE own);
