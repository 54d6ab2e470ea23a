/*
 * Maintains one global list in three parallel arrays, where an index means the same player in
 * each. A new entry goes in at index 0 and pushes the others down, so with ticks passed in order
 * the oldest stand last, and both the size limit and expiry trim the list by lowering count. The
 * name is the key: an insert first takes out the older entry of that name.
 */
#include "scoreboard/left_players.h"

#include "core/friend_list.h"
#include "scoreboard/kept_slots.h"
#include "ui/strings/ui_text.h"

#include <cstring>

LeftPlayers leftPlayers;

namespace {

constexpr uint32_t minuteMs = 60 * 1000;

int32_t FindLeftPlayer(const char (&name)[32])
{
    for (int32_t k = 0; k < leftPlayers.count; ++k)
        if (IsSameName(leftPlayers.rows[k].name, name))
            return k;
    return -1;
}

// `count` entries from index `from` to index `to`, each of the three arrays alike.
void MoveEntries(int32_t from, int32_t to, int32_t count)
{
    LeftPlayers& left = leftPlayers;
    const size_t n = static_cast<size_t>(count);
    // Source and target overlap when entries shift by one, which memmove allows and memcpy does
    // not.
    std::memmove(left.rows + to, left.rows + from, n * sizeof left.rows[0]);
    std::memmove(left.leftTick + to, left.leftTick + from, n * sizeof left.leftTick[0]);
    std::memmove(left.lastSeen + to, left.lastSeen + from, n * sizeof left.lastSeen[0]);
}

// Entry k goes; the ones after it move up.
void TakeOut(int32_t k)
{
    // With 5 entries and k = 1, the 3 entries from index 2 move to index 1; for the last entry the
    // count is 0 and nothing moves.
    MoveEntries(k + 1, k, leftPlayers.count - k - 1);
    --leftPlayers.count;
}

}  // namespace

void NoteLeftPlayer(const PlayerRow& row, bool isFriend, bool lastSeen, uint32_t now)
{
    LeftPlayers& left = leftPlayers;
    const int32_t older = FindLeftPlayer(row.name);
    if (older >= 0)
        TakeOut(older);
    // Makes room before the shift: 99 entries moved to index 1 end at index 99, the arrays' last.
    if (left.count == maxLeftPlayers)
        --left.count;
    MoveEntries(0, 1, left.count);
    left.rows[0] = row;
    left.rows[0].isLocal = false;
    left.rows[0].isFriend = isFriend;
    left.leftTick[0] = now;
    left.lastSeen[0] = lastSeen;
    ++left.count;
}

bool DropLeftPlayer(const char (&name)[32])
{
    const int32_t k = FindLeftPlayer(name);
    if (k < 0)
        return false;
    TakeOut(k);
    return true;
}

// The unsigned subtraction gives the right age even after the tick counter has wrapped past zero.
bool DropExpiredLeftPlayers(uint32_t now)
{
    LeftPlayers& left = leftPlayers;
    const int32_t before = left.count;
    // Newest first: the expired ones are at the end.
    while (left.count > 0 && now - left.leftTick[left.count - 1] >= leftPlayerKeepMs)
        --left.count;
    return left.count != before;
}

void MarkLeftPlayers()
{
    LeftPlayers& left = leftPlayers;
    // Revision 0 never counts as up to date, so the first call after ForgetLeftPlayers marks the
    // rows again.
    if (left.friendRevision == friendList.revision && friendList.revision != 0)
        return;
    for (int32_t k = 0; k < left.count; ++k)
        left.rows[k].isFriend = IsFriend(friendList, left.rows[k].name);
    left.friendRevision = friendList.revision;
}

void ForgetLeftPlayers()
{
    leftPlayers.count = 0;
    leftPlayers.friendRevision = 0;
}

void FormatLeftAgo(uint32_t leftTick, uint32_t now, wchar_t* out, int32_t size)
{
    const uint32_t minutes = (now - leftTick) / minuteMs;
    if (minutes == 0)
        FormatUiText(TextId::agoJustNow, TextArgs{}, out, size);
    else
        FormatUiText(TextId::agoMinutes, TextArgs{static_cast<int32_t>(minutes), 0, nullptr}, out, size);
}
