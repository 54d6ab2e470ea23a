#include "settings_ui/settings_window.h"

#include "core/paths.h"
#include "core/version.h"
#include "rail/rail_panel.h"
#include "rail/rail_state.h"
#include "render/fonts.h"
#include "render/overlay_pass.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "settings_ui/settings_controls.h"
#include "settings_ui/settings_mode.h"
#include "ui/palette.h"
#include "ui/strings/ui_text.h"
#include "ui/text_fit.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"

#include <algorithm>

SettingsWindowState settingsWindow;

namespace {

using namespace settings_window;

constexpr uint32_t shadowColor = palette::windowShadow;
constexpr uint32_t panelColor = palette::windowFill;
constexpr uint32_t ruleColor = palette::border;      // panel border and the two rules
constexpr uint32_t titleColor = palette::brightText;
constexpr uint32_t dimColor = palette::dimText;      // close cross at rest, section heads, footer
constexpr uint32_t pointerFill = palette::white, pointerOutline = palette::pointerOutline;

// A new opening: what the mouse did to the window before lets go, and the window goes where the
// opening asked.
void StartOpening()
{
    if (settingsWindow.opening == settingsMode.openings)
        return;
    settingsWindow.opening = settingsMode.openings;
    settingsWindow.dragging = false;
    settingsWindow.activeSlider = noActiveSlider;
    settingsWindow.resize.edge = 0;
    if (settingsMode.placeRequested) {
        settingsWindow.x = settingsMode.placeX;
        settingsWindow.y = settingsMode.placeY;
    }
}

// With the button up nothing is being moved or dragged any more.
void LetGoOnRelease(const FrameInput& input)
{
    if (!input.left.down) {
        settingsWindow.dragging = false;
        settingsWindow.activeSlider = noActiveSlider;
    }
}

// A panel never placed, or left far outside a viewport that has since shrunk, is centred.
void PlacePanel(const SettingsLayout& layout, float viewportW, float viewportH)
{
    SettingsWindowState& state = settingsWindow;
    if (state.x < 0 || state.y < 0 || state.x > viewportW - 80.0f || state.y > viewportH - 80.0f) {
        state.x = (viewportW - layout.panelWidth) / 2.0f;
        state.y = (viewportH - layout.panelHeight) / 2.0f;
    }
}

// Edge dragging; true while a resize is in progress, and the layout then follows the new width.
bool ResizePanel(const FrameInput& input, SettingsLayout& layout)
{
    const float s = layout.s;
    const ResizeLayout fixed{margin * s, columnGap * s, baseColumnWidth, titleBarHeight * s, s};
    float panelWidth = layout.panelWidth;
    bool collapsed = layout.collapsed;
    float colFactor = layout.colFactor;
    const ResizedPanel panel{settingsWindow.x, settingsWindow.y, panelWidth, layout.panelHeight};
    UpdateWindowResize(input, fixed, settingsWindow.resize, panel, collapsed, colFactor);
    if (settingsWindow.resize.edge == 0) {
        layout.panelWidth = panelWidth;
        return false;
    }
    layout = ComputeSettingsLayout(s, collapsed, colFactor, layout.railRows);
    return true;
}

// The title bar moves the panel, except its close area on the right.
void MovePanel(const FrameInput& input, const SettingsLayout& layout, bool resizing)
{
    SettingsWindowState& state = settingsWindow;
    const float s = layout.s;
    if (!resizing &&
        ComputeWidgetBehavior(state.x, state.y, layout.panelWidth - closeAreaWidth * s, titleBarHeight * s, input)
            .pressed) {
        state.dragging = true;
        state.grabX = input.mouseX - state.x;
        state.grabY = input.mouseY - state.y;
    }
    if (state.dragging && input.left.down) {
        state.x = input.mouseX - state.grabX;
        state.y = input.mouseY - state.grabY;
    }
}

// Keeps the panel 4 pixels inside the viewport; one larger than the viewport sticks to (4, 4).
void ClampPanel(const SettingsLayout& layout, float viewportW, float viewportH)
{
    SettingsWindowState& state = settingsWindow;
    state.x = std::clamp(state.x, 4.0f, std::max(4.0f, viewportW - layout.panelWidth - 4.0f));
    state.y = std::clamp(state.y, 4.0f, std::max(4.0f, viewportH - layout.panelHeight - 4.0f));
}

struct CloseArea {
    float x, y, w, h;
};

CloseArea CloseAreaOf(const SettingsLayout& layout)
{
    const float s = layout.s;
    return {RoundToSingle(settingsWindow.x + layout.panelWidth - closeAreaWidth * s), settingsWindow.y,
            closeAreaWidth * s, titleBarHeight * s};
}

WidgetBehavior CloseAreaBehavior(const SettingsLayout& layout, const FrameInput& input)
{
    const CloseArea area = CloseAreaOf(layout);
    return ComputeWidgetBehavior(area.x, area.y, area.w, area.h, input);
}

void DrawCloseCross(IDirect3DDevice9* device, const SettingsLayout& layout, const FrameInput& input)
{
    const float s = layout.s;
    const CloseArea area = CloseAreaOf(layout);
    const float cx = area.x + area.w / 2.0f, cy = area.y + area.h / 2.0f, arm = 6.0f * s;
    const uint32_t color = CloseAreaBehavior(layout, input).hovered ? palette::white : dimColor;
    DrawLine(device, color, cx - arm, cy - arm, cx + arm, cy + arm, 1.8f * s);
    DrawLine(device, color, cx + arm, cy - arm, cx - arm, cy + arm, 1.8f * s);
}

void DrawChrome(IDirect3DDevice9* device, const SettingsLayout& layout, const FrameInput& input)
{
    const float s = layout.s, x = settingsWindow.x, y = settingsWindow.y;
    const float w = layout.panelWidth, h = layout.panelHeight;
    FillRoundRect(device, shadowColor, x + 4.0f * s, y + 6.0f * s, w, h, 6.0f * s);
    FillRoundRect(device, panelColor, x, y, w, h, 6.0f * s);
    DrawRoundRectOutline(device, ruleColor, x, y, w, h, 6.0f * s, s);
    FillRect(device, palette::accent, x + 4.0f * s, y, w - 8.0f * s, 2.0f * s);
    DrawFittedText(uiFonts.title, UiText(TextId::windowTitle), x + 16.0f * s, y, w - 62.0f * s, titleBarHeight * s, leftTextFormat,
                   titleColor);
    DrawCloseCross(device, layout, input);
    FillRect(device, ruleColor, x + 1.0f, y + titleBarHeight * s, w - 2.0f, 1.0f);
    FillRect(device, ruleColor, x + margin * s + layout.railWidth + margin * s, y + titleBarHeight * s + 1.0f, 1.0f,
             h - titleBarHeight * s - 2.0f);
}

// What the window hands on to its parts in one frame.
struct WindowFrame {
    const RailLists* rail;
    uint32_t now;
};

// Rail header, section heads and the rail rows. True when a rail row opened a sibling's window
// (ours has closed for it).
bool DrawRailAndHeads(IDirect3DDevice9* device, const WindowFrame& frame, const SettingsLayout& layout,
                      const ControlsArea& area, const FrameInput& controls)
{
    const float s = layout.s, contentTop = area.rowsTop - 22.0f * s;
    const float railLeft = settingsWindow.x + margin * s;
    DrawRailHeader(device, railLeft, contentTop, layout.railWidth, layout.collapsed, controls, s);
    DrawFittedText(uiFonts.value, UiText(TextId::sectionGeneral), area.leftColumn + 2.0f * s, contentTop,
                   area.columnWidth, 18.0f * s, clippedTextFormat, dimColor);
    DrawFittedText(uiFonts.value, UiText(TextId::sectionAppearance), area.rightColumn + 2.0f * s, contentTop,
                   area.columnWidth, 18.0f * s, clippedTextFormat, dimColor);
    const RailGeometry geometry{railLeft, area.rowsTop, layout.railWidth, rowHeight * s, rowGap * s, s,
                                layout.railRows, layout.collapsed};
    return DrawModsRail(*frame.rail, device, uiFonts.label, uiFonts.value, geometry, controls, frame.now,
                        RailOpenRequest{CloseSettings, settingsWindow.x, settingsWindow.y}, GetOwnModule());
}

// The version joins the footer's words: which version runs, seen where the settings are.
void DrawFooter(const SettingsLayout& layout, const ControlsArea& area)
{
    const float s = layout.s;
    wchar_t footer[fittedLabelSize];
    FormatUiText(TextId::windowFooter, TextArgs{0, 0, L"" SCOREBOARD_VERSION}, footer, fittedLabelSize);
    DrawFittedText(uiFonts.value, footer, area.leftColumn, settingsWindow.y + layout.panelHeight - 28.0f * s,
                   layout.panelWidth - layout.railWidth - 28.0f * s, 20.0f * s, centredTextFormat, dimColor);
}

// The window's own arrow: the game draws no cursor over the overlay.
void DrawPointer(IDirect3DDevice9* device, float mx, float my, float s)
{
    const float xs[3] = {mx, mx + 14.0f * s, mx + 5.0f * s};
    const float ys[3] = {my, my + 10.0f * s, my + 14.5f * s};
    FillTriangle(device, pointerFill, xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]);
    for (int i = 0; i < 3; ++i)
        DrawLine(device, pointerOutline, xs[i], ys[i], xs[(i + 1) % 3], ys[(i + 1) % 3], 1.4f * s);
}

