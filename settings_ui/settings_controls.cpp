#include "settings_ui/settings_controls.h"

#include "core/settings.h"
#include "core/wide_chars.h"
#include "render/single_precision.h"
#include "settings_ui/settings_mode.h"
#include "settings_ui/window_layout.h"
#include "ui/strings/ui_text.h"
#include "ui/toast.h"
#include "ui/widgets.h"

namespace {

enum SliderId : int32_t { rowsSlider = 0, scaleSlider = 1, opacitySlider = 2 };
constexpr int sliderCount = 3;
constexpr int friendAlertsRow = 3, languageRow = 4;  // under the sliders in APPEARANCE

const TextId sortNames[sortOrderCount] = {TextId::sortById, TextId::sortByScore, TextId::sortByName,
                                          TextId::sortByPing};
const TextId colorNames[] = {TextId::colorDot, TextId::colorText, TextId::colorNone};

// The entry for value modulo count, for any stored value.
int WrapChoice(int value, int count) { return ((value % count) + count) % count; }

bool SameSettings(const ScoreboardSettings& a, const ScoreboardSettings& b)
{
    return a.enabled == b.enabled && a.showFps == b.showFps && a.sort == b.sort &&
           a.sortDescending == b.sortDescending && a.playerColor == b.playerColor && a.maxRows == b.maxRows &&
           a.scale == b.scale && a.opacity == b.opacity && a.friendsFirst == b.friendsFirst &&
           a.readableColors == b.readableColors && a.friendAlerts == b.friendAlerts && a.language == b.language;
}

// Both columns and the buttons take their tops from here, which keeps them level with each other:
// row 2 starts two scaled pitches below rowsTop.
float RowTop(const ControlsArea& area, int row)
{
    return RoundToSingle(area.rowsTop + settings_window::rowPitch * area.s * static_cast<float>(row));
}

// One slider of the right column; while it reports a drag, `apply` takes the new position.
template <typename Apply>
void DrawSlider(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, int32_t id,
                int32_t& activeSlider, const SliderText& text, float t, Apply apply)
{
    float dragged = t;
    const float h = settings_window::rowHeight * area.s;
    if (SliderRow(device, id, activeSlider, area.rightColumn, RowTop(area, id), area.columnWidth, h, area.s, text, t,
                  input, &dragged))
        apply(dragged);
}

// One switch at the left edge x of a column; a click turns its setting over.
void DrawToggle(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, float x, int row,
                TextId label, bool& value)
{
    const float h = settings_window::rowHeight * area.s;
    if (ToggleRow(device, UiText(label), x, RowTop(area, row), area.columnWidth, h, area.s, value, input))
        value = !value;
}

// One choice at the left edge x of a column showing `value`; the step of its press (-1, 1, or 0).
int32_t DrawChoice(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, float x, int row,
                   TextId label, const wchar_t* value)
{
    const float h = settings_window::rowHeight * area.s;
    return ChoiceRow(device, UiText(label), x, RowTop(area, row), area.columnWidth, h, area.s, value, input);
}

// "Sort Order" goes round the columns (its ‹ back round), each in its usual direction, as a click
// on its label in the list would start it.
void DrawSortChoice(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, int row)
{
    const int sort = WrapChoice(settings.sort, sortOrderCount);
    const int32_t step = DrawChoice(device, area, input, area.leftColumn, row, TextId::sortOrder,
                                    UiText(sortNames[sort]));
    if (step != 0) {
        const SortOrder next = static_cast<SortOrder>(WrapChoice(sort + step, sortOrderCount));
        settings.sort = next;
        settings.sortDescending = SortsDescendingByDefault(next);
    }
}

void DrawLeftColumn(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input)
{
    const float x = area.leftColumn;
    DrawToggle(device, area, input, x, 0, TextId::modernTab, settings.enabled);
    DrawToggle(device, area, input, x, 1, TextId::showFps, settings.showFps);
    DrawSortChoice(device, area, input, 2);
    const int color = WrapChoice(settings.playerColor, 3);
    if (const int32_t step = DrawChoice(device, area, input, x, 3, TextId::playerColor, UiText(colorNames[color])))
        settings.playerColor = static_cast<PlayerColorMode>(WrapChoice(color + step, 3));
    DrawToggle(device, area, input, x, 4, TextId::friendsFirst, settings.friendsFirst);
    DrawToggle(device, area, input, x, 5, TextId::readableColors, settings.readableColors);
}

// "Language" goes round the languages by their own names, from the one shown (with "auto", the
// Windows one); the choice is the setting from then on, and the window speaks it at once.
void DrawLanguageChoice(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input)
{
    const Language shown = ResolveLanguage(settings.language);
    if (const int32_t step = DrawChoice(device, area, input, area.rightColumn, languageRow, TextId::language,
                                        LanguageName(shown)))
        settings.language = static_cast<Language>(WrapChoice(shown + step, languageCount));
}

// The value texts are made before this frame's change, so the number trails the knob by a frame.
void DrawRightColumn(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input,
                     int32_t& activeSlider)
{
    const wchar_t* const labels[sliderCount] = {UiText(TextId::visibleRows), UiText(TextId::tabScale),
                                                UiText(TextId::opacity)};
    const float labelRoom = SliderLabelRoom(labels, sliderCount, area.columnWidth, area.s);
    wchar_t text[32];
    FormatWideNumber(settings.maxRows, text, 32);
    DrawSlider(device, area, input, rowsSlider, activeSlider, SliderText{labels[0], text, labelRoom},
               RowsToSliderValue(settings.maxRows), [](float t) { settings.maxRows = RowsFromSliderValue(t); });
    FormatPercent(settings.scale, text, 32);
    DrawSlider(device, area, input, scaleSlider, activeSlider, SliderText{labels[1], text, labelRoom},
               ScaleToSliderValue(settings.scale), [](float t) { settings.scale = ScaleFromSliderValue(t); });
    FormatPercent(settings.opacity, text, 32);
    DrawSlider(device, area, input, opacitySlider, activeSlider, SliderText{labels[2], text, labelRoom},
               OpacityToSliderValue(settings.opacity), [](float t) { settings.opacity = OpacityFromSliderValue(t); });
    DrawToggle(device, area, input, area.rightColumn, friendAlertsRow, TextId::friendAlerts, settings.friendAlerts);
    DrawLanguageChoice(device, area, input);
}

// The toast tells the truth about the file: a refused write is not "Saved".
void SaveAndTell(TextId success, uint32_t now)
{
    ShowToast(UiText(SaveSettings() ? success : TextId::toastNotSaved), now);
}

}  // namespace

