/*
 * Lays out, hit-tests and draws the header. LayOutPanelHeader comes first: it writes and measures
 * the pill's text, places the boxes from the right edge leftwards, and returns the record that
 * both FindFieldPress and DrawPanelHeader work from, so presses land on the boxes as drawn. A
 * query being set (find.length) brings in the cross, while find mode (find.on) brings in the
 * accent border and the caret; either can be true without the other. The panel state is only read
 * here.
 */
#include "scoreboard/panel_header.h"

#include "client/client_operations.h"
#include "core/wide_chars.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "scoreboard/listed_rows.h"
#include "scoreboard/server_name_cache.h"
#include "ui/strings/ui_text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

#include <algorithm>
#include <cmath>

namespace {

// The find field: 180 wide at scale 1, the placeholder from 24 in (after the magnifier) to 8
// before its right end; wider when the placeholder in the player's language needs it.
constexpr float fieldWidth = 180.0f, fieldTextLeft = 24.0f, fieldTextRight = 8.0f;
constexpr float textSlack = 3.0f;  // pixels a fitted text needs past its ink (ui/text_fit.h)

void DrawTitle(const PanelLayout& l, const PanelPalette& p, float right, uint32_t now)
{
    const float s = l.scale;
    wchar_t name[serverNameBufferSize];
    CopyCachedServerName(name, serverNameBufferSize, now);
    // An empty cached name gives way to a fallback text in the interface's language.
    const wchar_t* title = name[0] ? name : UiText(TextId::serverFallback);
    const float x = l.x + 16.0f * s;
    float available = right - 16.0f * s - x;
    // The title keeps at least 80 pixels, whatever the scale, even when titleRight leaves it less.
    if (available < 80.0f)
        available = 80.0f;
    DrawFittedText(scoreboardFonts.title, title, x, l.y, available, 52.0f * s, leftTextFormat, p.title);
}

// A ring and its handle, drawn from lines and a rounded outline.
void DrawMagnifier(IDirect3DDevice9* device, float cx, float cy, float s, uint32_t color)
{
    // The stroke scales up with the panel but never gets thinner than 1.5 pixels.
    const float r = 4.5f * s, t = s > 1.0f ? 1.5f * s : 1.5f;
    DrawRoundRectOutline(device, color, RoundToSingle(cx - r), RoundToSingle(cy - r), 2.0f * r, 2.0f * r, r, t);
    // The handle starts on the ring's lower right diagonal: 0.72 of the radius along both axes is
    // about 1.02 radii from the centre, so it begins at the outline and not inside the ring.
    const float from = RoundToSingle(0.72f * r);
    DrawLine(device, color, RoundToSingle(cx + from), RoundToSingle(cy + from), RoundToSingle(cx + from + 4.0f * s),
             RoundToSingle(cy + from + 4.0f * s), t);
}

void DrawCross(IDirect3DDevice9* device, const HeaderBox& box, float s, uint32_t color)
{
    const float cx = RoundToSingle(box.x + box.w * 0.5f), cy = RoundToSingle(box.y + box.h * 0.5f);
    const float arm = 3.5f * s, t = s > 1.0f ? 1.5f * s : 1.5f;
    DrawLine(device, color, cx - arm, cy - arm, cx + arm, cy + arm, t);
    DrawLine(device, color, cx + arm, cy - arm, cx - arm, cy + arm, t);
}

// The query's end stays in view while it is longer than the field; it starts on a character.
const wchar_t* VisibleQueryTail(const wchar_t* query, float width)
{
    ID3DXFont* font = scoreboardFonts.caption;
    int32_t step = 0;
    // Drops whole characters from the front until the rest fits. The test for the terminator keeps
    // the last character even when it alone is too wide, and an empty query ends the loop at once.
    // The result points into `query`, so it lives only as long as that buffer stays unchanged.
    while ((step = WideCharLength(query)) > 0 && query[step] != L'\0' && MeasureTextWidth(font, query) > width)
        query += step;
    return query;
}

void DrawFieldText(IDirect3DDevice9* device, const PanelPalette& p, const PanelHeader& header,
                   const ScoreboardPanelState& state, float s)
{
    const HeaderBox& field = header.field;
    const float left = field.x + fieldTextLeft * s;
    // The text stops where the cross begins while a query is set; without one it may use the field
    // up to its right padding.
    const float right = state.find.length > 0 ? header.fieldCross.x : field.x + field.w - fieldTextRight * s;
    ID3DXFont* font = scoreboardFonts.caption;
    float textWidth = 0.0f;
    if (state.find.length == 0) {
        DrawFittedText(font, UiText(TextId::findPlaceholder), left, field.y, right - left, field.h, clippedTextFormat,
                       p.label);
    } else {
        // The 3·s held back leave room for the caret, which stands 1·s after the text.
        const wchar_t* shown = VisibleQueryTail(state.find.wideQuery, right - left - 3.0f * s);
        DrawTextInRect(font, shown, left, field.y, right - left, field.h, clippedTextFormat, p.title);
        textWidth = MeasureTextWidth(font, shown);
    }
    // With an empty query textWidth is still 0, so the caret stands at the start of the
    // placeholder.
    if (state.find.on) {
        const float caretX = RoundToSingle(left + textWidth + 1.0f * s);
        FillRect(device, p.accent, caretX, RoundToSingle(field.y + 6.0f * s), s > 1.0f ? s : 1.0f, field.h - 12.0f * s);
    }
}

void DrawFindField(IDirect3DDevice9* device, const PanelPalette& p, const PanelHeader& header,
                   const ScoreboardPanelState& state, float s, const FrameInput& input)
{
    const HeaderBox& field = header.field;
    const bool hovered = BehaviorOf(field, input).hovered;
    // Find mode outranks hovering: the accent border stays wherever the mouse is.
    const uint32_t border = state.find.on ? p.accent : hovered ? p.fieldHoverBorder : p.border;
    DrawOutlinedBox(device, hovered || state.find.on ? p.fieldHoverFill : p.fieldFill, border, field.x, field.y, field.w,
                    field.h, 4.0f * s);
    DrawMagnifier(device, RoundToSingle(field.x + 13.0f * s), RoundToSingle(field.y + field.h * 0.5f - 0.5f * s), s,
                  hovered || state.find.on ? p.title : p.label);
    DrawFieldText(device, p, header, state, s);
    if (state.find.length > 0)
        DrawCross(device, header.fieldCross, s, BehaviorOf(header.fieldCross, input).hovered ? p.title : p.label);
}

}  // namespace

