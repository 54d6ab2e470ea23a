// The player's friends: names kept in the settings file beside the plug-in (section "Friends", key
// "names", comma-separated), compared as the system compares text, ignoring case in its ANSI code
// page. One process-wide list, loaded and saved with the settings; a fixed array, so that asking
// for a friend in the refresh never allocates.
#pragma once

#include <cstdint>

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
// skipped too. The list then counts as saved.
void ParseFriendNames(FriendList& list, const char* text, bool cut);
// The "names" value of the list: its names joined by commas (at most 2,500 bytes with the NUL).
void FormatFriendNames(const FriendList& list, char* out, int32_t size);

// Reads friendList from the file at `path` ("" gives an empty list).
void LoadFriendList(const char* path);
// Writes friendList to the file at `path` when it changed since it was last loaded or written,
// or always with `evenIfUnchanged`; an empty list removes the section. True when the file holds
// the list; false when the write failed (the list stays unsaved and is tried again next time).
bool SaveFriendList(const char* path, bool evenIfUnchanged);