float RowsToSliderValue(int rows) { return RoundToSingle(static_cast<float>(rows - minRows) / 14.0f); }
// Adding 0.5 before the cut rounds to the nearest whole row: t = 0.54 gives 7.56 + 0.5 = 8.06, so
// minRows + 8. The slider spans 14 steps, from minRows to minRows + 14.
int RowsFromSliderValue(float t) { return static_cast<int>(RoundToSingle(t * 14.0f + 0.5f)) + minRows; }
// Position 0 is scale 0.75 and position 1 is 1.40. The offset and the span must match those in
// ScaleFromSliderValue, or the knob would jump away from where it was dropped.
float ScaleToSliderValue(float scale) { return RoundToSingle((scale - 0.75f) / 0.65f); }
float ScaleFromSliderValue(float t) { return RoundToSingle(t * 0.65f + 0.75f); }
// Opacity runs from 0.5 to 1: 0.8 sits at position 0.6, and 0.6 * 0.5 + 0.5 leads back to 0.8.
float OpacityToSliderValue(float opacity) { return RoundToSingle((opacity - 0.5f) * 2.0f); }
float OpacityFromSliderValue(float t) { return RoundToSingle(t * 0.5f + 0.5f); }

void FormatPercent(float value, wchar_t* out, int size)
{
    FormatUiText(TextId::percent, TextArgs{static_cast<int32_t>(RoundToSingle(value * 100.0f + 0.5f)), 0, nullptr},
                 out, size);
}

void DrawSettingsControls(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input,
                          int32_t& activeSlider, uint32_t now)
{
    const ScoreboardSettings before = settings;
    DrawLeftColumn(device, area, input);
    DrawRightColumn(device, area, input, activeSlider);
    // A slider held still reports every frame without changing anything: no write then.
    if (!SameSettings(before, settings))
        SaveAndTell(TextId::toastSaved, now);
}

bool DrawSettingsButtons(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input,
                         uint32_t now)
{
    const float top = RowTop(area, area.buttonRow), h = settings_window::rowHeight * area.s;
    if (ActionButton(device, UiText(TextId::resetToDefaults), area.leftColumn, top, area.columnWidth, h, area.s,
                     ButtonStyle::danger, input)) {
        // The friend list is no setting, and the language the player chose is theirs: both stay.
        const Language language = settings.language;
        settings = ScoreboardSettings{};
        settings.language = language;
        SaveAndTell(TextId::toastReset, now);
    }
    if (ActionButton(device, UiText(TextId::closeWindow), area.rightColumn, top, area.columnWidth, h, area.s,
                     ButtonStyle::plain, input)) {
        CloseSettings();
        return true;
    }
    return false;
}
