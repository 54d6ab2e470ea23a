// The rows of the mods rail: which family members are loaded (from the sibling tables and from
// discovery), split into the main section and the "More settings" section, the summary line of
// the "More settings" row, and the working list the rail draws in one frame. Everything lives in
// fixed-size records on the caller's stack and is rebuilt every frame.
#pragma once

#include "family/family_discovery.h"
#include "family/loaded_modules.h"
#include "family/mod_info.h"

#include <windows.h>

#include <cstdint>

constexpr int maxMainRailRows = 28;
constexpr int maxMoreRailRows = 20;
constexpr int maxRailRows = 32;
constexpr int railSummarySize = 96;  // at most 95 characters
constexpr int minRailRows = 6;       // the settings window always makes room for six

// The two sections of one frame. Rows built from discovery point into `discovered` (the members'
// records as copied for this frame), so the record stays where it was filled and is never copied.
struct RailLists {
    FamilyMember discovered[maxDiscoveredMods];
    int discoveredCount;
    SiblingMod main[maxMainRailRows];
    int mainCount;
    SiblingMod more[maxMoreRailRows];
    int moreCount;
};

// The rows of one frame in drawing order: the main section, the "More settings" row (when the
// section has rows), and the section's rows while it is open.
struct RailWorkingList {
    SiblingMod rows[maxRailRows];
    int count;
};

enum class RailRowKind {
    moreToggle,  // the synthetic "More settings" row
    own,         // this plug-in, found by discovery
    lowFps,      // the red "LOW FPS?" row
    plain,
};

// One module snapshot per frame, then discovery over it (the walk cached for 2.5 s, members that
// left dropped at once) into lists.discovered, then the sections.
void CollectRailLists(RailLists& lists, uint32_t now);
// The sections from the modules in `loaded` and the discovered members already in lists: the
// present table rows in table order, then the discovered ones; rows beyond a section's size
// are dropped.
void FillRailLists(const LoadedModules& loaded, RailLists& lists);

// Rows the settings window makes room for: the working list with the section closed, at least 6.
int CountRailRowsIn(const RailLists& lists);

// The short labels of the first three "More settings" rows joined with ", ", and "..." when
// there are more (and room for it); empty when the section has no rows.
void BuildRailSummary(const RailLists& lists, char (&out)[railSummarySize]);

// summary must outlive the list: the "More settings" row points at it.
void BuildRailWorkingList(const RailLists& lists, bool moreOpen, const char* summary, RailWorkingList& out);

RailRowKind ClassifyRailRow(const SiblingMod& row, HMODULE own);
// Listed under "More settings": a discovered member that asks for it, or a table row of that section.
bool IsInMoreSection(const SiblingMod& row);
// Index in the "More settings" section of the first row of module `own`, or -1.
int FindOwnMoreRow(const RailLists& lists, HMODULE own);
