// The user's choices: one process-wide record, persisted in the INI file beside the plug-in.
#pragma once

#include "core/languages.h"

#include <cstdint>

// The column the rows are ordered by; the numbers are those an older plug-in knows.
enum SortOrder : int32_t { Id = 0, Score = 1, Name = 2, Ping = 3 };
constexpr int32_t sortOrderCount = 4;
enum PlayerColorMode : int32_t { Dot = 0, Text = 1, None = 2 };

struct ScoreboardSettings {
    bool enabled = true;          // the replacement scoreboard is active
    bool showFps = true;          // frame-rate read-out in the panel
    SortOrder sort = Id;          // row order
    bool sortDescending = false;  // the direction of `sort`, whatever the column's usual one
    PlayerColorMode playerColor = Text;
    int32_t maxRows = 14;         // visible rows, 8..22
    float scale = 1.0f;           // panel size factor, 0.75..1.4
    float opacity = 0.9f;         // panel opacity factor, 0.5..1.0
    bool friendsFirst = true;     // friends listed right after the local player
    bool readableColors = true;   // names too dark on the panel lightened until they read
    bool friendAlerts = true;     // a toast when a friend joins or leaves the server
    Language language = AutoLanguage;  // the interface's language; auto: Windows's
};

constexpr int32_t minRows = 8, maxRowsLimit = 22;
constexpr float minScale = 0.75f, maxScale = 1.4f;
constexpr float minOpacity = 0.5f, maxOpacity = 1.0f;

extern ScoreboardSettings settings;

// The file the settings live in: the INI beside the plug-in, set at attach; "" (no file) before.
void SetSettingsPath(const char* path);
const char* SettingsPath();

// Fills `settings` from the file at SettingsPath(), and the friend list from the same file;
// nothing when the path is empty. A value the file does not hold, or one that cannot be read,
// gives its default (the README lists the forms each key takes).
void LoadSettings();
// Writes to the file every key whose text differs from what this process last wrote there (all
// of them after a load, for a new path, or when the file is no longer as the last load or save
// left it: deleted, replaced or edited meanwhile), and our changes to the friend list merged into
// the list the file holds then (core/friend_list.h), which is read again when the file was
// changed behind us. The file is read as it is now and written back whole, in its own encoding,
// every other line as it stood. True when the file holds the current values; false when there
// is no path, the file cannot be read or written (everything changed is tried again next time)
// or is too large to be written back.
bool SaveSettings();

// Whether a column is ordered high to low unless the player turned it round: only the score.
bool SortsDescendingByDefault(SortOrder column);
// A click on a column's label: another column becomes the order, in its usual direction; the
// column already in use turns round.
void ChooseSortColumn(ScoreboardSettings& options, SortOrder column);

// Conversions of single values, as the file stores them.
// "score" or "1" gives Score, "name" Name, "ping" Ping, ignoring case; anything else Id.
SortOrder ParseSortOrder(const char* text);
// The word the file stores for an order: "id", "score", "name" or "ping".
const char* FormatSortOrder(SortOrder order);
// "dot" or "0" gives Dot, "none" or "2" None, ignoring case; anything else Text.
PlayerColorMode ParsePlayerColorMode(const char* text);
// 1 and 0 (any whole number: true unless 0), true and false, yes and no, on and off, ignoring
// case; anything else gives `fallback`.
bool ParseBoolean(const char* text, bool fallback);
// The whole number the text starts with, brought into 8..22; no number gives the default 14.
int32_t ParseRowCount(const char* text);
// The decimal number the text starts with ("C" notation), a percentage when a '%' follows it or
// when it is above 10 ("100" = 1.00, "90%" = 0.90), brought into low..high; no number, or one
// that is not finite, gives `fallback`.
float ParseFactor(const char* text, float fallback, float low, float high);
// "%.2f" of the value with a '.' whatever the process locale; out holds at least 32 bytes.
void FormatTwoDecimals(float value, char* out, uint32_t size);
int32_t ClampRows(int32_t rows);
float ClampFloat(float value, float low, float high);
