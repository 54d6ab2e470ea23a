// What the player did since the last frame, as the plug-in's surfaces see it: built once per frame
// by the frame pass from the one subclass of the game window and the cursor, and handed to
// whichever surface draws (the panel, the settings window and its rail). Surfaces never ask the
// system for the cursor or the buttons themselves.
#pragma once

#include <cstdint>

struct ButtonInput {
    bool down;      // held now
    bool pressed;   // went down since the last frame
    bool released;  // went up since the last frame
};

constexpr int maxTypedCharacters = 32;  // a frame's typing; more is dropped
constexpr int maxPressedKeys = 32;

struct FrameInput {
    float mouseX, mouseY;  // the cursor in the game window's client pixels
    ButtonInput left, right;
    bool escapeHit;        // Escape pressed since the last frame (read while the settings window shows)
    int32_t wheelNotches;  // whole wheel notches since the last frame, + away from the player; the
                           // rest of a notch waits for the next frame
    char typed[maxTypedCharacters];  // characters typed (WM_CHAR), in order
    int32_t typedCount;
    uint8_t keys[maxPressedKeys];    // virtual keys pressed (WM_KEYDOWN), in order
    int32_t keyCount;
};
