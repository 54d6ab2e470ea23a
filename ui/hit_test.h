// The one hit test of the plug-in's surfaces: a point is inside a box with its edges included.
// Far edges are taken in single precision, so that a press exactly on x + w or y + h counts (the
// x87 unit would otherwise compare against a wider value).
#pragma once

#include "render/single_precision.h"

// Edges given as they are.
inline bool IsInsideEdges(float px, float py, float left, float top, float right, float bottom)
{
    return px >= left && px <= right && py >= top && py <= bottom;
}

// The box at (x, y), w wide and h high.
inline bool IsInside(float px, float py, float x, float y, float w, float h)
{
    return IsInsideEdges(px, py, x, y, RoundToSingle(x + w), RoundToSingle(y + h));
}
