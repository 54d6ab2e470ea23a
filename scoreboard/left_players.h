// The players who left the server: the last 100 who left in the last 30 minutes, newest first,
// each with name, id, score and ping as the list last showed them and when they left. The player
// watch (player_watch.h) notes them; the panel's "Left" tab lists them. A player who comes back
// is taken off; another server, or the same one joined again, empties it. Fixed arrays: no
// allocation.
#pragma once

#include "scoreboard/player_snapshot.h"

#include <cstdint>

constexpr int32_t maxLeftPlayers = 100;
constexpr uint32_t leftPlayerKeepMs = 30 * 60 * 1000;

struct LeftPlayers {
    PlayerRow rows[maxLeftPlayers];  // newest first; isFriend as the friend list had it last
    uint32_t leftTick[maxLeftPlayers];  // GetTickCount when they left
    bool lastSeen[maxLeftPlayers];      // score and ping are as the list showed them; else unknown
    int32_t count;
    uint32_t friendRevision;  // of the friend list the rows' isFriend follows
};
extern LeftPlayers leftPlayers;

// The rows to list, newest first.
inline PlayerRows LeftPlayerRows() { return PlayerRows(leftPlayers.rows, leftPlayers.count); }

// A player left at tick `now`: `row` is what is known of them (id and name, and score and ping
// when `lastSeen`), `isFriend` whether the friend list has their name now. They become the
// newest; an older entry of the same name goes, and the oldest goes when the list is full.
void NoteLeftPlayer(const PlayerRow& row, bool isFriend, bool lastSeen, uint32_t now);
// A player came back: their entry (by name) goes. True when there was one.
bool DropLeftPlayer(const char (&name)[32]);
// Entries of 30 minutes ago or more go. True when any went.
bool DropExpiredLeftPlayers(uint32_t now);
// The rows' friend marks again when the friend list changed since they were made.
void MarkLeftPlayers();
void ForgetLeftPlayers();

// How long ago a player left at leftTick, as the list says it at tick `now` in the interface's
// language: "just now" within the first minute, then "N min ago".
void FormatLeftAgo(uint32_t leftTick, uint32_t now, wchar_t* out, int32_t size);
