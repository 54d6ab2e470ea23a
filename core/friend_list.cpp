#include "core/friend_list.h"

#include "core/ansi_case.h"
#include "core/ini_text.h"
#include "core/text_encoding.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

FriendList friendList;

namespace {

const char section[] = "Friends";
uint32_t lastRevision;  // of every list: a list changed gets the next one
const char key[] = "names";
// A name of 24 ANSI bytes takes at most three bytes a character in UTF-8.
constexpr size_t maxEntryBytes = 3 * maxFriendNameLength;

// The profile functions take quotes around a whole value away, so a name must not hold one.
bool IsNameByte(uint8_t c) { return c > ' ' && c != 0x7F && c != ',' && c != '"' && c != '\''; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The folded form of a name that can be a friend; false for one that cannot.
bool FoldFriendName(const char* name, char (&out)[friendNameSize])
{
    if (!IsValidFriendName(name))
        return false;
    FoldAnsiText(name, out, friendNameSize);
    return true;
}

// Where `folded` stands in a sorted array of folded names, or would stand: the first entry not
// before it.
int32_t FindPlace(const char (*names)[friendNameSize], int32_t count, const char* folded)
{
    int32_t low = 0, high = count;
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (std::strcmp(names[middle], folded) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool IsAt(const char (*names)[friendNameSize], int32_t count, int32_t place, const char* folded)
{
    return place < count && std::strcmp(names[place], folded) == 0;
}

bool Holds(const char (*names)[friendNameSize], int32_t count, const char* folded)
{
    return IsAt(names, count, FindPlace(names, count, folded), folded);
}

enum class Insertion { added, present, refused };

Insertion InsertName(FriendList& list, const char* name)
{
    char folded[friendNameSize];
    if (!FoldFriendName(name, folded))
        return Insertion::refused;
    const int32_t place = FindPlace(list.folded, list.count, folded);
    if (IsAt(list.folded, list.count, place, folded))
        return Insertion::present;
    if (list.count >= maxFriends)
        return Insertion::refused;
    const size_t moved = static_cast<size_t>(list.count - place) * friendNameSize;
    std::memmove(list.names[place + 1], list.names[place], moved);
    std::memmove(list.folded[place + 1], list.folded[place], moved);
    std::memcpy(list.names[place], name, std::strlen(name) + 1);
    std::memcpy(list.folded[place], folded, friendNameSize);
    ++list.count;
    list.revision = ++lastRevision;
    return Insertion::added;
}

// One entry of a "names" value, from..to (exclusive), trimmed and taken into the ANSI code page:
// false for one that cannot be a friend (empty, too long, a byte no name holds, a character the
// code page lacks).
bool DecodeEntry(const char* from, const char* to, bool utf8, char (&name)[friendNameSize])
{
    while (from < to && IsBlank(*from))
        ++from;
    while (to > from && IsBlank(to[-1]))
        --to;
    const size_t length = static_cast<size_t>(to - from);
    if (length < 1 || length > (utf8 ? maxEntryBytes : maxFriendNameLength))
        return false;
    for (const char* c = from; c < to; ++c)
        if (!IsNameByte(static_cast<uint8_t>(*c)))
            return false;
    if (!utf8) {
        std::memcpy(name, from, length);
        name[length] = '\0';
    } else if (ConvertCodePage(CP_UTF8, CP_ACP, from, static_cast<int32_t>(length), name, friendNameSize) < 0) {
        return false;
    }
    return IsValidFriendName(name);
}

// Calls take(from, to, last) for each comma-separated entry of text[0..length) until it answers
// false.
template <typename Take>
void ForEachEntry(const char* text, size_t length, Take take)
{
    const char* end = text + length;
    const char* entry = text;
    for (;;) {
        const char* comma = static_cast<const char*>(std::memchr(entry, ',', static_cast<size_t>(end - entry)));
        const bool last = comma == nullptr;
        if (!take(entry, last ? end : comma, last) || last)
            return;
        entry = comma + 1;
    }
}

void KeepAsRead(FriendList& list)
{
    std::memcpy(list.read, list.folded, sizeof list.read);
    list.readCount = list.count;
    list.unsaved = false;
}

void ParseNames(FriendList& list, const char* text, size_t length, bool utf8, bool cut)
{
    list.count = 0;
    ForEachEntry(text, length, [&](const char* from, const char* to, bool last) {
        char name[friendNameSize];
        if (!(last && cut) && DecodeEntry(from, to, utf8, name))
            InsertName(list, name);
        return list.count < maxFriends;
    });
    KeepAsRead(list);
    list.revision = ++lastRevision;
}

// Whether the file's names are UTF-8 (see ReadFriendList).
bool AreNamesUtf8(const IniText& file, const char* names, size_t length)
{
    if (file.encoding != IniEncoding::plain)
        return true;
    if (HasNonAsciiByte(names, length))
        return IsUtf8(names, length);
    const std::string& text = file.text;
    return HasNonAsciiByte(text.data(), text.size()) && IsUtf8(text.data(), text.size());
}

// Appends an entry to a "names" value: after a comma unless it is the first.
void AppendEntry(std::string& names, const char* from, size_t length)
{
    if (!names.empty())
        names += ',';
    names.append(from, length);
}

// Appends one of our names in the file's encoding; a name the encoding cannot hold is left out.
void AppendName(std::string& names, const char* name, bool utf8)
{
    char encoded[maxEntryBytes + 1];
    int32_t length = static_cast<int32_t>(std::strlen(name));
    if (!utf8)
        std::memcpy(encoded, name, static_cast<size_t>(length) + 1);
    else if ((length = ConvertCodePage(CP_ACP, CP_UTF8, name, length, encoded, sizeof encoded)) < 0)
        return;
    AppendEntry(names, encoded, static_cast<size_t>(length));
}

// The file's entries with our removals taken out (blank entries go too), then our additions that
// it lacks.
std::string MergeNames(const char* text, size_t length, bool utf8)
{
    const FriendList& ours = friendList;
    std::string merged;
    std::vector<std::string> inFile;  // the file's usable names, folded: additions it holds already
    ForEachEntry(text, length, [&](const char* from, const char* to, bool) {
        char name[friendNameSize], folded[friendNameSize];
        const bool usable = DecodeEntry(from, to, utf8, name) && FoldFriendName(name, folded);
        const bool removed = usable && Holds(ours.read, ours.readCount, folded) && !IsFriend(ours, name);
        const char* start = from;
        while (start < to && IsBlank(*start))
            ++start;
        if (!removed && start < to)
            AppendEntry(merged, from, static_cast<size_t>(to - from));
        if (usable && !removed)
            inFile.push_back(folded);
        return true;
    });
    std::sort(inFile.begin(), inFile.end());
    for (int32_t i = 0; i < ours.count; ++i)
        if (!Holds(ours.read, ours.readCount, ours.folded[i]) &&
            !std::binary_search(inFile.begin(), inFile.end(), std::string(ours.folded[i])))
            AppendName(merged, ours.names[i], utf8);
    return merged;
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
    return FoldFriendName(name, folded) && Holds(list.folded, list.count, folded);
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
    const int32_t place = FindPlace(list.folded, list.count, folded);
    if (!IsAt(list.folded, list.count, place, folded))
        return false;
    const size_t moved = static_cast<size_t>(list.count - place - 1) * friendNameSize;
    std::memmove(list.names[place], list.names[place + 1], moved);
    std::memmove(list.folded[place], list.folded[place + 1], moved);
    --list.count;
    list.unsaved = true;
    list.revision = ++lastRevision;
    return true;
}

void ParseFriendNames(FriendList& list, const char* text, bool cut)
{
    ParseNames(list, text, std::strlen(text), false, cut);
}

void ReadFriendList(const IniText& file)
{
    const char* names = nullptr;
    size_t length = 0;
    if (!FindIniValue(file, section, key, names, length)) {
        ParseNames(friendList, "", 0, false, false);
        return;
    }
    // A file larger than is read ends inside this value: its last entry may be a fragment.
    const bool cut = !file.whole && names + length == file.text.data() + file.text.size();
    ParseNames(friendList, names, length, AreNamesUtf8(file, names, length), cut);
}

bool MergeFriendList(IniText& file)
{
    const char* names = nullptr;
    size_t length = 0;
    std::string merged;
    if (!FindIniValue(file, section, key, names, length)) {
        const bool utf8 = AreNamesUtf8(file, "", 0);
        for (int32_t i = 0; i < friendList.count; ++i)
            AppendName(merged, friendList.names[i], utf8);
        if (merged.empty())
            return false;
    } else {
        merged = MergeNames(names, length, AreNamesUtf8(file, names, length));
        if (merged.size() == length && merged.compare(0, length, names, length) == 0)
            return false;
    }
    if (merged.empty()) {
        SetIniValue(file, section, key, nullptr);
        RemoveEmptyIniSection(file, section);
    } else {
        SetIniValue(file, section, key, merged.c_str());
    }
    return true;
}
