// Friends coming and going: the player watch (player_watch.h) notes each friend who joins or
// leaves, and a toast tells of them ("Dmitri_Volkov joined", "Ann_Lee left"), at most one every
// two seconds: what comes meanwhile waits and goes into the next one ("3 friends joined", "Ann_Lee
// joined, 2 friends left"). A friend who leaves before the toast of their joining (or comes back
// before the one of their leaving) is not told of. Off with the "Friend Alerts" setting.
#pragma once

#include <cstdint>

constexpr uint32_t friendAlertGapMs = 2000;

// A friend of this name joined (true) or left (false).
void NoteFriendArrival(const char (&name)[32], bool joined);
// Once a frame at tick `now` (GetTickCount): the toast of what waits, when one is due.
void TellFriendAlerts(uint32_t now);
// Nothing waits any more, and the next toast may come at once: another server.
void ForgetFriendAlerts();

// The toast of these waiting changes in the interface's language (lastJoined, lastLeft: one of
// each kind's names in the ANSI code page, told when it is the only one of its kind); "" when
// none waits.
void FormatFriendAlert(int32_t joined, const char* lastJoined, int32_t left, const char* lastLeft, wchar_t* out,
                       int32_t size);
