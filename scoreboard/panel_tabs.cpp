/*
 * Places, hit-tests and draws the group of tabs to the left of the header's find field.
 * LayOutPanelTabs formats and measures the captions, and its boxes then serve both FindPressedTab
 * and DrawPanelTabs, so what is drawn is what can be pressed. A box's index is the PanelTab value
 * it stands for. SwitchPanelTab moves the panel to another tab and clears the state tied to the
 * old one.
 */
#include "scoreboard/panel_tabs.h"

#include "render/fonts.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "scoreboard/left_players.h"
#include "scoreboard/listed_rows.h"
#include "scoreboard/panel_menu.h"
#include "ui/strings/ui_text.h"
#include "ui/widgets.h"

namespace {

// The lighter fill inside the group's border and the accent bar under the name.
void DrawActiveTab(IDirect3DDevice9* device, const PanelPalette& p, const HeaderBox& box, float s)
{
    // The fill is one pixel in from each side so that the group's border stays visible.
    FillRoundRect(device, p.fieldHoverFill, box.x + 1.0f, box.y + 1.0f, box.w - 2.0f, box.h - 2.0f, 3.0f * s);
    FillRect(device, p.accent, RoundToSingle(box.x + 7.0f * s), RoundToSingle(box.y + box.h - 4.0f * s),
             RoundToSingle(box.w - 14.0f * s), RoundToSingle(2.0f * s));
}

}  // namespace

PanelTabs LayOutPanelTabs(const PanelLayout& l, const PanelHeader& header)
{
    const float s = l.scale;
    PanelTabs tabs = {};
    FormatUiText(TextId::tabOnline, TextArgs{}, tabs.texts[0], 32);
    // The caption carries the number of players who left, so this tab's width can change and is
    // measured afresh on each call.
    FormatUiText(TextId::tabLeft, TextArgs{leftPlayers.count, 0, nullptr}, tabs.texts[1], 32);
    float right = header.field.x - 8.0f * s;
    // Tabs are packed from right to left and touch each other. At scale 1, with the field at x 500
    // and widths 70 and 80, the last tab starts at 412 and the first at 342.
    for (int tab = panelTabCount - 1; tab >= 0; --tab) {
        const float width = RoundToSingle(MeasureTextWidth(scoreboardFonts.caption, tabs.texts[tab]) + 20.0f * s);
        right -= width;
        tabs.boxes[tab] = HeaderBox{right, header.field.y, width, header.field.h};
    }
    return tabs;
}

// On a miss `pressed` is left as the caller set it.
bool FindPressedTab(const PanelTabs& tabs, const FrameInput& input, PanelTab& pressed)
{
    for (int tab = 0; tab < panelTabCount; ++tab) {
        if (BehaviorOf(tabs.boxes[tab], input).pressed) {
            pressed = static_cast<PanelTab>(tab);
            return true;
        }
    }
    return false;
}

void SwitchPanelTab(ScoreboardPanelState& state, PanelTab tab)
{
    if (state.tab == tab)
        return;
    // The menu belongs to a row of the old tab, so it is closed, and its input hold released,
    // before the tab changes.
    ClosePlayerMenu(state);
    state.tab = tab;
    state.scrollTop = 0;
    // A pick or a first click must not carry over to the other tab's rows, where the same id may
    // be another player.
    state.selectedId = state.lastClickedId = noPlayerId;
    // The rows are listed last, when the state already names the new tab.
    ReorderListedRows(state);
}

void DrawPanelTabs(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PanelTabs& tabs,
                   PanelTab active, const FrameInput& input)
{
    const float s = l.scale;
    const HeaderBox& first = tabs.boxes[0];
    const HeaderBox& last = tabs.boxes[panelTabCount - 1];
    // One outline spans from the first box to the last, which relies on the boxes having no gaps
    // between them.
    DrawOutlinedBox(device, p.fieldFill, p.border, first.x, first.y, last.x + last.w - first.x, first.h, 4.0f * s);
    for (int tab = 0; tab < panelTabCount; ++tab) {
        const HeaderBox& box = tabs.boxes[tab];
        const bool isActive = static_cast<PanelTab>(tab) == active;
        if (isActive)
            DrawActiveTab(device, p, box, s);
        // Each tab but the first draws the line on its own left edge, kept a pixel short at both
        // ends to meet the outline.
        if (tab > 0)
            FillRect(device, p.border, box.x, box.y + 1.0f, 1.0f, box.h - 2.0f);
        const bool lit = isActive || BehaviorOf(box, input).hovered;
        DrawTextInRect(scoreboardFonts.caption, tabs.texts[tab], box.x, box.y, box.w, box.h, centredTextFormat,
                       lit ? p.title : p.label);
    }
}
