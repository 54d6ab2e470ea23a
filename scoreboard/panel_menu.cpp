/*
 * Runs a popup menu for one scoreboard row, from opening to drawing. Opening copies the player's
 * id and name into PanelMenu instead of keeping a row pointer, so the row is looked up again
 * whenever an item runs or the list changes. Position and size are worked out from that state into
 * a MenuLayout, which both hit testing and drawing take. Keys and mouse presses meet in
 * RunMenuItem, which closes the menu before it acts. The input hold taken on opening is given back
 * only by ClosePlayerMenu, so every way out has to go through it.
 */
#include "scoreboard/panel_menu.h"

#include "core/clipboard.h"
#include "core/friend_list.h"
#include "core/settings.h"
#include "core/wide_chars.h"
#include "game/game_window.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scoreboard/left_players.h"
#include "scoreboard/listed_rows.h"
#include "scoreboard/panel_find.h"
#include "ui/input_capture.h"
#include "ui/palette.h"
#include "ui/text_fit.h"
#include "ui/toast.h"
#include "ui/strings/ui_text.h"
#include "ui/widgets.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr float menuWidth = 210.0f, itemHeight = 30.0f, menuPadding = 5.0f;  // base pixels
constexpr float screenMargin = 2.0f;
constexpr float itemInset = 10.0f;   // an item's text from the item's sides, base pixels
constexpr float textSlack = 3.0f;    // pixels a fitted text needs past its ink (ui/text_fit.h)

// The row of the menu's player: same id, same name, in the snapshot or among the players who
// left; nullptr when that player is not there any more.
const PlayerRow* FindMenuPlayer(const PanelMenu& menu)
{
    const PlayerRows rows = menu.ofLeftPlayer ? LeftPlayerRows() : PlayerRows(playerSnapshot);
    for (int32_t i = 0; i < rows.count; ++i) {
        const PlayerRow& row = rows.rows[i];
        if (row.id != menu.playerId)
            continue;
        // The id alone is not enough, since it names a slot that another player can take; the name
        // tells the two apart.
        if (std::strcmp(row.name, menu.name) == 0)
            return &row;
        // Online a slot holds one player: another one there means ours left. Among the players
        // who left, a slot may come up more than once.
        if (!menu.ofLeftPlayer)
            return nullptr;
    }
    return nullptr;
}

void Copy(const char* text, uint32_t now)
{
    HWND owner = HookedGameWindow();
    if (owner == nullptr)
        owner = FindGameWindow();
    // The toast follows the result of the copy, so a clipboard failure is shown to the player.
    ShowToast(UiText(CopyTextToClipboard(owner, text) ? TextId::toastCopied : TextId::toastNotCopied), now);
}

// Puts the player on the friend list or takes them off, and lists the rows again at once.
void ToggleFriend(ScoreboardPanelState& state, const char* name, uint32_t now)
{
    const bool changed = IsFriend(friendList, name) ? RemoveFriend(friendList, name) : AddFriend(friendList, name);
    // With no change to the list there is nothing to sort or save; a full list gets its own
    // message.
    if (!changed) {
        ShowToast(UiText(friendList.count >= maxFriends ? TextId::toastFriendsFull : TextId::toastNotAdded), now);
        return;
    }
    // The rows are sorted again before the save, so the change shows even when the settings file
    // can't be written.
    ReorderListedRows(state);
    ShowToast(UiText(SaveSettings() ? TextId::toastSaved : TextId::toastNotSaved), now);
}

void MovePick(PanelMenu& menu, int32_t step)
{
    const int32_t count = MenuItemCount(menu);
    // With nothing picked, Down starts at the first item and Up at the last.
    if (menu.picked < 0)
        menu.picked = step > 0 ? 0 : count - 1;
    else
        menu.picked = (menu.picked + step + count) % count;
}

