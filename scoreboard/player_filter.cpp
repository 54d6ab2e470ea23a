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

// Whether the folded name holds the folded query at a character boundary.
bool ContainsFolded(const char* name, const char* query, int queryLength)
{
    // Never from inside a double-byte character: its trail may be the query's first byte.
    const AnsiLeadBytes& table = GetAnsiLeadBytes();
    for (int i = 0, step; (step = AnsiCharLength(table, name + i)) > 0; i += step)
        if (std::strncmp(name + i, query, queryLength) == 0)
            return true;
    return false;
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
    const int32_t rowCount = rows.count < SnapshotCapacity ? rows.count : SnapshotCapacity;
    if (!out.active) {
        for (int32_t i = 0; i < rowCount; ++i)
            out.rows[out.count++] = i;
        return;
    }
    char folded[maxQueryBytes + 1];
    const int queryLength = FoldAnsiText(query, folded, sizeof folded);
    const bool digits = IsAllDigits(query);
    for (int32_t i = 0; i < rowCount; ++i) {
        const PlayerRow& row = rows.rows[i];
        char name[sizeof row.name];
        FoldAnsiText(row.name, name, sizeof name);
        if (ContainsFolded(name, folded, queryLength) || (digits && IdStartsWith(row.id, query, queryLength)))
            out.rows[out.count++] = i;
    }
}
