// The shapes a RecordingDevice was asked to draw: its DrawPrimitiveUP calls read back as
// coloured vertices, for tests that check what a widget or icon put on screen.
#pragma once

#include "fakes/recording_device.h"
#include "render/primitives.h"

#include <algorithm>
#include <vector>

struct RecordedDraw {
    D3DPRIMITIVETYPE type;
    UINT primitives;
    std::vector<ColorVertex> vertices;

    uint32_t Color() const { return vertices.empty() ? 0 : vertices.front().diffuse; }
    bool IsFan() const { return type == D3DPT_TRIANGLEFAN; }  // a filled rounded box or a disc
};

inline std::vector<RecordedDraw> RecordedDraws(const RecordingDevice& device)
{
    std::vector<RecordedDraw> draws;
    for (const DeviceCall& call : device.CallsTo("DrawPrimitiveUP"))
        draws.push_back(RecordedDraw{static_cast<D3DPRIMITIVETYPE>(call.args[0]), call.args[1],
                                     RecordingDevice::VerticesOf<ColorVertex>(call)});
    return draws;
}

inline std::vector<RecordedDraw> RecordedFans(const RecordingDevice& device)
{
    std::vector<RecordedDraw> fans;
    for (const RecordedDraw& draw : RecordedDraws(device))
        if (draw.IsFan())
            fans.push_back(draw);
    return fans;
}

struct DrawBounds {
    float left, top, right, bottom;
};

inline DrawBounds BoundsOf(const RecordedDraw& draw)
{
    DrawBounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const ColorVertex& v : draw.vertices) {
        b.left = std::min(b.left, v.x);
        b.top = std::min(b.top, v.y);
        b.right = std::max(b.right, v.x);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}
