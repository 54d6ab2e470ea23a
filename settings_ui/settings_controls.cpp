#include "settings_ui/settings_controls.h"

#include "core/settings.h"
#include "render/single_precision.h"
#include "settings_ui/settings_mode.h"
#include "settings_ui/window_layout.h"
#include "ui/toast.h"
#include "ui/widgets.h"

#include <cstdio>

namespace {

enum SliderId : int32_t { rowsSlider = 0, scaleSlider = 1, opacitySlider = 2 };

const char* const sortNames[sortOrderCount] = {"ID", "Score", "Name", "Ping"};
const char* const colorNames[] = {"Dot", "Text", "None"};

// The entry for value modulo count, for any stored value.
int WrapChoice(int value, int count) { return ((value % count) + count) % count; }

bool SameSettings(const ScoreboardSettings& a, const ScoreboardSettings& b)
{
    return a.enabled == b.enabled && a.showFps == b.showFps && a.sort == b.sort &&
           a.sortDescending == b.sortDescending && a.playerColor == b.playerColor && a.maxRows == b.maxRows &&
           a.scale == b.scale && a.opacity == b.opacity && a.friendsFirst == b.friendsFirst &&
           a.readableColors == b.readableColors && a.friendAlerts == b.friendAlerts;
}

float RowTop(const ControlsArea& area, int row)
{
    return RoundToSingle(area.rowsTop + settings_window::rowPitch * area.s * static_cast<float>(row));
}

// One slider of the right column; while it reports a drag, `apply` takes the new position.
template <typename Apply>
void DrawSlider(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, int32_t id,
                int32_t& activeSlider, const char* label, float t, const char* valueText, Apply apply)
{
    float dragged = t;
    const float h = settings_window::rowHeight * area.s;
    if (SliderRow(device, id, activeSlider, area.rightColumn, RowTop(area, id), area.columnWidth, h, area.s, label, t,
                  valueText, input, &dragged))
        apply(dragged);
}

// One switch at the left edge x of a column; a click turns its setting over.
void DrawToggle(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, float x, int row,
                const char* label, bool& value)
{
    const float h = settings_window::rowHeight * area.s;
    if (ToggleRow(device, label, x, RowTop(area, row), area.columnWidth, h, area.s, value, input))
        value = !value;
}

// "Sort Order" goes round the columns (its ‹ back round), each in its usual direction, as a click
// on its label in the list would start it.
void DrawSortChoice(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, int row)
{
    const float h = settings_window::rowHeight * area.s;
    const int sort = WrapChoice(settings.sort, sortOrderCount);
    const int32_t step = ChoiceRow(device, "Sort Order", area.leftColumn, RowTop(area, row), area.columnWidth, h,
                                   area.s, sortNames[sort], input);
    if (step != 0) {
        const SortOrder next = static_cast<SortOrder>(WrapChoice(sort + step, sortOrderCount));
        settings.sort = next;
        settings.sortDescending = SortsDescendingByDefault(next);
    }
}

void DrawLeftColumn(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input)
{
    const float x = area.leftColumn, w = area.columnWidth, h = settings_window::rowHeight * area.s, s = area.s;
    DrawToggle(device, area, input, x, 0, "Modern TAB", settings.enabled);
    DrawToggle(device, area, input, x, 1, "Show FPS", settings.showFps);
    DrawSortChoice(device, area, input, 2);
    const int color = WrapChoice(settings.playerColor, 3);
    if (const int32_t step = ChoiceRow(device, "Player Color", x, RowTop(area, 3), w, h, s, colorNames[color], input))
        settings.playerColor = static_cast<PlayerColorMode>(WrapChoice(color + step, 3));
    DrawToggle(device, area, input, x, 4, "Friends First", settings.friendsFirst);
    DrawToggle(device, area, input, x, 5, "Readable Colors", settings.readableColors);
}

// The value texts are made before this frame's change, so the number trails the knob by a frame.
void DrawRightColumn(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input,
                     int32_t& activeSlider)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(settings.maxRows));
    DrawSlider(device, area, input, rowsSlider, activeSlider, "Visible Rows", RowsToSliderValue(settings.maxRows),
               text, [](float t) { settings.maxRows = RowsFromSliderValue(t); });
    FormatPercent(settings.scale, text, sizeof text);
    DrawSlider(device, area, input, scaleSlider, activeSlider, "TAB Scale", ScaleToSliderValue(settings.scale), text,
               [](float t) { settings.scale = ScaleFromSliderValue(t); });
    FormatPercent(settings.opacity, text, sizeof text);
    DrawSlider(device, area, input, opacitySlider, activeSlider, "Opacity", OpacityToSliderValue(settings.opacity),
               text, [](float t) { settings.opacity = OpacityFromSliderValue(t); });
    DrawToggle(device, area, input, area.rightColumn, 3, "Friend Alerts", settings.friendAlerts);
}

// The toast tells the truth about the file: a refused write is not "Saved".
void SaveAndTell(const char* success, uint32_t now)
{
    ShowToast(SaveSettings() ? success : "Not saved", now);
}

}  // namespace

float RowsToSliderValue(int rows) { return RoundToSingle(static_cast<float>(rows - minRows) / 14.0f); }
int RowsFromSliderValue(float t) { return static_cast<int>(RoundToSingle(t * 14.0f + 0.5f)) + minRows; }
float ScaleToSliderValue(float scale) { return RoundToSingle((scale - 0.75f) / 0.65f); }
float ScaleFromSliderValue(float t) { return RoundToSingle(t * 0.65f + 0.75f); }
float OpacityToSliderValue(float opacity) { return RoundToSingle((opacity - 0.5f) * 2.0f); }
float OpacityFromSliderValue(float t) { return RoundToSingle(t * 0.5f + 0.5f); }

void FormatPercent(float value, char* out, int size)
{
    std::snprintf(out, size, "%d%%", static_cast<int>(RoundToSingle(value * 100.0f + 0.5f)));
}

void DrawSettingsControls(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input,
                          int32_t& activeSlider, uint32_t now)
{
    const ScoreboardSettings before = settings;
    DrawLeftColumn(device, area, input);
    DrawRightColumn(device, area, input, activeSlider);
    // A slider held still reports every frame without changing anything: no write then.
    if (!SameSettings(before, settings))
        SaveAndTell("Saved", now);
}

bool DrawSettingsButtons(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input,
                         uint32_t now)
{
    const float top = RowTop(area, area.buttonRow), h = settings_window::rowHeight * area.s;
    if (ActionButton(device, "Reset to Defaults", area.leftColumn, top, area.columnWidth, h, area.s, ButtonStyle::danger,
                     input)) {
        settings = ScoreboardSettings{};  // the friend list is no setting: it stays
        SaveAndTell("Reset!", now);
    }
    if (ActionButton(device, "Close", area.rightColumn, top, area.columnWidth, h, area.s, ButtonStyle::plain, input)) {
        CloseSettings();
        return true;
    }
    return false;
}
