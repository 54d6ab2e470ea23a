/*
 * Lays out, hit-tests and draws the header row from four label records built anew on each call.
 * The press test and the hover fill both take their boxes from ColumnLabelBox, so on "Online" what
 * lights up under the mouse is what a press hits. The active column and direction are read from
 * the settings; a press is only reported through `pressed`, and changing the sort is left to the
 * caller.
 */
#include "scoreboard/panel_columns.h"

#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "ui/strings/ui_text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

namespace {

// The chevron: 7 wide and 4 high at scale 1, 4 right of the label's text.
constexpr float chevronWidth = 7.0f, chevronHeight = 4.0f, chevronGap = 4.0f;

void DrawChevron(IDirect3DDevice9* device, uint32_t color, float left, float middleY, float s, bool descending)
{
    const float w = chevronWidth * s, h = chevronHeight * s, thickness = 1.5f * s;
    // Screen y grows downwards: with scale 1, middleY 20 and descending, the tip is at 22 and the
    // ends at 18, so it points down.
    const float tipY = descending ? middleY + h / 2.0f : middleY - h / 2.0f;
    const float baseY = descending ? middleY - h / 2.0f : middleY + h / 2.0f;
    DrawLine(device, color, left, baseY, left + w / 2.0f, tipY, thickness);
    DrawLine(device, color, left + w / 2.0f, tipY, left + w, baseY, thickness);
}

// One label: its text (right-aligned ones give way to the chevron when active) and the chevron.
void DrawLabel(IDirect3DDevice9* device, const PanelLayout& l, const ColumnLabel& label, uint32_t color, bool active)
{
    ID3DXFont* font = scoreboardFonts.caption;
    const float s = l.scale, rh = l.rowHeight;
    // At scale 1 this is 11 pixels. A right-aligned text ends that much earlier, and the chevron,
    // starting 4 after it and 7 wide, ends exactly at the column's right edge.
    const float chevronRoom = active ? (chevronGap + chevronWidth) * s : 0.0f;
    const float textWidth = MeasureTextWidth(font, label.text);
    float textRight;
    if (label.alignRight) {
        DrawFittedText(font, label.text, label.x, l.tableY, label.w - chevronRoom, rh, rightTextFormat, color);
        textRight = label.x + label.w - chevronRoom;
    } else {
        DrawFittedText(font, label.text, label.x, l.tableY, label.w, rh, leftTextFormat, color);
        textRight = label.x + textWidth;
    }
    if (active)
        DrawChevron(device, color, textRight + chevronGap * s, l.tableY + rh / 2.0f, s, settings.sortDescending);
}

}  // namespace

void LayOutColumnLabels(const PanelLayout& l, ColumnLabel (&out)[columnCount], PanelTab tab)
{
    out[0] = {Id, UiText(TextId::columnId), l.idX, l.idWidth, true};
    out[1] = {Name, UiText(TextId::columnName), l.nameX, l.nameWidth, false};
    out[2] = {Score, UiText(TextId::columnScore), l.scoreX, l.scoreWidth, true};
    // Only the text differs on the "Left" tab; the record's column stays Ping.
    out[3] = {Ping, UiText(tab == PanelTab::left ? TextId::columnLeft : TextId::columnPing), l.pingX, l.pingWidth, true};
}

LabelBox ColumnLabelBox(const PanelLayout& l, const ColumnLabel& label)
{
    const float pad = 4.0f * l.scale;
    // Reaches past the column on both sides but stays a pixel inside the row above and below. At
    // scale 1 a column from 100 to 150 answers from 96 to 154.
    return {label.x - pad, l.tableY + 1.0f, label.w + 2.0f * pad, l.rowHeight - 2.0f};
}

bool FindPressedColumn(const PanelLayout& l, const FrameInput& input, SortOrder& pressed)
{
    ColumnLabel labels[columnCount];
    // Laid out for "Online" by default: no tab is passed in, so the caller decides whether a press
    // may sort.
    LayOutColumnLabels(l, labels);
    for (const ColumnLabel& label : labels) {
        const LabelBox box = ColumnLabelBox(l, label);
        if (ComputeWidgetBehavior(box.x, box.y, box.w, box.h, input).pressed) {
            pressed = label.column;
            return true;
        }
    }
    return false;
}

void DrawColumnLabels(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const FrameInput& input,
                      PanelTab tab)
{
    ColumnLabel labels[columnCount];
    LayOutColumnLabels(l, labels, tab);
    for (const ColumnLabel& label : labels) {
        if (tab == PanelTab::left) {
            DrawLabel(device, l, label, p.label, false);
            continue;
        }
        const LabelBox box = ColumnLabelBox(l, label);
        const bool hovered = ComputeWidgetBehavior(box.x, box.y, box.w, box.h, input).hovered;
        // The fill goes down before the label, which would otherwise be covered.
        if (hovered)
            FillRect(device, p.fieldHoverFill, box.x, box.y, box.w, box.h);
        const bool active = settings.sort == label.column;
        DrawLabel(device, l, label, active ? p.accent : hovered ? p.title : p.label, active);
    }
}
