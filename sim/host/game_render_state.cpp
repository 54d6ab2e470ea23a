/*
 * Puts a set of device states at known values, later reports which of them no longer hold, and
 * finally puts the earlier values back. The calls must come in that order: ApplyGameRenderState
 * saves the host's values in variables of this file, and the other two functions read them. There
 * is room for one saved set only, so a second apply before the restore would lose the host's
 * values.
 */
#include "sim/host/game_render_state.h"

#include "sim/common/event_sink.h"

namespace {

struct WatchedState {
    const char* name;
    D3DRENDERSTATETYPE state;
    DWORD gameValue;
    DWORD hostValue;
};

// A row added here is applied, checked and restored by the loops below without further code; the
// last column is filled in by ApplyGameRenderState.
WatchedState watchedStates[] = {
    {"D3DRS_ZENABLE", D3DRS_ZENABLE, D3DZB_TRUE, 0},
    {"D3DRS_ALPHABLENDENABLE", D3DRS_ALPHABLENDENABLE, FALSE, 0},
    {"D3DRS_SRCBLEND", D3DRS_SRCBLEND, D3DBLEND_ONE, 0},
    {"D3DRS_DESTBLEND", D3DRS_DESTBLEND, D3DBLEND_ZERO, 0},
    {"D3DRS_CULLMODE", D3DRS_CULLMODE, D3DCULL_CCW, 0},
    {"D3DRS_ALPHATESTENABLE", D3DRS_ALPHATESTENABLE, TRUE, 0},
    {"D3DRS_ALPHAREF", D3DRS_ALPHAREF, 2, 0},
    {"D3DRS_FOGENABLE", D3DRS_FOGENABLE, FALSE, 0},
    {"D3DRS_COLORWRITEENABLE", D3DRS_COLORWRITEENABLE, 0x7, 0},
};

DWORD hostStageOneColorOp;
D3DVIEWPORT9 hostViewport;

constexpr DWORD gameStageOneColorOp = D3DTOP_MODULATE;
// Differs from the usual 1.0, so code that puts back a default viewport instead of the one it
// found is noticed.
constexpr float gameViewportMaxZ = 0.75f;

// Keeps the host's position and size and changes the depth range alone: 640x480 with depth 0 to 1
// becomes 640x480 with depth 0 to 0.75.
D3DVIEWPORT9 GameViewport(const D3DVIEWPORT9& host)
{
    D3DVIEWPORT9 viewport = host;
    viewport.MinZ = 0.0f;
    viewport.MaxZ = gameViewportMaxZ;
    return viewport;
}

}  // namespace

void ApplyGameRenderState(IDirect3DDevice9* device)
{
    for (WatchedState& watched : watchedStates) {
        device->GetRenderState(watched.state, &watched.hostValue);
        device->SetRenderState(watched.state, watched.gameValue);
    }
    device->GetTextureStageState(1, D3DTSS_COLOROP, &hostStageOneColorOp);
    device->SetTextureStageState(1, D3DTSS_COLOROP, gameStageOneColorOp);
    device->GetViewport(&hostViewport);
    const D3DVIEWPORT9 game = GameViewport(hostViewport);
    device->SetViewport(&game);
}

void RecordChangedRenderState(IDirect3DDevice9* device)
{
    for (const WatchedState& watched : watchedStates) {
        DWORD value = 0;
        device->GetRenderState(watched.state, &value);
        if (value != watched.gameValue)
            RecordSimEvent("device_state_changed", EventFields().Str("state", watched.name).Int("value", value));
    }
    DWORD colorOp = 0;
    device->GetTextureStageState(1, D3DTSS_COLOROP, &colorOp);
    if (colorOp != gameStageOneColorOp)
        RecordSimEvent("device_state_changed", EventFields().Str("state", "stage1 D3DTSS_COLOROP").Int("value", colorOp));
    D3DVIEWPORT9 viewport = {};
    device->GetViewport(&viewport);
    // Worked out again from the saved host viewport, which gives the same result as in
    // ApplyGameRenderState.
    const D3DVIEWPORT9 game = GameViewport(hostViewport);
    // Exact comparison of the depths works because 0 and 0.75 have exact float values.
    if (viewport.X != game.X || viewport.Y != game.Y || viewport.Width != game.Width ||
        viewport.Height != game.Height || viewport.MinZ != game.MinZ || viewport.MaxZ != game.MaxZ)
        RecordSimEvent("device_state_changed", EventFields().Str("state", "viewport")
                                                   .Int("width", viewport.Width).Int("height", viewport.Height));
}

void RestoreHostRenderState(IDirect3DDevice9* device)
{
    for (const WatchedState& watched : watchedStates)
        device->SetRenderState(watched.state, watched.hostValue);
    device->SetTextureStageState(1, D3DTSS_COLOROP, hostStageOneColorOp);
    device->SetViewport(&hostViewport);
}
