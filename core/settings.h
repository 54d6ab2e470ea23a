// The user's choices: one process-wide record, persisted in the INI file beside the plug-in.
#pragma once

#include <cstdint>

enum SortOrder : int32_t { Id = 0, Score = 1 };
enum PlayerColorMode : int32_t { Dot = 0, Text = 1, None = 2 };

struct ScoreboardSettings {
    bool enabled = true;          // the replacement scoreboard is active
    bool showFps = true;          // frame-rate read-out in the panel
    SortOrder sort = Id;          // row order
    PlayerColorMode playerColor = Text;
    int32_t maxRows = 14;         // visible rows, 8..22
    float scale = 1.0f;           // panel size factor, 0.75..1.4
    float opacity = 0.9f;         // panel opacity factor, 0.5..1.0
};

constexpr int32_t minRows = 8, maxRowsLimit = 22;
constexpr float minScale = 0.75f, maxScale = 1.4f;
constexpr float minOpacity = 0.5f, maxOpacity = 1.0f;

extern ScoreboardSettings settings;

// The file the settings live in: the INI beside the plug-in, set at attach; "" (no file) before.
void SetSettingsPath(const char* path);
const char* SettingsPath();

// Fills `settings` from the file at SettingsPath(); nothing when the path is empty.
void LoadSettings();
// Writes to the file every key whose text differs from what this process last wrote there
// (all seven after a load, for a new path, or when the file is no longer as the last save left
// it: deleted, replaced or edited meanwhile). True when the file holds the current values;
// false when there is no path or a write failed (that key is tried again next time).
bool SaveSettings();

// Conversions of single values, as the file stores them.
SortOrder ParseSortOrder(const char* text);
PlayerColorMode ParsePlayerColorMode(const char* text);
// Longest decimal prefix in the "C" notation; 0 for no number or a non-finite one.
double ParseDecimal(const char* text);
// "%.2f" of the value with a '.' whatever the process locale; out holds at least 32 bytes.
void FormatTwoDecimals(float value, char* out, uint32_t size);
int32_t ClampRows(int32_t rows);
float ClampFloat(float value, float low, float high);