// The input the window's controls and its rail see: while the panel is moved or resized its left
// button is neither pressed nor held for them.
FrameInput ControlsInput(const FrameInput& input, bool moving)
{
    FrameInput controls = input;
    if (moving)
        controls.left.down = controls.left.pressed = false;
    return controls;
}

// Everything after the panel has its place: chrome, rail, controls, buttons, footer, pointer.
void DrawPanel(IDirect3DDevice9* device, const WindowFrame& frame, const SettingsLayout& layout,
               const FrameInput& input, bool resizing)
{
    const float s = layout.s;
    const FrameInput controls = ControlsInput(input, settingsWindow.dragging || resizing);
    ApplyOverlayRenderStates(device);
    DrawChrome(device, layout, input);
    if (CloseAreaBehavior(layout, controls).pressed) {
        CloseSettings();
        return;
    }
    const float leftColumn = RoundToSingle(settingsWindow.x + layout.contentLeft);
    const ControlsArea area{leftColumn, RoundToSingle(leftColumn + layout.columnWidth + columnGap * s),
                            layout.columnWidth, RoundToSingle(settingsWindow.y + 56.0f * s + 22.0f * s), s,
                            layout.railRows};
    // A rail row handed over to another member; ours is closed (also when that member's open
    // faulted): the frame ends here.
    if (DrawRailAndHeads(device, frame, layout, area, controls) || !settingsMode.open)
        return;
    DrawSettingsControls(device, area, controls, settingsWindow.activeSlider, frame.now);
    if (DrawSettingsButtons(device, area, controls, frame.now))
        return;
    DrawFooter(layout, area);
    DrawPointer(device, input.mouseX, input.mouseY, s);
}

}  // namespace

void DrawSettingsWindow(IDirect3DDevice9* device, const FrameInput& input, uint32_t now)
{
    D3DVIEWPORT9 viewport{};
    if (!settingsMode.open || device == nullptr || FAILED(device->GetViewport(&viewport)) || viewport.Width < 320 ||
        viewport.Height < 240)
        return;
    const float viewportW = static_cast<float>(viewport.Width), viewportH = static_cast<float>(viewport.Height);
    const float s = ComputeUiScale(viewportH);
    CreateUiFonts(device, s);
    StartOpening();
    LetGoOnRelease(input);
    if (WentDown(input, VK_ESCAPE)) {
        CloseSettings();
        return;
    }
    // The family's modules are looked up once a frame, for the layout and the rail alike.
    RailLists rail;
    CollectRailLists(rail, now);
    SettingsLayout layout = ComputeSettingsLayout(s, ReadRailCollapsed(), ReadColFactor(), CountRailRowsIn(rail));
    PlacePanel(layout, viewportW, viewportH);
    const bool resizing = ResizePanel(input, layout);
    MovePanel(input, layout, resizing);
    ClampPanel(layout, viewportW, viewportH);
    DrawPanel(device, WindowFrame{&rail, now}, layout, input, resizing);
}
