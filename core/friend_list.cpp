#include "core/friend_list.h"

#include "core/ansi_case.h"

#include <windows.h>

#include <cstring>

FriendList friendList;

namespace {

const char section[] = "Friends";
const char key[] = "names";
constexpr int32_t namesTextSize = maxFriends * friendNameSize;  // every name and its comma, or the NUL

// A line of names as someone may have written it by hand, spaces and junk included.
constexpr DWORD readBufferSize = 8192;
char readBuffer[readBufferSize];

// The profile functions take quotes around a whole value away, so a name must not hold one.
bool IsNameByte(uint8_t c) { return c > ' ' && c != 0x7F && c != ',' && c != '"' && c != '\''; }

// The folded form of a name that can be a friend; false for one that cannot.
bool FoldFriendName(const char* name, char (&out)[friendNameSize])
{
    if (!IsValidFriendName(name))
        return false;
    FoldAnsiText(name, out, friendNameSize);
    return true;
}

// Where `folded` stands on the list, or would stand: the first entry not before it.
int32_t FindPlace(const FriendList& list, const char* folded)
{
    int32_t low = 0, high = list.count;
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (std::strcmp(list.folded[middle], folded) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool IsAt(const FriendList& list, int32_t place, const char* folded)
{
    return place < list.count && std::strcmp(list.folded[place], folded) == 0;
}

enum class Insertion { added, present, refused };

Insertion InsertName(FriendList& list, const char* name)
{
    char folded[friendNameSize];
    if (!FoldFriendName(name, folded))
        return Insertion::refused;
    const int32_t place = FindPlace(list, folded);
    if (IsAt(list, place, folded))
        return Insertion::present;
    if (list.count >= maxFriends)
        return Insertion::refused;
    const size_t moved = static_cast<size_t>(list.count - place) * friendNameSize;
    std::memmove(list.names[place + 1], list.names[place], moved);
    std::memmove(list.folded[place + 1], list.folded[place], moved);
    std::memcpy(list.names[place], name, std::strlen(name) + 1);
    std::memcpy(list.folded[place], folded, friendNameSize);
    ++list.count;
    return Insertion::added;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One entry of a "names" value, from..to (exclusive), trimmed and tried on the list.
void TakeEntry(FriendList& list, const char* from, const char* to)
{
    while (from < to && IsBlank(*from))
        ++from;
    while (to > from && IsBlank(to[-1]))
        --to;
    const ptrdiff_t length = to - from;
    if (length < 1 || length > maxFriendNameLength)
        return;
    char name[friendNameSize];
    std::memcpy(name, from, static_cast<size_t>(length));
    name[length] = '\0';
    InsertName(list, name);
}

}  // namespace

bool IsValidFriendName(const char* name)
{
    int32_t length = 0;
    for (; name[length] != '\0'; ++length)
        if (length >= maxFriendNameLength || !IsNameByte(static_cast<uint8_t>(name[length])))
            return false;
    return length > 0;
}

bool IsFriend(const FriendList& list, const char* name)
{
    if (list.count == 0)
        return false;
    char folded[friendNameSize];
    return FoldFriendName(name, folded) && IsAt(list, FindPlace(list, folded), folded);
}

bool AddFriend(FriendList& list, const char* name)
{
    const Insertion result = InsertName(list, name);
    if (result == Insertion::added)
        list.unsaved = true;
    return result != Insertion::refused;
}

bool RemoveFriend(FriendList& list, const char* name)
{
    char folded[friendNameSize];
    if (!FoldFriendName(name, folded))
        return false;
    const int32_t place = FindPlace(list, folded);
    if (!IsAt(list, place, folded))
        return false;
    const size_t moved = static_cast<size_t>(list.count - place - 1) * friendNameSize;
    std::memmove(list.names[place], list.names[place + 1], moved);
    std::memmove(list.folded[place], list.folded[place + 1], moved);
    --list.count;
    list.unsaved = true;
    return true;
}

void ParseFriendNames(FriendList& list, const char* text, bool cut)
{
    list.count = 0;
    list.unsaved = false;
    const char* entry = text;
    while (list.count < maxFriends) {
        const char* end = std::strchr(entry, ',');
        const bool last = end == nullptr;
        if (last)
            end = entry + std::strlen(entry);
        if (!(last && cut))
            TakeEntry(list, entry, end);
        if (last)
            break;
        entry = end + 1;
    }
}

void FormatFriendNames(const FriendList& list, char* out, int32_t size)
{
    int32_t length = 0;
    out[0] = '\0';
    for (int32_t i = 0; i < list.count; ++i) {
        const int32_t nameLength = static_cast<int32_t>(std::strlen(list.names[i]));
        const int32_t needed = nameLength + (i > 0 ? 1 : 0);
        if (length + needed >= size)
            break;
        if (i > 0)
            out[length++] = ',';
        std::memcpy(out + length, list.names[i], static_cast<size_t>(nameLength) + 1);
        length += nameLength;
    }
}

void LoadFriendList(const char* path)
{
    if (path[0] == '\0') {
        ParseFriendNames(friendList, "", false);
        return;
    }
    std::memset(readBuffer, 0, sizeof readBuffer);
    const DWORD length = GetPrivateProfileStringA(section, key, "", readBuffer, readBufferSize, path);
    // A value longer than the buffer comes back cut at size - 1 characters.
    ParseFriendNames(friendList, readBuffer, length >= readBufferSize - 1);
}

bool SaveFriendList(const char* path, bool evenIfUnchanged)
{
    if (path[0] == '\0')
        return false;
    if (!friendList.unsaved && !evenIfUnchanged)
        return true;
    char text[namesTextSize];
    FormatFriendNames(friendList, text, namesTextSize);
    // The section is ours alone: without friends it goes, so a file without any looks as before.
    const BOOL written = friendList.count > 0 ? WritePrivateProfileStringA(section, key, text, path)
                                              : WritePrivateProfileStringA(section, nullptr, nullptr, path);
    if (written)
        friendList.unsaved = false;
    return written != FALSE;
}
