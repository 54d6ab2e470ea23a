// The two font sets, D3DX fonts in the embedded typeface. Each set is built on the device by its
// create call, which its users make every frame with their current scale: it returns at once
// while the scale stays near the last build, and rebuilds the set otherwise. The device-reset
// chain and process detach release both sets; the next frame's create call rebuilds them.
// Users read the font objects directly; any of them may be absent, which the text operations
// treat as "draw nothing".
#pragma once

#include <d3d9.h>
#include <d3dx9core.h>

// The scoreboard set, at panelScale.
struct ScoreboardFontSet {
    ID3DXFont* title;    // header title, 22 px, semi-bold
    ID3DXFont* row;      // rows, 19 px
    ID3DXFont* rowBold;  // highlighted rows, 19 px, semi-bold
    ID3DXFont* caption;  // captions, column heads, frame rate, 14 px, semi-bold
};
extern ScoreboardFontSet scoreboardFonts;

// The settings window, toast and rail set, at UiScale.
struct UiFontSet {
    ID3DXFont* title;  // window title, 24 px, semi-bold
    ID3DXFont* label;  // widget labels, button texts, 21 px
    ID3DXFont* value;  // values, section heads, footer, toast, rail, 17 px
};
extern UiFontSet uiFonts;

void CreateScoreboardFonts(IDirect3DDevice9* device, float scale);
void ReleaseScoreboardFonts();
void CreateUiFonts(IDirect3DDevice9* device, float uiScale);
void ReleaseUiFonts();

// Pixel height of a font: base × scale rounded to the nearest pixel, then at least minimum.
int ScaledFontHeight(int base, float scale, int minimum);
