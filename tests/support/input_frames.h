// Frame inputs as the plug-in's input path builds them, for a mouse a test moves and presses: each
// button's pressed and released are measured against the previous frame of the same tracker.
#pragma once

#include "ui/frame_input.h"

#include <cstdint>
#include <initializer_list>

class InputFrames {
public:
    // escape: Escape went down in this frame.
    FrameInput Next(float x, float y, bool leftDown, bool escape = false, int32_t wheelNotches = 0)
    {
        FrameInput input = {};
        input.mouseX = x;
        input.mouseY = y;
        input.left = ButtonInput{leftDown, leftDown && !leftWasDown_, leftWasDown_ && !leftDown};
        if (escape)
            input.keys[input.keyCount++] = KeyEvent{0x1B, true};
        input.wheelNotches = wheelNotches;
        leftWasDown_ = leftDown;
        return input;
    }
    // A frame with the right button as given (the left one up).
    FrameInput NextRight(float x, float y, bool rightDown)
    {
        FrameInput input = Next(x, y, false);
        input.right = ButtonInput{rightDown, rightDown && !rightWasDown_, rightWasDown_ && !rightDown};
        rightWasDown_ = rightDown;
        return input;
    }
    // As if the previous frame had seen the button so.
    void SetLeftWasDown(bool down) { leftWasDown_ = down; }

private:
    bool leftWasDown_ = false;
    bool rightWasDown_ = false;
};

// A frame in which these keys went down, in this order (the mouse at 0, 0).
inline FrameInput Keys(std::initializer_list<uint8_t> keys)
{
    FrameInput input = {};
    for (uint8_t key : keys)
        if (input.keyCount < maxKeyEvents)
            input.keys[input.keyCount++] = KeyEvent{key, true};
    return input;
}

// The mouse at (x, y) with the left button held or not and pressed in this frame or not, as the
// settings window hands its frame to its controls and its rail.
inline FrameInput PointerAt(float x, float y, bool held, bool pressed)
{
    FrameInput input = {};
    input.mouseX = x;
    input.mouseY = y;
    input.left = ButtonInput{held, pressed, false};
    return input;
}