// The mouse picks the item it moves onto (or none when it moves off them all); a still mouse leaves
// the arrows' pick alone.
void FollowMouse(PanelMenu& menu, const MenuLayout& layout, const FrameInput& input)
{
    if (input.mouseX == menu.lastMouseX && input.mouseY == menu.lastMouseY)
        return;
    menu.lastMouseX = input.mouseX;
    menu.lastMouseY = input.mouseY;
    menu.picked = MenuItemAt(layout, input);
}

// 210·s, or wider when an item's text in the player's language needs it.
float MenuWidthFor(const PanelMenu& menu, float scale)
{
    float widest = 0.0f;
    for (int32_t i = 0; i < MenuItemCount(menu); ++i)
        widest = std::max(widest, MeasureTextWidth(scoreboardFonts.row, MenuItemText(menu, static_cast<MenuItem>(i))));
    // The text is measured in real pixels, so only the padding and inset are scaled. At scale 1 a
    // 200 pixel text needs 200 + 3 + 30 = 233 and widens the menu; a 150 pixel one needs 183 and
    // leaves it at 210.
    const float needed = std::ceil(widest + textSlack + 2.0f * (menuPadding + itemInset) * scale);
    return std::max(menuWidth * scale, needed);
}

}  // namespace

// Dropping one from the count removes sendClick because it is the last enumerator; item indexes
// are cast straight to MenuItem, so that order has to hold.
int32_t MenuItemCount(const PanelMenu& menu) { return menu.ofLeftPlayer ? menuItemCount - 1 : menuItemCount; }

MenuLayout LayOutPlayerMenu(const PanelMenu& menu, float scale, float viewportWidth, float viewportHeight)
{
    MenuLayout l;
    l.scale = scale;
    l.itemHeight = itemHeight * scale;
    l.padding = menuPadding * scale;
    l.w = MenuWidthFor(menu, scale);
    l.itemCount = MenuItemCount(menu);
    // The header takes an item's height, its rule the pixel below it.
    l.h = l.itemHeight * (l.itemCount + 1) + 1.0f + 2.0f * l.padding;
    l.x = menu.anchorX;
    // Too far right, the menu slides left: at x 1800 in a 1920 wide viewport, a 210 wide menu
    // moves to 1708. Vertically it flips above the row instead, so the row stays uncovered.
    if (l.x + l.w > viewportWidth - screenMargin)
        l.x = viewportWidth - screenMargin - l.w;
    l.y = menu.rowBottom;
    if (l.y + l.h > viewportHeight - screenMargin)
        l.y = menu.rowTop - l.h;
    // These limits come last and win over the earlier moves, so a menu with too little room keeps
    // its left and top edges on screen.
    if (l.x < 0)
        l.x = 0;
    if (l.y < 0)
        l.y = 0;
    l.itemsTop = l.y + l.padding + l.itemHeight + 1.0f;
    return l;
}

int32_t MenuItemAt(const MenuLayout& layout, const FrameInput& input)
{
    // Items are tried from the top and the first hit wins; the header and the padding belong to no
    // item and give -1.
    for (int32_t i = 0; i < layout.itemCount; ++i)
        if (ComputeWidgetBehavior(layout.x + layout.padding, layout.itemsTop + i * layout.itemHeight,
                                  layout.w - 2.0f * layout.padding, layout.itemHeight, input)
                .hovered)
            return i;
    return -1;
}

const wchar_t* MenuItemText(const PanelMenu& menu, MenuItem item)
{
    switch (item) {
    case MenuItem::copyName: return UiText(TextId::menuCopyName);
    case MenuItem::copyId: return UiText(TextId::menuCopyId);
    case MenuItem::friendship:
        // The friend list is asked on each call, so the label follows the list as it stands, not
        // as it was when the menu opened.
        return UiText(IsFriend(friendList, menu.name) ? TextId::menuRemoveFriend : TextId::menuAddFriend);
    case MenuItem::sendClick: return UiText(TextId::menuSendClick);
    }
    return L"";
}

