/*
 * Collects friends' arrivals and departures in two waiting lists and turns them into toasts.
 * NoteFriendArrival adds a name to one list unless it can cancel the same name in the other;
 * TellFriendAlerts, given the current tick, empties both lists into one toast once the gap since
 * the last one is over. The lists and the time of the last toast share one static object, which
 * ForgetFriendAlerts zeroes.
 */
#include "scoreboard/friend_alerts.h"

#include "core/ansi_chars.h"
#include "core/friend_list.h"
#include "core/settings.h"
#include "core/wide_chars.h"
#include "scoreboard/kept_slots.h"
#include "ui/strings/ui_text.h"
#include "ui/toast.h"

#include <cstring>

namespace {

// The friends of one kind (joined or left) waiting for a toast.
struct WaitingFriends {
    char names[maxFriends][32];
    int32_t count;
};

struct FriendAlerts {
    WaitingFriends joined, left;
    bool told;           // a toast was shown since the last forgetting
    uint32_t toldTick;   // GetTickCount of it
};
FriendAlerts alerts;

int32_t FindWaiting(const WaitingFriends& waiting, const char (&name)[32])
{
    for (int32_t i = 0; i < waiting.count; ++i)
        if (IsSameName(waiting.names[i], name))
            return i;
    return -1;
}

void AddWaiting(WaitingFriends& waiting, const char (&name)[32])
{
    // A name already waiting is not counted twice, and once the list is full further names are
    // dropped.
    if (waiting.count >= maxFriends || FindWaiting(waiting, name) >= 0)
        return;
    std::memcpy(waiting.names[waiting.count++], name, sizeof name);
}

// True when the name waited and is gone now.
bool TakeWaiting(WaitingFriends& waiting, const char (&name)[32])
{
    const int32_t i = FindWaiting(waiting, name);
    if (i < 0)
        return false;
    // Closes the gap and keeps the order: taking index 0 of 3 moves two names down, taking the
    // last moves none.
    std::memmove(waiting.names[i], waiting.names[i + 1], static_cast<size_t>(waiting.count - i - 1) * sizeof name);
    --waiting.count;
    return true;
}

// "Ann_Lee joined" for one, "3 friends joined" for more, in the interface's language.
void Phrase(wchar_t* out, int32_t size, int32_t count, const char* name, TextId one, TextId many)
{
    if (count == 1) {
        wchar_t wideName[32];
        WidenAnsiText(name, wideName, 32);
        FormatUiText(one, TextArgs{0, 0, wideName}, out, size);
    } else {
        FormatUiText(many, TextArgs{count, 0, nullptr}, out, size);
    }
}

}  // namespace

void NoteFriendArrival(const char (&name)[32], bool joined)
{
    if (!settings.friendAlerts)
        return;
    WaitingFriends& same = joined ? alerts.joined : alerts.left;
    WaitingFriends& other = joined ? alerts.left : alerts.joined;
    // Gone again before the toast: nothing to tell.
    if (!TakeWaiting(other, name))
        AddWaiting(same, name);
}

void TellFriendAlerts(uint32_t now)
{
    if (!settings.friendAlerts) {
        alerts.joined.count = alerts.left.count = 0;
        return;
    }
    if (alerts.joined.count == 0 && alerts.left.count == 0)
        return;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // is 512 ms, still within the gap. The told flag is needed because a toldTick of 0 could also
    // be a real tick.
    if (alerts.told && now - alerts.toldTick < friendAlertGapMs)
        return;
    wchar_t text[toastTextSize];
    // Index 0 holds the longest waiting name of its kind. It is read only when the count is 1, so
    // what an emptied list still holds there does not show.
    FormatFriendAlert(alerts.joined.count, alerts.joined.names[0], alerts.left.count, alerts.left.names[0], text,
                      toastTextSize);
    ShowToast(text, now);
    alerts.told = true;
    alerts.toldTick = now;
    alerts.joined.count = alerts.left.count = 0;
}

void ForgetFriendAlerts() { std::memset(&alerts, 0, sizeof alerts); }

void FormatFriendAlert(int32_t joined, const char* lastJoined, int32_t left, const char* lastLeft, wchar_t* out,
                       int32_t size)
{
    wchar_t joinedText[toastTextSize] = L"", leftText[toastTextSize] = L"";
    if (joined > 0)
        Phrase(joinedText, toastTextSize, joined, lastJoined, TextId::playerJoined, TextId::friendsJoined);
    if (left > 0)
        Phrase(leftText, toastTextSize, left, lastLeft, TextId::playerLeft, TextId::friendsLeft);
    const wchar_t* comma = joined > 0 && left > 0 ? L", " : L"";
    // Room for two texts of at most toastTextSize - 1 units, the two of the comma and the
    // terminator.
    wchar_t text[2 * toastTextSize + 2];
    int32_t length = 0;
    const wchar_t* const parts[] = {joinedText, comma, leftText};
    for (const wchar_t* part : parts)
        for (int32_t i = 0; part[i] != L'\0'; ++i)
            text[length++] = part[i];
    text[length] = L'\0';
    CopyWideText(out, size, text);  // cut between characters
}
