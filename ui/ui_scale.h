// How big the plug-in's surfaces are drawn: every size is a base value at 1080 lines times one of
// these scales, so that each surface keeps its proportions at every resolution.
#pragma once

#include <algorithm>

// The resolution's part: viewport height / 1080, within 0.65..3.5.
inline float ComputeUiScale(float viewportHeight) { return std::clamp(viewportHeight / 1080.0f, 0.65f, 3.5f); }

// The scoreboard panel: the resolution's part times the player's own scale setting.
inline float ComputePanelScale(float viewportHeight, float userScale)
{
    return ComputeUiScale(viewportHeight) * userScale;
}

// The toast: readable on small windows, not oversized on 4K (0.72..1.35).
inline float ComputeToastScale(float viewportHeight) { return std::clamp(viewportHeight / 1080.0f, 0.72f, 1.35f); }
