#include "core/settings.h"

#include "core/friend_list.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

ScoreboardSettings settings;

namespace {

const char section[] = "Settings";
char settingsPath[MAX_PATH];  // the INI file beside the plug-in; empty: no file

bool EqualsIgnoringCase(const char* text, const char* word) { return lstrcmpiA(text, word) == 0; }

// Reads an int key; the profile function returns it as unsigned, so -5 must be cast back.
int32_t ReadInt(const char* key, int fallback)
{
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, settingsPath));
}

void ReadText(const char* key, const char* fallback, char (&buffer)[32])
{
    std::memset(buffer, 0, sizeof buffer);
    GetPrivateProfileStringA(section, key, fallback, buffer, sizeof buffer, settingsPath);
}

// The keys in file order, and what this process last wrote to each of them at `path`, or found
// there at the last load. Saving skips a key whose text is unchanged, so a slider dragged across
// one value rewrites nothing; loading forgets them, since the file may have been edited meanwhile.
constexpr int settingKeyCount = 10;
constexpr int settingTextSize = 32;
const char* const settingKeys[settingKeyCount] = {"enabled", "showFps",  "sort",    "sortDescending", "playerColor",
                                                  "maxRows", "scale",    "opacity", "friendsFirst",   "readableColors"};

// The file as our last load or write left it: its size and last-write time. A file deleted,
// replaced or edited since (a player cleaning the folder, a mod manager, a second game) no longer
// matches, and the next save writes every key and the friend list instead of what changed.
struct FileStamp {
    bool known;
    DWORD sizeHigh, sizeLow;
    FILETIME lastWrite;
};

struct WrittenFile {
    char path[MAX_PATH];
    bool known[settingKeyCount];                    // values[i] is what the file holds for key i
    char values[settingKeyCount][settingTextSize];  // "" for a key taken out of the file
    FileStamp stamp;
};
WrittenFile written;

void ForgetWrittenValues()
{
    std::memset(written.known, 0, sizeof written.known);
    std::memset(written.values, 0, sizeof written.values);
    written.stamp = FileStamp{};
}

bool ReadFileStamp(const char* path, FileStamp& out)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    out = FileStamp{true, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime};
    return true;
}

bool IsFileAsWritten(const char* path)
{
    FileStamp now;
    const FileStamp& then = written.stamp;
    return then.known && ReadFileStamp(path, now) && now.sizeHigh == then.sizeHigh && now.sizeLow == then.sizeLow &&
           CompareFileTime(&now.lastWrite, &then.lastWrite) == 0;
}

void FormatSettings(const ScoreboardSettings& from, char (&values)[settingKeyCount][settingTextSize]);

// value * 100 rounded half away from zero, exact for every finite float; non-finite values
// give 0 and magnitudes past 10^17 saturate.
long long RoundHundredths(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    const int32_t field = static_cast<int32_t>((bits >> 23) & 0xFF);
    if (field == 0xFF)
        return 0;
    uint64_t mantissa = bits & 0x7FFFFF;
    int32_t exponent = -149;  // value = mantissa * 2^exponent
    if (field != 0) {
        mantissa |= 0x800000;
        exponent = field - 150;
    }
    const uint64_t scaled = mantissa * 100;  // below 2^31
    const uint64_t limit = 100000000000000000ull;
    uint64_t magnitude = 0;
    if (exponent >= 0)
        magnitude = exponent > 32 ? limit : std::min(scaled << exponent, limit);
    else if (exponent > -40)
        magnitude = (scaled + (uint64_t{1} << (-exponent - 1))) >> -exponent;
    const long long result = static_cast<long long>(magnitude);
    return negative ? -result : result;
}

}  // namespace

void SetSettingsPath(const char* path) { lstrcpynA(settingsPath, path != nullptr ? path : "", MAX_PATH); }

const char* SettingsPath() { return settingsPath; }

SortOrder ParseSortOrder(const char* text)
{
    if (EqualsIgnoringCase(text, "score") || std::strcmp(text, "1") == 0)
        return Score;
    if (EqualsIgnoringCase(text, "name"))
        return Name;
    if (EqualsIgnoringCase(text, "ping"))
        return Ping;
    return Id;
}

const char* FormatSortOrder(SortOrder order)
{
    switch (order) {
    case Score: return "score";
    case Name: return "name";
    case Ping: return "ping";
    default: return "id";
    }
}

bool SortsDescendingByDefault(SortOrder column) { return column == Score; }

void ChooseSortColumn(ScoreboardSettings& options, SortOrder column)
{
    if (options.sort == column) {
        options.sortDescending = !options.sortDescending;
        return;
    }
    options.sort = column;
    options.sortDescending = SortsDescendingByDefault(column);
}

PlayerColorMode ParsePlayerColorMode(const char* text)
{
    if (EqualsIgnoringCase(text, "dot") || std::strcmp(text, "0") == 0)
        return Dot;
    if (EqualsIgnoringCase(text, "none") || std::strcmp(text, "2") == 0)
        return None;
    return Text;
}

