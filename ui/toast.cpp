#include "ui/toast.h"

#include "core/wide_chars.h"
#include "render/overlay_pass.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "ui/palette.h"
#include "ui/ui_scale.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr uint32_t toastFill = palette::hoverFill, toastBorder = palette::accent, toastTextColor = palette::brightText;
constexpr DWORD minViewportWidth = 320, minViewportHeight = 240;

// The toast on screen. Ticks are compared by unsigned difference from the tick it was raised at:
// an expiry tick (raised + 1000) would wrap to a small number near the 49.7-day turn of
// GetTickCount and hide the toast at once, or bring an old one back.
struct Toast {
    wchar_t text[toastTextSize];
    uint32_t shownTick;
    bool live;  // raised with a text and not yet seen past its second
};
Toast toast;

// True within the toast's second. The first look past it retires the toast, so that the tick
// counter coming round again cannot bring it back either.
bool IsToastLive(uint32_t now)
{
    if (toast.live && now - toast.shownTick >= toastLifetimeMs)
        toast.live = false;
    return toast.live;
}

}  // namespace

void ShowToast(const wchar_t* text, uint32_t now)
{
    CopyWideText(toast.text, toastTextSize, text != nullptr ? text : L"");
    toast.shownTick = now;
    toast.live = toast.text[0] != L'\0';
}

const wchar_t* LastToastText() { return toast.text; }

void DrawToast(IDirect3DDevice9* device, uint32_t now)
{
    if (device == nullptr || !IsToastLive(now))
        return;
    D3DVIEWPORT9 viewport = {};
    if (FAILED(device->GetViewport(&viewport)) || viewport.Width < minViewportWidth
        || viewport.Height < minViewportHeight)
        return;
    const float screenWidth = static_cast<float>(viewport.Width);
    const float screenHeight = static_cast<float>(viewport.Height);
    const float s = ComputeToastScale(screenHeight);
    CreateUiFonts(device, s);
    if (uiFonts.value == nullptr)
        return;

    const float w = std::max(MeasureTextWidth(uiFonts.value, toast.text) + 36.0f * s, 120.0f * s);
    const float h = 34.0f * s;
    // Centred on the render target's width; the viewport's own X and Y are not added.
    const float left = (screenWidth - w) * 0.5f;
    const float top = screenHeight - 60.0f * s;
    // Drawn after the panel: set the pass states again rather than rely on what it and its font
    // calls left behind.
    ApplyOverlayRenderStates(device);
    FillRoundRect(device, toastFill, left, top, w, h, 4.0f * s);
    DrawRoundRectOutline(device, toastBorder, left, top, w, h, 4.0f * s, s);
    DrawTextInRect(uiFonts.value, toast.text, left, top, w, h, centredTextFormat, toastTextColor);
}
