// What the mouse, the wheel and the arrow keys do to the mods rail: the collapse click on its
// header, scrolling by scrollbar, wheel and keys, the row hover rule and a row's click. Every
// result goes to the family's shared ZAVRIN_ variables, so it holds in every member's rail.
#pragma once

#include "family/mod_info.h"
#include "rail/rail_list.h"
#include "family/sibling_registry.h"

#include <windows.h>

#include <cstdint>

// The mouse as the settings window hands it over: click only in the frame the left button went
// down, held while it is down; both false while the window is moved or resized.
struct RailPointer {
    float x, y;
    bool held, click;
};

using KeyStateReader = SHORT(WINAPI*)(int virtualKey);

// What the rail takes from one frame.
struct RailInput {
    RailPointer pointer;
    int32_t wheelNotches;         // whole notches since the last frame, + away from the player
    uint32_t now;                 // GetTickCount
    KeyStateReader readKeyState;  // GetAsyncKeyState in the game; null: no arrow keys
};

// What the rail's input keeps between frames; owned by the rail panel (rail_panel.cpp).
struct RailInteraction {
    bool scrollDragging;   // a press on the scrollbar started a drag; the first frame without the
                           // button held (or without a scrollbar) ends it
    uint32_t lastKeyTick;  // GetTickCount of the last arrow-key step
    bool autoMoreDone;     // our own row was once found under "More settings" and shown
};
extern RailInteraction railInteraction;

// Where the rows and the scrollbar sit in this frame (all sizes already scaled).
struct RailScrollLayout {
    float left, rowsTop, width;  // the rail
    float contentWidth;          // cw: the rows' width, the scrollbar to their right
    float trackHeight, thumbHeight, range;
    float s;
    int maxScroll;
};

// A click on the hovered header flips the shared collapse state; the rail changes width in the
// settings window's next frame.
void ApplyRailHeaderClick(bool hovered, bool click, bool collapsed);

// The list fits: no drag goes on (the wheel's notches of the frame are dropped).
void ResetRailScrollInput(RailInteraction& interaction);

// Scrollbar drag, wheel and arrow keys, in that order; scroll is this frame's first row and may
// change. Notches turned while the mouse is not over the rail are dropped. True when the mouse is
// over the scrollbar (its thumb then shows the accent).
bool ApplyRailScrollInput(const RailScrollLayout& layout, const RailInput& input, RailInteraction& interaction,
                          int& scroll);

// A row shows hover (and takes clicks) only while the scrollbar is not being dragged.
bool IsRailRowHovered(float left, float rowY, float width, float rowHeight, const RailPointer& pointer,
                      const RailInteraction& interaction);

// What a click on the "More settings" row needs to know about the frame.
struct RailSectionState {
    bool moreOpen;
    int total;          // working list length this frame
    int moreCount;      // rows of the "More settings" section
    int visibleRows;
};

// Where a sibling's window should open, and how ours closes first.
struct RailOpenRequest {
    CloseOwnSettingsFn closeOwn;
    float panelX, panelY;
};

// The click on a hovered row: the "More settings" row opens or closes its section (scrolling the
// new rows into view), our own row does nothing, any other opens that member's settings. True
// when a member's window was opened: the rail ends its frame there.
bool ApplyRailRowClick(const SiblingMod& row, RailRowKind kind, const RailSectionState& section,
                       const RailOpenRequest& request, uint32_t now);
