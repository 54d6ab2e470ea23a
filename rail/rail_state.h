// The mods rail's look, shared by every family member through four environment variables of the
// game process: each member reads them in every frame of its settings window and writes them
// when the player changes something, so the rail looks the same whichever member shows it.
#pragma once

constexpr const char* railCollapsedVariable = "ZAVRIN_RAIL_COLLAPSED";
constexpr const char* colFactorVariable = "ZAVRIN_COL_FACTOR";
constexpr const char* railMoreVariable = "ZAVRIN_RAIL_MORE";
constexpr const char* railScrollVariable = "ZAVRIN_RAIL_SCROLL";

constexpr float minColFactor = 0.76f;
constexpr float maxColFactor = 1.12f;

// "1" first: collapsed to icons; anything else, absent or too long: expanded.
bool ReadRailCollapsed();
// Column width factor from "%d" of factor × 1000 in 760..1120; 1.0 otherwise.
float ReadColFactor();
// "1" first: the "More settings" section is open.
bool ReadRailMore();
// First visible rail row: negative counts as 0, above maxScroll as maxScroll; 0 when absent.
int ReadRailScroll(int maxScroll);

void WriteRailCollapsed(bool collapsed);
void WriteColFactor(float factor);  // trunc(factor × 1000 + 0.5)
void WriteRailMore(bool open);
void WriteRailScroll(int firstRow);

