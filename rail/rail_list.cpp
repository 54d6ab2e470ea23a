/*
 * Turns the modules loaded in the game process into the rows of the mods rail. CollectRailLists
 * takes one snapshot, runs discovery over it and passes both results to FillRailLists, which deals
 * table rows and discovered rows out to the two sections. The summary text and the list in drawing
 * order are then built from those sections, and the small queries at the end tell what a row is
 * and where it belongs. Discovered rows point into the RailLists they came from, so that record
 * must outlive them.
 */
#include "rail/rail_list.h"

#include "family/sibling_registry.h"
#include "family/sibling_tables.h"

namespace {

constexpr int summaryRowCount = 3;
// Under 92 means at most 91 characters, and the three dots then make 94, within the 95 the buffer
// can hold.
constexpr int summaryDotsBelow = 92;  // "..." only while the text is shorter than this
constexpr int32_t discoveredIconId = 8;

LoadedModules frameModules;  // the snapshot of the latest frame, its room kept

void AddRow(SiblingMod* rows, int& count, int capacity, const SiblingMod& row)
{
    if (count < capacity)
        rows[count++] = row;
}

void AddPresentRows(const LoadedModules& loaded, const SiblingMod* table, int tableCount, SiblingMod* rows,
                    int& count, int capacity)
{
    for (int i = 0; i < tableCount; ++i)
        if (IsSiblingPresentIn(loaded, table[i].siblingId))
            AddRow(rows, count, capacity, table[i]);
}

// The texts are this frame's copies of the member's own.
SiblingMod DiscoveredRow(const FamilyMember& entry)
{
    // The row keeps the address of entry, so entry must be the record inside RailLists; a row made
    // from a temporary copy would be left with a dangling pointer.
    return SiblingMod{DiscoveredModId, entry.label, entry.shortLabel, discoveredIconId, false, &entry};
}

// Appends text, cut where the buffer ends.
void Append(char* out, int size, int& length, const char* text)
{
    // Stopping at size - 1 keeps a place for the terminator, and length stays on that terminator
    // so that the next call continues from it.
    for (; *text != '\0' && length < size - 1; ++text)
        out[length++] = *text;
    out[length] = '\0';
}

}  // namespace

void CollectRailLists(RailLists& lists, uint32_t now)
{
    ListLoadedModules(frameModules);
    lists.discoveredCount = DiscoverFamilyMods(frameModules, lists.discovered, now);
    FillRailLists(frameModules, lists);
}

void FillRailLists(const LoadedModules& loaded, RailLists& lists)
{
    lists.mainCount = 0;
    lists.moreCount = 0;
    // Table rows go in before discovered ones, so a table row never loses its place to a
    // discovered member when a section fills up.
    AddPresentRows(loaded, MainSiblingTable, mainSiblingCount, lists.main, lists.mainCount, maxMainRailRows);
    AddPresentRows(loaded, MoreSiblingTable, moreSiblingCount, lists.more, lists.moreCount, maxMoreRailRows);
    for (int i = 0; i < lists.discoveredCount; ++i) {
        const SiblingMod row = DiscoveredRow(lists.discovered[i]);
        if (lists.discovered[i].inMoreSection)
            AddRow(lists.more, lists.moreCount, maxMoreRailRows, row);
        else
            AddRow(lists.main, lists.mainCount, maxMainRailRows, row);
    }
}

int CountRailRowsIn(const RailLists& lists)
{
    // The whole second section counts as one row: 8 main rows and 5 hidden ones give 9, while 3
    // and 2 give 4, raised to 6. Opening the section does not change the result.
    const int rows = lists.mainCount + (lists.moreCount > 0 ? 1 : 0);
    return rows > minRailRows ? rows : minRailRows;
}

void BuildRailSummary(const RailLists& lists, char (&out)[railSummarySize])
{
    int length = 0;
    out[0] = '\0';
    const int shown = lists.moreCount < summaryRowCount ? lists.moreCount : summaryRowCount;
    for (int i = 0; i < shown; ++i) {
        if (i > 0)
            Append(out, railSummarySize, length, ", ");
        Append(out, railSummarySize, length, lists.more[i].shortLabel);
    }
    if (lists.moreCount > summaryRowCount && length < summaryDotsBelow)
        Append(out, railSummarySize, length, "...");
}

void BuildRailWorkingList(const RailLists& lists, bool moreOpen, const char* summary, RailWorkingList& out)
{
    out.count = 0;
    for (int i = 0; i < lists.mainCount; ++i)
        AddRow(out.rows, out.count, maxRailRows, lists.main[i]);
    if (lists.moreCount == 0)
        return;
    // No label of its own: the rail draws the row's title in the player's language (ui/strings).
    AddRow(out.rows, out.count, maxRailRows, SiblingMod{DiscoveredModId, "", summary, -1, true, nullptr});
    if (!moreOpen)
        return;
    // With 28 main rows and the toggle, 29 of the 32 places are taken, so only the first 3 rows of
    // the section get in.
    for (int i = 0; i < lists.moreCount; ++i)
        AddRow(out.rows, out.count, maxRailRows, lists.more[i]);
}

RailRowKind ClassifyRailRow(const SiblingMod& row, HMODULE own)
{
    // The toggle is tested first because it has no discovered record and would otherwise fall
    // through to the sibling id test.
    if (row.isMoreToggle)
        return RailRowKind::moreToggle;
    if (row.discovered != nullptr)
        return row.discovered->module == own ? RailRowKind::own : RailRowKind::plain;
    return row.siblingId == lowFpsSiblingId ? RailRowKind::lowFps : RailRowKind::plain;
}

bool IsInMoreSection(const SiblingMod& row)
{
    if (row.discovered != nullptr)
        return row.discovered->inMoreSection;
    return !row.isMoreToggle && IsMoreSectionSibling(row.siblingId);
}

int FindOwnMoreRow(const RailLists& lists, HMODULE own)
{
    // The index counts inside the section only; AutoOpenOwnSection adds the main rows and the
    // toggle to get a place in the working list.
    for (int i = 0; i < lists.moreCount; ++i)
        if (lists.more[i].discovered != nullptr && lists.more[i].discovered->module == own)
            return i;
    return -1;
}
