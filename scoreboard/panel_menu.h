// The player menu: a right click on a player's row opens a small menu at the cursor, below that
// row, in the settings window's style: a header with the player's name and id, then "Copy name",
// "Copy ID", "Add to friends" (or "Remove from friends") and "Send click" (not for a player of the
// "Left" tab, who is gone). While it is open it holds the player's input (ui/input_capture.h)
// and takes the keys: Up and Down pick an item, Enter runs the picked one, Escape closes it. A
// left press on an item runs it; a press anywhere else closes it. A player who leaves closes it,
// nothing done.
#pragma once

#include "scoreboard/panel_palette.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "ui/frame_input.h"

#include <d3d9.h>

#include <cstdint>

enum class MenuItem : int32_t { copyName, copyId, friendship, sendClick };
constexpr int32_t menuItemCount = 4;
// The items of this menu: all of them, or the first three for a player who left.
int32_t MenuItemCount(const PanelMenu& menu);

// Where the menu stands in one frame: at the cursor's x, its top on the bottom of the row it was
// opened on, moved to stay on screen (its bottom on the row's top when there is no room below).
// The header is one item high, the items below it.
struct MenuLayout {
    float x, y, w, h;
    float itemHeight, padding, scale;
    float itemsTop;  // the first item's top, under the header and its rule
    int32_t itemCount;
};
MenuLayout LayOutPlayerMenu(const PanelMenu& menu, float scale, float viewportWidth, float viewportHeight);
// The item under the mouse; -1 outside every item.
int32_t MenuItemAt(const MenuLayout& layout, const FrameInput& input);
// An item's text for the menu's player ("Add to friends" or "Remove from friends" as the list is).
const wchar_t* MenuItemText(const PanelMenu& menu, MenuItem item);

// Opens the menu for a row of the panel's tab at `anchor` (the cursor and the row); on "Online"
// the row becomes the picked player.
void OpenPlayerMenu(ScoreboardPanelState& state, const PlayerRow& row, const MenuAnchor& anchor);
void ClosePlayerMenu(ScoreboardPanelState& state);
// After a rebuild of the snapshot (or a change of the "Left" list): closes the menu when its
// player is not listed any more (left, or another player took the slot; back, or gone from the
// "Left" list).
void CloseMenuOfLeftPlayer(ScoreboardPanelState& state);

// What one frame's input did to the open menu.
enum class MenuOutcome {
    none,        // nothing for the menu (it is closed, or the input missed it)
    tookPress,   // the frame's press was the menu's (an item run, a press inside it, or the menu
                 // closed by a left press outside): nothing else takes it
    sentClick,   // "Send click" ran: the client's list is closed, the frame ends
};
// The keys of the frame while the menu is open: Up, Down, Enter, Escape.
MenuOutcome ApplyMenuKeys(ScoreboardPanelState& state, const FrameInput& input, uint32_t now);
// The frame's press while the menu is open: the mouse picks the item it moves onto; a left press
// on an item runs it, any press outside the menu closes it (a right press on a row then opens it
// there again: it is not taken).
MenuOutcome RouteMenuPress(ScoreboardPanelState& state, const MenuLayout& layout, const FrameInput& input,
                           uint32_t now);
// Runs one item for the menu's player and closes the menu; the player must still be listed.
MenuOutcome RunMenuItem(ScoreboardPanelState& state, MenuItem item, uint32_t now);

void DrawPlayerMenu(IDirect3DDevice9* device, const MenuLayout& layout, const PanelMenu& menu,
                    const PanelPalette& p);
