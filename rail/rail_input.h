// What the mouse, the wheel and the arrow keys do to the mods rail: the collapse click on its
// header, scrolling by scrollbar, wheel and keys, the row hover rule and a row's click. Every
// result goes to the family's shared ZAVRIN_ variables, so it holds in every member's rail.
//
// The rail reads the frame's input (ui/frame_input.h) as the settings window hands it over: its
// left button is neither pressed nor held while the window is moved or resized.
#pragma once

#include "family/mod_info.h"
#include "rail/rail_list.h"
#include "family/sibling_registry.h"
#include "ui/frame_input.h"

#include <windows.h>

#include <cstdint>

// What the rail's input keeps between frames; owned by the rail panel (rail_panel.cpp).
struct RailInteraction {
    bool scrollDragging;   // a press on the scrollbar started a drag; the first frame without the
                           // button held (or without a scrollbar) ends it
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

// A press on the hovered header flips the shared collapse state; the rail changes width in the
// settings window's next frame.
void ApplyRailHeaderClick(bool pressed, bool collapsed);

// The list fits: no drag goes on (the wheel's notches of the frame are dropped).
void ResetRailScrollInput(RailInteraction& interaction);

// Scrollbar drag, wheel and arrow keys, in that order; scroll is this frame's first row and may
// change. Notches turned and arrows pressed while the mouse is not over the rail are dropped; each
// key down of an arrow (the system's auto-repeat included) steps one row. True when the mouse is
// over the scrollbar (its thumb then shows the accent).
bool ApplyRailScrollInput(const RailScrollLayout& layout, const FrameInput& input, RailInteraction& interaction,
                          int& scroll);

// A row shows hover (and takes presses) only while the scrollbar is not being dragged.
bool IsRailRowHovered(float left, float rowY, float width, float rowHeight, const FrameInput& input,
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
