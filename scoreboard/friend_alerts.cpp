#include "scoreboard/friend_alerts.h"

#include "core/ansi_chars.h"
#include "core/friend_list.h"
#include "core/settings.h"
#include "scoreboard/kept_slots.h"
#include "ui/toast.h"

#include <cstdio>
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
    std::memmove(waiting.names[i], waiting.names[i + 1], static_cast<size_t>(waiting.count - i - 1) * sizeof name);
    --waiting.count;
    return true;
}

// "Ann_Lee joined" for one, "3 friends joined" for more.
void Phrase(char* out, size_t size, int32_t count, const char* name, const char* verb)
{
    if (count == 1)
        std::snprintf(out, size, "%s %s", name, verb);
    else
        std::snprintf(out, size, "%d friends %s", static_cast<int>(count), verb);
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
    if (alerts.told && now - alerts.toldTick < friendAlertGapMs)
        return;
    char text[toastTextSize];
    FormatFriendAlert(alerts.joined.count, alerts.joined.names[0], alerts.left.count, alerts.left.names[0], text,
                      sizeof text);
    ShowToast(text, now);
    alerts.told = true;
    alerts.toldTick = now;
    alerts.joined.count = alerts.left.count = 0;
}

void ForgetFriendAlerts() { std::memset(&alerts, 0, sizeof alerts); }

void FormatFriendAlert(int32_t joined, const char* lastJoined, int32_t left, const char* lastLeft, char* out,
                       int32_t size)
{
    char joinedText[toastTextSize] = "", leftText[toastTextSize] = "";
    if (joined > 0)
        Phrase(joinedText, sizeof joinedText, joined, lastJoined, "joined");
    if (left > 0)
        Phrase(leftText, sizeof leftText, left, lastLeft, "left");
    const char* comma = joined > 0 && left > 0 ? ", " : "";
    char text[2 * toastTextSize + 2];
    std::snprintf(text, sizeof text, "%s%s%s", joinedText, comma, leftText);
    CopyAnsiText(out, size, text);  // cut between characters, never inside a double-byte one
}
