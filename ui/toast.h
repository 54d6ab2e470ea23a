// The toast: a short message ("Saved", "Reset!") in a box at the bottom centre of the screen for
// one second. The frame hook draws it after the scoreboard in every frame in which the settings
// window is closed, so one raised from the window shows for what is left of its second once the
// window has closed.
#pragma once

#include <d3d9.h>

#include <cstdint>

// Toast texts are a word or two; longer ones are cut to this size (UTF-16 units), terminator
// included, after a whole character.
constexpr int toastTextSize = 64;
constexpr uint32_t toastLifetimeMs = 1000;

// Replaces the toast at once, raised at tick `now` (GetTickCount milliseconds); it shows for the
// second after. A null text counts as empty.
void ShowToast(const wchar_t* text, uint32_t now);

// The text of the toast raised last, shown or not any more; "" before the first.
const wchar_t* LastToastText();

// Draws the toast when it is within its second at tick `now`, sized from the viewport height.
void DrawToast(IDirect3DDevice9* device, uint32_t now);