double ParseDecimal(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == '+' && text[1] != '-')
        ++text;
    double value = 0.0;
    const char* end = text + std::strlen(text);
    // from_chars takes the longest prefix that is a number, independent of the locale.
    std::from_chars_result result = std::from_chars(text, end, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

void FormatTwoDecimals(float value, char* out, uint32_t size)
{
    // Hundredths rounded half away from zero, worked out in integers from the float's bits.
    // The game's device leaves the x87 unit at single precision, where value * 100 in
    // floating point turns 1.005f (1.00499999...) into 100.5 and so into "1.01".
    long long hundredths = RoundHundredths(value);
    const char* sign = hundredths < 0 ? "-" : "";
    if (hundredths < 0)
        hundredths = -hundredths;
    std::snprintf(out, size, "%s%lld.%02lld", sign, hundredths / 100, hundredths % 100);
}

int32_t ClampRows(int32_t rows)
{
    if (rows < minRows)
        return minRows;
    if (rows > maxRowsLimit)
        return maxRowsLimit;
    return rows;
}

float ClampFloat(float value, float low, float high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

namespace {

void FormatSettings(const ScoreboardSettings& from, char (&values)[settingKeyCount][settingTextSize])
{
    std::snprintf(values[0], settingTextSize, "%s", from.enabled ? "1" : "0");
    std::snprintf(values[1], settingTextSize, "%s", from.showFps ? "1" : "0");
    std::snprintf(values[2], settingTextSize, "%s", FormatSortOrder(from.sort));
    // Only a direction other than the column's own is written: a file of an older plug-in has
    // none, and one that only knows "id" and "score" reads its usual order there.
    const bool usual = from.sortDescending == SortsDescendingByDefault(from.sort);
    std::snprintf(values[3], settingTextSize, "%s", usual ? "" : from.sortDescending ? "1" : "0");
    const char* color = from.playerColor == Text ? "text" : from.playerColor == None ? "none" : "dot";
    std::snprintf(values[4], settingTextSize, "%s", color);
    std::snprintf(values[5], settingTextSize, "%d", static_cast<int>(from.maxRows));
    FormatTwoDecimals(from.scale, values[6], settingTextSize);
    FormatTwoDecimals(from.opacity, values[7], settingTextSize);
    std::snprintf(values[8], settingTextSize, "%s", from.friendsFirst ? "1" : "0");
    std::snprintf(values[9], settingTextSize, "%s", from.readableColors ? "1" : "0");
}

// One key as formatted; an empty text takes the key out of the file.
bool WriteKey(const char* key, const char* value)
{
    return WritePrivateProfileStringA(section, key, value[0] != '\0' ? value : nullptr, settingsPath) != FALSE;
}

}  // namespace

void LoadSettings()
{
    ForgetWrittenValues();
    if (settingsPath[0] == '\0')
        return;
    char text[32];
    settings.enabled = ReadInt("enabled", 1) != 0;
    settings.showFps = ReadInt("showFps", 1) != 0;
    ReadText("sort", "id", text);
    settings.sort = ParseSortOrder(text);
    settings.sortDescending = ReadInt("sortDescending", SortsDescendingByDefault(settings.sort) ? 1 : 0) != 0;
    ReadText("playerColor", "text", text);
    settings.playerColor = ParsePlayerColorMode(text);
    settings.maxRows = ClampRows(ReadInt("maxRows", 14));
    ReadText("scale", "1.00", text);
    settings.scale = ClampFloat(static_cast<float>(ParseDecimal(text)), minScale, maxScale);
    ReadText("opacity", "0.90", text);
    settings.opacity = ClampFloat(static_cast<float>(ParseDecimal(text)), minOpacity, maxOpacity);
    settings.friendsFirst = ReadInt("friendsFirst", 1) != 0;
    settings.readableColors = ReadInt("readableColors", 1) != 0;
    LoadFriendList(settingsPath);
    std::memcpy(written.path, settingsPath, sizeof written.path);
    if (!ReadFileStamp(settingsPath, written.stamp))
        written.stamp = FileStamp{};
}

bool SaveSettings()
{
    if (settingsPath[0] == '\0')
        return false;
    const bool asLeft = std::strcmp(written.path, settingsPath) == 0 && IsFileAsWritten(settingsPath);
    if (!asLeft) {
        ForgetWrittenValues();
        std::memcpy(written.path, settingsPath, sizeof written.path);
    }
    char values[settingKeyCount][settingTextSize];
    FormatSettings(settings, values);
    bool ok = true;
    for (int i = 0; i < settingKeyCount; ++i) {
        if (written.known[i] && std::strcmp(values[i], written.values[i]) == 0)
            continue;
        written.known[i] = WriteKey(settingKeys[i], values[i]);
        std::memcpy(written.values[i], values[i], settingTextSize);
        ok = ok && written.known[i];
    }
    // The friend list goes with the settings; a file that is not as we left it may have lost it.
    ok = SaveFriendList(settingsPath, !asLeft) && ok;
    if (!ReadFileStamp(settingsPath, written.stamp))
        written.stamp = FileStamp{};
    return ok;
}
