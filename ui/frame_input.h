// What the player did since the last frame, as the plug-in's surfaces see it: built once per frame
// by the frame pass from the one subclass of the game window and the cursor, and handed to
// whichever surface draws (the panel, the settings window and its rail). Surfaces never ask the
// system for the cursor, the buttons or the keys themselves.
#pragma once

#include <cstdint>

struct ButtonInput {
    bool down;      // held now
    bool pressed;   // went down since the last frame
    bool released;  // went up since the last frame
};

constexpr int maxTypedCharacters = 32;  // a frame's typing; more is dropped
constexpr int maxKeyEvents = 32;

// One key message of the game window.
struct KeyEvent {
    uint8_t key;  // virtual key
    bool down;    // WM_KEYDOWN: a press, or the system's auto-repeat while the key is held;
                  // false: WM_KEYUP
};

struct FrameInput {
    float mouseX, mouseY;  // the cursor in the game window's client pixels
    ButtonInput left, right;  // both up while the game window is not the foreground window
    int32_t wheelNotches;  // whole wheel notches since the last frame, + away from the player; the
                           // rest of a notch waits for the next frame
    char typed[maxTypedCharacters];  // characters typed (WM_CHAR), in order
    int32_t typedCount;
    KeyEvent keys[maxKeyEvents];     // key downs (with their repeats) and ups, in order
    int32_t keyCount;
};

// Whether the key went down (pressed or repeated) in this frame.
inline bool WentDown(const FrameInput& input, uint8_t key)
{
    for (int32_t i = 0; i < input.keyCount; ++i)
        if (input.keys[i].key == key && input.keys[i].down)
            return true;
    return false;
}
