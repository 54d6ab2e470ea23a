// The player's friends: names kept in the settings file beside the plug-in (section "Friends", key
// "names", comma-separated), compared as the system compares text, ignoring case in its ANSI code
// page. One process-wide list, loaded and saved with the settings; a fixed array, so that asking
// for a friend in the refresh never allocates.
//
// The file's list is the player's as much as ours: they may edit it while the game runs, and so
// may a mod manager or a second game. A save therefore never writes our list over it; it takes the
// file's list as it is then and applies what we changed since we last read it.
#pragma once

#include <cstdint>

struct IniText;

constexpr int32_t maxFriends = 100;
constexpr int32_t maxFriendNameLength = 24;  // bytes; a player name is never longer
constexpr int32_t friendNameSize = maxFriendNameLength + 1;

struct FriendList {
    // Sorted by their folded form, so a look-up is a binary search; names[i] keeps the case it
    // was first given in, folded[i] is what comparisons use.
    char names[maxFriends][friendNameSize];
    char folded[maxFriends][friendNameSize];
    int32_t count;
    bool unsaved;  // changed since the file last received it
    // The folded names as the file last gave them or took them, sorted: what a merge compares the
    // list with to know which names we added and which we took off.
    char read[maxFriends][friendNameSize];
    int32_t readCount;
    // Changes with every change of the names, to a value no list had before (0: never changed):
    // what an answer of IsFriend kept elsewhere was given for.
    uint32_t revision;
};

extern FriendList friendList;

// Whether `name` can stand on the list: 1..24 bytes, no comma (it separates the names), no
// quote (the profile functions take quotes off a value), no space and no control character (no
// player name holds one). Bytes past 0x7F are letters of the code page (Cyrillic in 1251).
bool IsValidFriendName(const char* name);

bool IsFriend(const FriendList& list, const char* name);
// Puts `name` on the list unless it is there already (in any case). True when it is on the list
// afterwards; false for a name that cannot be a friend or a full list.
bool AddFriend(FriendList& list, const char* name);
// True when the name was on the list (in any case) and is gone now.
bool RemoveFriend(FriendList& list, const char* name);

// Replaces the list with the names of a "names" value: each entry trimmed of spaces and tabs; an
// empty or invalid one is skipped, a repeated one kept once, the ones past the hundredth
// dropped. `cut`: the text was cut short by the read, so its last entry may be a fragment and is
// skipped too. The list then counts as read from the file and saved.
void ParseFriendNames(FriendList& list, const char* text, bool cut);

// Reads friendList from the settings file's text; no "names" gives an empty list. The names are in
// UTF-8 when the file has a UTF-8 byte order mark, or when their line is UTF-8 with bytes past
// ASCII (an ASCII line: when the rest of the file is), and are then taken into the ANSI code page;
// a name that has no form there cannot be a friend.
void ReadFriendList(const IniText& file);
// Writes into the file's text its own list with our changes to friendList since the last read:
// the names we took off go (in any case and spelling), the ones we added and it lacks are
// appended in the file's encoding; every other entry stays as it stands, names we cannot use
// (too long, invalid, past the hundredth) included. A file without "names" (made anew, deleted
// or replaced by a program that knows no friends) gets our list. A section left without names or
// anything else goes. True when the text changed; read the list again once the file holds it.
bool MergeFriendList(IniText& file);
