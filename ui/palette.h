// The plug-in's colours (ARGB, 0xAARRGGBB), each named once: the panel, the settings window, its
// widgets and rail and the toast all draw with these. Tests read them from here too.
#pragma once

#include <cstdint>

namespace palette {

// Shared by every surface.
constexpr uint32_t accent = 0xFF8B5CF6;          // violet: what is active, picked or on
constexpr uint32_t accentLight = 0xFFA78BFA;     // choice values, the border of a switch that is on
constexpr uint32_t accentFill = 0x458B5CF6;      // the accent at alpha 0x45: a slider's filled part
constexpr uint32_t brightText = 0xFFE8E8F0;      // titles, hovered labels, the local player's name
constexpr uint32_t labelText = 0xFFC5CBDA;       // labels at rest, scores
constexpr uint32_t dimText = 0xFF9A9AB0;         // column labels, section heads, footers, rail labels
constexpr uint32_t boxFill = 0xFF050509;         // boxes at rest: rows, the pill, the table, rail rows
constexpr uint32_t hoverFill = 0xFF15151F;       // a box under the mouse; the toast
constexpr uint32_t border = 0xFF23232F;          // box borders, the window's rules
constexpr uint32_t hoverBorder = 0xFF34364A;     // the border of a box under the mouse (or pressed)
constexpr uint32_t knob = 0xFF3B3B5E;            // a slider's idle knob, the list's scroll thumb
constexpr uint32_t danger = 0xFFEF4444;          // red: "Reset to Defaults" under the mouse, "LOW FPS?"
constexpr uint32_t dangerHoverFill = 0xFF281318;
constexpr uint32_t dangerHoverText = 0xFFFCA5A5;
constexpr uint32_t white = 0xFFFFFFFF;

// The scoreboard panel (its background is the window colour at the user's opacity).
constexpr uint32_t panelBackgroundRgb = 0x0B0B12;
constexpr uint32_t headerRowFill = 0xFF0E0E16;   // the column labels' row, the scroll track
constexpr uint32_t divider = 0xFF23232B;
constexpr uint32_t rowLine = 0xFF161620;
constexpr uint32_t selectedFill = 0xFF15151D;    // the highlighted row; our own rail row
constexpr uint32_t nameText = 0xFFE6E8EF;        // a name without the player's colour
constexpr uint32_t goodPing = 0xFF4ADE80, fairPing = 0xFFFBBF24, badPing = 0xFFF87171;

// The settings window and its widgets.
constexpr uint32_t windowFill = 0xFF0B0B12;
constexpr uint32_t windowShadow = 0x78000000;
constexpr uint32_t pointerOutline = 0xFF0A0A0E;
constexpr uint32_t switchOffFill = 0xFF1C1C28, switchOffBorder = 0xFF2F2F42;

// The mods rail.
constexpr uint32_t railTrack = 0xFF0A0A12, railThumb = 0xFF3B3B58;
constexpr uint32_t moreRowFill = 0xFF0E0E18, moreRowHoverFill = 0xFF161624;
constexpr uint32_t ownRowHoverFill = 0xFF1A1A26, pressedRowFill = 0xFF1A1A26;
constexpr uint32_t ownRowBorder = 0xFF2E3044, openMoreBorder = 0xFF4C3A78;
constexpr uint32_t summaryText = 0xFF7E7E98;
constexpr uint32_t lowFpsHoverText = 0xFFFF8282;

}  // namespace palette
