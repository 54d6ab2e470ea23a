#include "scoreboard/player_filter.h"

#include "core/ansi_chars.h"
#include "core/wide_case.h"
#include "core/wide_chars.h"

namespace {

constexpr int32_t nameUnits = sizeof(PlayerRow::wideName) / sizeof(wchar_t);
static_assert(nameUnits <= 128, "a match's offset in a name fits PlayerFilter::matchAt");

bool IsAllDigits(const char* text)
{
    // Empty text would pass, but ApplyPlayerFilter returns before asking about an empty query.
    for (; *text != '\0'; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

bool StandsAt(const wchar_t* name, const wchar_t* query, int32_t queryLength)
{
    for (int32_t i = 0; i < queryLength; ++i)
        if (name[i] != query[i])
            return false;
    return true;
}

// Where the folded name holds the folded query at a character boundary; -1 nowhere.
int32_t FindFolded(const wchar_t* name, const wchar_t* query, int32_t queryLength)
{
    // Never from inside a character: a mark or the second half of a pair is no start of a match.
    for (int32_t i = 0, step; (step = WideCharLength(name + i)) > 0; i += step)
        if (StandsAt(name + i, query, queryLength))
            return i;
    return -1;
}

// The id's decimal digits begin with `digits` (written without a format call: a thousand rows).
bool IdStartsWith(int32_t id, const wchar_t* digits, int32_t length)
{
    if (id < 0)
        return false;
    wchar_t reversed[12];
    int32_t count = 0;
    do {
        reversed[count++] = static_cast<wchar_t>(L'0' + id % 10);
        id /= 10;
    } while (id > 0);
    if (length > count)
        return false;
    for (int32_t i = 0; i < length; ++i)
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
    out.folded[0] = L'\0';
    out.digits = false;
    const int32_t rowCount = rows.count < SnapshotCapacity ? rows.count : SnapshotCapacity;
    if (!out.active) {
        for (int32_t i = 0; i < rowCount; ++i)
            out.rows[out.count++] = i;
        return;
    }
    wchar_t wide[maxQueryBytes + 1];
    WidenAnsiText(query, wide, maxQueryBytes + 1);
    out.foldedLength = FoldWideText(wide, out.folded, maxQueryBytes + 1);
    out.digits = IsAllDigits(query);
    for (int32_t i = 0; i < rowCount; ++i) {
        const PlayerRow& row = rows.rows[i];
        wchar_t name[nameUnits];
        FoldWideText(row.wideName, name, nameUnits);
        const int32_t at = FindFolded(name, out.folded, out.foldedLength);
        if (at < 0 && !IsIdMatched(out, row.id))
            continue;
        // Kept for the panel to underline, so that no frame folds a name again.
        out.matchAt[out.count] = static_cast<int8_t>(out.foldedLength > 0 ? at : -1);
        out.rows[out.count++] = i;
    }
}

int32_t FindQueryInName(const PlayerFilter& filter, const wchar_t* name)
{
    if (!filter.active || filter.foldedLength == 0)
        return -1;
    wchar_t folded[nameUnits];
    FoldWideText(name, folded, nameUnits);
    return FindFolded(folded, filter.folded, filter.foldedLength);
}

bool IsIdMatched(const PlayerFilter& filter, int32_t id)
{
    return filter.active && filter.digits && IdStartsWith(id, filter.folded, filter.foldedLength);
}