WidgetBehavior BehaviorOf(const HeaderBox& box, const FrameInput& input)
{
    return ComputeWidgetBehavior(box.x, box.y, box.w, box.h, input);
}

FieldPress FindFieldPress(const PanelHeader& header, const ScoreboardPanelState& state, const FrameInput& input)
{
    // The cross lies wholly inside the field, so a press that misses the field misses the cross
    // too. The cross must be tested before the plain field is reported, or it could never be hit.
    if (!BehaviorOf(header.field, input).pressed)
        return FieldPress::none;
    if (state.find.length > 0 && BehaviorOf(header.fieldCross, input).pressed)
        return FieldPress::cross;
    return FieldPress::field;
}

PanelHeader LayOutPanelHeader(const PanelLayout& l, const ScoreboardPanelState& state)
{
    const float s = l.scale;
    PanelHeader header = {};
    const int32_t rows = TabRows(state).count;
    // With a query the pill shows the matches and the tab's total; otherwise the total alone,
    // worded for the tab.
    if (state.listed.active)
        FormatUiText(TextId::matchesOfAll, TextArgs{state.listed.count, rows, nullptr}, header.pillText, pillTextSize);
    else
        FormatUiText(state.tab == PanelTab::left ? TextId::playersLeft : TextId::playersOnline,
                     TextArgs{rows, 0, nullptr}, header.pillText, pillTextSize);
    // The text is centred in the pill, so the extra 22·s becomes 11·s on either side.
    const float pillWidth = MeasureTextWidth(scoreboardFonts.caption, header.pillText) + 22.0f * s;
    const float height = 26.0f * s, top = l.y + 13.0f * s;
    // At scale 1, with the panel from 0 to 800 and a text 78 wide, the pill is 100 wide and starts
    // at 684; a field of 180 then runs from 496 to 676, its cross from 654.
    header.pill = HeaderBox{l.x + l.width - 16.0f * s - pillWidth, top, pillWidth, height};
    const float placeholder = MeasureTextWidth(scoreboardFonts.caption, UiText(TextId::findPlaceholder));
    // At scale 1 a placeholder 140 wide needs 175, so the field stays at 180; one 150 wide needs
    // 185 and widens it.
    const float width =
        std::max(fieldWidth * s, std::ceil(placeholder + textSlack + (fieldTextLeft + fieldTextRight) * s));
    header.field = HeaderBox{header.pill.x - 8.0f * s - width, top, width, height};
    header.fieldCross = HeaderBox{header.field.x + header.field.w - 22.0f * s, top, 22.0f * s, height};
    return header;
}

void DrawPanelHeader(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PanelHeader& header,
                     float titleRight, const ScoreboardPanelState& state, const FrameInput& input, uint32_t now)
{
    const float s = l.scale;
    const HeaderBox& pill = header.pill;
    DrawOutlinedBox(device, p.pillFill, p.border, pill.x, pill.y, pill.w, pill.h, 4.0f * s);
    DrawTextInRect(scoreboardFonts.caption, header.pillText, pill.x, pill.y, pill.w, pill.h, centredTextFormat, p.title);
    DrawFindField(device, p, header, state, s, input);
    DrawTitle(l, p, titleRight, now);
}