void OpenPlayerMenu(ScoreboardPanelState& state, const PlayerRow& row, const MenuAnchor& anchor)
{
    PanelMenu& menu = state.menu;
    menu.open = true;
    menu.ofLeftPlayer = state.tab == PanelTab::left;
    menu.playerId = row.id;
    // Both names are copied into the menu's own buffers, because the rows can be sorted or rebuilt
    // while it is open.
    std::snprintf(menu.name, sizeof menu.name, "%s", row.name);
    CopyWideText(menu.wideName, sizeof menu.wideName / sizeof menu.wideName[0], row.wideName);
    menu.anchorX = anchor.x;
    menu.rowTop = anchor.rowTop;
    menu.rowBottom = anchor.rowBottom;
    menu.picked = -1;
    // Starting from the cursor's position makes FollowMouse treat it as still, so nothing is
    // picked until the mouse really moves.
    menu.lastMouseX = anchor.x;
    menu.lastMouseY = anchor.y;
    if (!menu.ofLeftPlayer)
        state.selectedId = row.id;
    // Forgetting the last click keeps a left press from before the menu from pairing with one
    // after it as a double click.
    state.lastClickedId = noPlayerId;
    HoldInput(menuHolder);
}

void ClosePlayerMenu(ScoreboardPanelState& state)
{
    // Callers may close without checking first; this return keeps the input hold from being
    // released when the menu doesn't have it.
    if (!state.menu.open)
        return;
    state.menu.open = false;
    // An empty size means the last drawn rectangle no longer covers any of the screen. The id,
    // name and tab flag stay, and RunMenuItem still reads the flag after closing.
    state.menu.w = state.menu.h = 0;
    LetGoOfInput(menuHolder);
}

void CloseMenuOfLeftPlayer(ScoreboardPanelState& state)
{
    if (state.menu.open && FindMenuPlayer(state.menu) == nullptr)
        ClosePlayerMenu(state);
}

MenuOutcome ApplyMenuKeys(ScoreboardPanelState& state, const FrameInput& input, uint32_t now)
{
    // The open flag is tested again for every key, so after Escape the frame's remaining keys are
    // not applied: Escape followed by Enter runs nothing.
    for (int32_t i = 0; i < input.keyCount && state.menu.open; ++i) {
        if (!input.keys[i].down)
            continue;
        switch (input.keys[i].key) {
        case VK_DOWN: MovePick(state.menu, 1); break;
        case VK_UP: MovePick(state.menu, -1); break;
        case VK_ESCAPE: ClosePlayerMenu(state); break;
        case VK_RETURN:
            // Enter with nothing picked only closes the menu.
            if (state.menu.picked < 0) {
                ClosePlayerMenu(state);
                break;
            }
            return RunMenuItem(state, static_cast<MenuItem>(state.menu.picked), now);
        default: break;
        }
    }
    return MenuOutcome::none;
}

MenuOutcome RouteMenuPress(ScoreboardPanelState& state, const MenuLayout& layout, const FrameInput& input,
                           uint32_t now)
{
    if (!state.menu.open)
        return MenuOutcome::none;
    // This comes before any button test, so the highlight follows the mouse in frames without a
    // press too.
    FollowMouse(state.menu, layout, input);
    const WidgetBehavior box = ComputeWidgetBehavior(layout.x, layout.y, layout.w, layout.h, input);
    if (input.left.pressed) {
        // The press goes by the item under the cursor, not by the picked one, which the arrows may
        // have moved elsewhere.
        const int32_t item = MenuItemAt(layout, input);
        if (item >= 0)
            return RunMenuItem(state, static_cast<MenuItem>(item), now);
        // A left press on the header or padding leaves the menu open; outside the box it closes
        // it. Either way the press is used up and reaches no row beneath.
        if (!box.hovered)
            ClosePlayerMenu(state);
        return MenuOutcome::tookPress;
    }
    if (box.rightPressed)
        return MenuOutcome::tookPress;
    // The menu closes but the result stays none, so RoutePress carries on and the same right press
    // can open a menu on another row.
    if (input.right.pressed)
        ClosePlayerMenu(state);
    return MenuOutcome::none;
}

