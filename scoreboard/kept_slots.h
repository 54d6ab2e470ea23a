// What is kept of each player slot from one refresh to the next, so that the work that depends
// only on a player's name is done when the name changes, not at every rebuild: its place in the
// order by name and whether it is a friend's; and the score, ping and colours the list last
// showed for the name, which a player who leaves takes into the "Left" list (the list may have
// dropped the row before the watch sees the slot empty). The rebuild's marks and sort keep the
// names they meet, and so does the player watch (player_watch.h), which sees names come and go
// also while the list is hidden. Fixed arrays: no allocation.
#pragma once

#include "core/friend_list.h"
#include "scoreboard/player_snapshot.h"

#include <cstdint>

struct KeptSlot {
    char name[32];             // the slot's name as last met; "" for none
    uint16_t nameRank;         // its place in the order by name; equal folded names share one
    bool isFriend;             // the name is on the friend list of revision friendRevision
    uint32_t friendRevision;   // 0: not asked yet
    bool shown;                // the list showed this name: its row's values as last shown
    int32_t score, ping;
    uint32_t color, nameColor;
};

// The slots and, for the order by name, the slots that have a name, sorted by their folded name
// (then by slot, so that each has one place to be found at). Owned by kept_slots.cpp; the marks
// and the sort read a thousand slots per rebuild, hence the inline reads below.
struct KeptSlots {
    KeptSlot slots[MaxPlayerSlots];
    char folded[MaxPlayerSlots][32];  // each name folded (core/ansi_case.h): what the order compares
    uint16_t byName[MaxPlayerSlots];
    int32_t namedCount;
    bool ranksStale;  // a name came or went since the ranks were given
};
extern KeptSlots keptSlots;

// Whether slot is one of the player pool's (0..1003).
inline bool IsPlayerSlot(int32_t slot) { return slot >= 0 && slot < MaxPlayerSlots; }

// Whether two names of 32-byte fields are the same, a word at a time: a rebuild leaves old bytes
// after a shorter name's terminator, so the word that holds it is compared up to it alone. The
// lowest byte the zero test flags is the first zero byte (later ones may be flagged wrongly).
inline bool IsSameName(const char (&a)[32], const char (&b)[32])
{
    for (int i = 0; i < 32; i += 4) {
        uint32_t wordA, wordB;
        __builtin_memcpy(&wordA, a + i, sizeof wordA);
        __builtin_memcpy(&wordB, b + i, sizeof wordB);
        const uint32_t zeros = (wordA - 0x01010101u) & ~wordA & 0x80808080u;
        if (zeros == 0) {
            if (wordA != wordB)
                return false;
            continue;
        }
        const uint32_t terminator = zeros & (0u - zeros);  // bit 7 of the first zero byte
        return ((wordA ^ wordB) & ((terminator << 1) - 1)) == 0;
    }
    return true;  // no terminator in either field: the same 32 bytes
}

// Gives the slot (a pool slot) another name: everything kept of the old one goes, and the new
// one takes its place in the order by name.
void RenameKeptSlot(int32_t slot, const char (&name)[32]);

// Keeps `name` for a pool slot. True when it differs from the kept one (RenameKeptSlot).
inline bool KeepSlotName(int32_t slot, const char (&name)[32])
{
    if (IsSameName(keptSlots.slots[slot].name, name))
        return false;
    RenameKeptSlot(slot, name);
    return true;
}

// A pool slot's record.
inline KeptSlot& KeptSlotOf(int32_t slot) { return keptSlots.slots[slot]; }

// Puts the ranks in order after names changed (a pass over the kept names; nothing when none
// changed). Ranks read before it may be stale.
void RankKeptNames();

// Whether the slot's kept name is a friend's, asked of the friend list once per name and change
// of the list.
bool AskWhetherKeptFriend(KeptSlot& slot);
inline bool IsKeptFriend(KeptSlot& slot)
{
    // A list never changed has revision 0 and may have been filled by hand: asked every time.
    if (friendList.revision != 0 && slot.friendRevision == friendList.revision)
        return slot.isFriend;
    return AskWhetherKeptFriend(slot);
}

// Forgets every slot: another server, or the same one joined again.
void ForgetKeptSlots();
