#include "scoreboard/panel_find.h"

#include "client/client_requests.h"
#include "core/ansi_chars.h"
#include "scoreboard/listed_rows.h"
#include "ui/input_capture.h"

#include <windows.h>

#include <cstring>

namespace {

bool IsPrintable(char c)
{
    // As a signed char, code page characters above 0x7F would be negative and fail the comparison.
    const uint8_t byte = static_cast<uint8_t>(c);
    return byte >= 0x20 && byte != 0x7F;
}

// The picked player's listed index; -1 for none, and always on the "Left" tab: nobody who left
// can be picked (nor sent a click).
int32_t PickedIndex(const ScoreboardPanelState& state)
{
    if (state.tab != PanelTab::online)
        return -1;
    return FindListedRow(playerSnapshot, state.listed, state.selectedId);
}

// Picks listed row k (kept within the list) and scrolls it into view. A row without an id (the
// local row of some builds) cannot be picked: the next one in the direction of the move is.
void Pick(ScoreboardPanelState& state, int32_t k, int32_t step, int32_t visibleRows)
{
    if (state.tab != PanelTab::online)
        return;
    const int32_t count = ListedCount(playerSnapshot, state.listed);
    k = k < 0 ? 0 : (k >= count ? count - 1 : k);
    while (k >= 0 && k < count && ListedRow(playerSnapshot, state.listed, k).id < 0)
        k += step;
    if (k < 0 || k >= count)
        return;
    state.selectedId = ListedRow(playerSnapshot, state.listed, k).id;
    if (k < state.scrollTop)
        state.scrollTop = k;
    else if (k >= state.scrollTop + visibleRows)
        state.scrollTop = k - visibleRows + 1;
}

// Backspace takes the last character, a double-byte one whole. Such a character is typed as its
// lead byte and then its trail, two WM_CHAR in a row; a lead byte whose trail did not come with it
// is dropped rather than kept half.
void Edit(ScoreboardPanelState& state, const FrameInput& input)
{
    char query[maxQueryBytes + 1];
    std::memcpy(query, state.find.query, sizeof query);
    int32_t length = state.find.length;
    for (int32_t i = 0; i < input.typedCount; ++i) {
        const char c = input.typed[i];
        if (c == '\b') {
            length = PreviousAnsiChar(query, length);
        } else if (IsPrintable(c)) {
            const bool pair = IsAnsiLeadByte(static_cast<uint8_t>(c));
            if (pair && (i + 1 >= input.typedCount || !IsPrintable(input.typed[i + 1])))
                continue;
            const int32_t size = pair ? 2 : 1;
            if (CountAnsiChars(query) < maxQueryLength && length + size <= maxQueryBytes) {
                query[length++] = c;
                if (pair)
                    query[length++] = input.typed[i + 1];
            }
            i += size - 1;
        }
        query[length] = '\0';
    }
    if (length != state.find.length || std::strcmp(query, state.find.query) != 0)
        SetFindQuery(state, query);
}

// Enter: the picked player's click request, as a double click sends it; true when one was picked.
bool SendPicked(ScoreboardPanelState& state)
{
    const int32_t k = PickedIndex(state);
    if (k < 0)
        return false;
    SendPlayerClick(state, ListedRow(playerSnapshot, state.listed, k).id);
    return true;
}

// One key down of find mode; true when it sent the click request.
bool ApplyFindKey(ScoreboardPanelState& state, uint8_t key, int32_t visibleRows)
{
    const int32_t picked = PickedIndex(state);
    switch (key) {
    case VK_DOWN: Pick(state, picked + 1, 1, visibleRows); break;
    case VK_UP: Pick(state, picked < 0 ? 0 : picked - 1, -1, visibleRows); break;
    case VK_NEXT: Pick(state, (picked < 0 ? 0 : picked) + visibleRows, 1, visibleRows); break;
    case VK_PRIOR: Pick(state, picked - visibleRows, -1, visibleRows); break;
    case VK_ESCAPE: EndFindMode(state, false); break;
    case VK_RETURN:
        if (SendPicked(state))
            return true;
        EndFindMode(state, true);
        break;
    default: break;
    }
    return false;
}

}  // namespace

void StartFindMode(ScoreboardPanelState& state)
{
    if (state.find.on)
        return;
    state.find.on = true;
    HoldInput(findHolder);
}

void EndFindMode(ScoreboardPanelState& state, bool keepQuery)
{
    if (!keepQuery)
        SetFindQuery(state, "");
    if (!state.find.on)
        return;
    state.find.on = false;
    LetGoOfInput(findHolder);
}

void SetFindQuery(ScoreboardPanelState& state, const char* query)
{
    state.find.length = FitAnsiChars(query, maxQueryLength, maxQueryBytes);
    std::memcpy(state.find.query, query, state.find.length);
    state.find.query[state.find.length] = '\0';
    WidenAnsiText(state.find.query, state.find.wideQuery, maxQueryBytes + 1);
    ApplyPlayerFilter(TabRows(state), state.find.query, state.listed);
    state.scrollTop = 0;
}

bool ApplyFindKeys(ScoreboardPanelState& state, const FrameInput& input, int32_t visibleRows)
{
    Edit(state, input);
    for (int32_t i = 0; i < input.keyCount && state.find.on; ++i)
        if (input.keys[i].down && ApplyFindKey(state, input.keys[i].key, visibleRows))
            return true;
    return false;
}

void SendPlayerClick(ScoreboardPanelState& state, int32_t id)
{
    SendClickPlayer(loadedClient, id);
    CloseClientScoreboard(loadedClient);
    state.lastClickedId = noPlayerId;
    EndFindMode(state, true);
}