MenuOutcome RunMenuItem(ScoreboardPanelState& state, MenuItem item, uint32_t now)
{
    // The lookup comes before the close and may find nobody; then the menu just closes and the
    // input still counts as taken.
    const PlayerRow* row = FindMenuPlayer(state.menu);
    ClosePlayerMenu(state);
    if (row == nullptr)
        return MenuOutcome::tookPress;
    char text[32];
    switch (item) {
    case MenuItem::copyName:
        Copy(row->name, now);
        break;
    case MenuItem::copyId:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(row->id));
        Copy(text, now);
        break;
    case MenuItem::friendship:
        std::snprintf(text, sizeof text, "%s", row->name);  // the sort moves the row
        ToggleFriend(state, text, now);
        break;
    case MenuItem::sendClick:
        if (state.menu.ofLeftPlayer)
            break;  // not offered: nobody to send it for
        SendPlayerClick(state, row->id);
        // This result makes the routing report the client's list as closed and end the frame's
        // work, unlike the other items.
        return MenuOutcome::sentClick;
    }
    return MenuOutcome::tookPress;
}

namespace {

// Whom the menu acts on: the name (fitted) on the left, the id on the right, in the row font and
// the column labels' dim colour (the items are lighter, as the window's labels are), above a rule.
void DrawMenuHeader(const MenuLayout& l, const PanelMenu& menu, const PanelPalette& p)
{
    const float s = l.scale, top = l.y + l.padding;
    // The 10 pixel inset equals itemInset, so the name lines up with the item texts below.
    const float left = l.x + l.padding + 10.0f * s, right = l.x + l.w - l.padding - 10.0f * s;
    wchar_t id[24];
    FormatUiText(TextId::menuPlayerId, TextArgs{menu.playerId, 0, nullptr}, id, 24);
    ID3DXFont* font = scoreboardFonts.row;
    const float idWidth = MeasureTextWidth(font, id);
    // The id is measured first and keeps its full width; the name gets the rest. At scale 1 in a
    // 210 wide menu, a 40 pixel id leaves 180 - 40 - 10 = 130 for the name.
    DrawFittedText(font, menu.wideName, left, top, right - left - idWidth - 10.0f * s, l.itemHeight, leftTextFormat,
                   p.label);
    // The spare pixel is added on the left, so the id's right edge stays at the inset.
    DrawFittedText(font, id, right - idWidth - 1.0f, top, idWidth + 1.0f, l.itemHeight, rightTextFormat, p.label);
}

}  // namespace

void DrawPlayerMenu(IDirect3DDevice9* device, const MenuLayout& l, const PanelMenu& menu, const PanelPalette& p)
{
    const float s = l.scale;
    // Painting runs from back to front: shadow, box, rule, highlight, then texts, so the highlight
    // never covers a label.
    FillRoundRect(device, palette::windowShadow, l.x + 3.0f * s, l.y + 4.0f * s, l.w, l.h, 6.0f * s);
    DrawOutlinedBox(device, palette::windowFill, p.border, l.x, l.y, l.w, l.h, 6.0f * s);
    const float itemX = l.x + l.padding, itemW = l.w - 2.0f * l.padding;
    // The rule fills the one pixel that LayOutPlayerMenu reserves between the header and the first
    // item.
    FillRect(device, p.divider, itemX, l.itemsTop - 1.0f, itemW, 1.0f);
    if (menu.picked >= 0)
        FillRoundRect(device, palette::hoverFill, itemX, l.itemsTop + menu.picked * l.itemHeight, itemW, l.itemHeight,
                      3.0f * s);
    DrawMenuHeader(l, menu, p);
    for (int32_t i = 0; i < l.itemCount; ++i) {
        const float itemY = l.itemsTop + i * l.itemHeight;
        DrawFittedText(scoreboardFonts.row, MenuItemText(menu, static_cast<MenuItem>(i)), itemX + itemInset * s, itemY,
                       itemW - 2.0f * itemInset * s, l.itemHeight, leftTextFormat,
                       i == menu.picked ? palette::brightText : ScaleAlpha(palette::labelText, p.fade));
    }
}
