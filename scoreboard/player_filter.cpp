#include "scoreboard/player_filter.h"

#include "core/ansi_case.h"
#include "core/ansi_chars.h"

#include <cstring>

namespace {

bool IsAllDigits(const char* text)
{
    for (; *text != '\0'; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// Where the folded name holds the folded query at a character boundary; -1 nowhere.
int FindFolded(const char* name, const char* query, int queryLength)
{
    // Never from inside a double-byte character: its trail may be the query's first byte.
    const AnsiLeadBytes& table = GetAnsiLeadBytes();
    for (int i = 0, step; (step = AnsiCharLength(table, name + i)) > 0; i += step)
        if (std::strncmp(name + i, query, queryLength) == 0)
            return i;
    return -1;
}

// The id's decimal digits begin with `digits` (written without a format call: a thousand rows).
bool IdStartsWith(int32_t id, const char* digits, int length)
{
    if (id < 0)
        return false;
    char reversed[12];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + id % 10);
        id /= 10;
    } while (id > 0);
    if (length > count)
        return false;
    for (int i = 0; i < length; ++i)
        if (reversed[count - 1 - i] != digits[i])
            return false;
    return true;
}

}  // namespace

void ApplyPlayerFilter(const PlayerRows& rows, const char* query, PlayerFilter& out)
{
    out.count = 0;
    out.active = query != nullptr && query[0] != '\0';
    out.foldedLength = 0;
    out.folded[0] = '\0';
    out.digits = false;
    const int32_t rowCount = rows.count < SnapshotCapacity ? rows.count : SnapshotCapacity;
    if (!out.active) {
        for (int32_t i = 0; i < rowCount; ++i)
            out.rows[out.count++] = i;
        return;
    }
    out.foldedLength = FoldAnsiText(query, out.folded, sizeof out.folded);
    out.digits = IsAllDigits(query);
    for (int32_t i = 0; i < rowCount; ++i) {
        const PlayerRow& row = rows.rows[i];
        char name[sizeof row.name];
        FoldAnsiText(row.name, name, sizeof name);
        if (FindFolded(name, out.folded, out.foldedLength) >= 0 || IsIdMatched(out, row.id))
            out.rows[out.count++] = i;
    }
}

int32_t FindQueryInName(const PlayerFilter& filter, const char* name)
{
    if (!filter.active || filter.foldedLength == 0)
        return -1;
    char folded[sizeof PlayerRow{}.name];
    FoldAnsiText(name, folded, sizeof folded);
    return FindFolded(folded, filter.folded, filter.foldedLength);
}

bool IsIdMatched(const PlayerFilter& filter, int32_t id)
{
    return filter.active && filter.digits && IdStartsWith(id, filter.folded, filter.foldedLength);
}
