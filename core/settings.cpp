#include "core/settings.h"

#include "core/friend_list.h"
#include "core/ini_text.h"
#include "core/number_text.h"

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

// A key's text as the profile functions handed it to a 32-byte buffer: at most 31 bytes; "" when
// the key is not there.
void ReadText(const IniText& file, const char* key, char (&buffer)[32])
{
    const char* value = nullptr;
    size_t length = 0;
    buffer[0] = '\0';
    if (!FindIniValue(file, section, key, value, length))
        return;
    if (length > sizeof buffer - 1)
        length = sizeof buffer - 1;
    std::memcpy(buffer, value, length);
    buffer[length] = '\0';
}

// The decimal number at the start of the text in the "C" notation, and where it ends; false for
// no number or one that is not finite.
bool ReadDecimal(const char* text, double& value, const char*& end)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == '+' && text[1] != '-')
        ++text;
    // from_chars takes the longest prefix that is a number, independent of the locale.
    const std::from_chars_result result =
        std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    end = result.ptr;
    return result.ec == std::errc() && std::isfinite(value);
}

// The keys in file order, and what this process last wrote to each of them at `path`, or found
// there at the last load. Saving skips a key whose text is unchanged, so a slider dragged across
// one value rewrites nothing; loading forgets them, since the file may have been edited meanwhile.
constexpr int settingKeyCount = 12;
constexpr int settingTextSize = 32;
const char* const settingKeys[settingKeyCount] = {
    "enabled", "showFps",      "sort",           "sortDescending", "playerColor",  "maxRows",
    "scale",   "opacity",      "friendsFirst",   "readableColors", "friendAlerts", "language"};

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

bool ParseBoolean(const char* text, bool fallback)
{
    int number = 0;
    if (ParseLeadingInteger(text, number))
        return number != 0;
    for (const char* word : {"true", "yes", "on"})
        if (EqualsIgnoringCase(text, word))
            return true;
    for (const char* word : {"false", "no", "off"})
        if (EqualsIgnoringCase(text, word))
            return false;
    return fallback;
}

int32_t ParseRowCount(const char* text)
{
    int rows = 0;
    return ParseLeadingInteger(text, rows) ? ClampRows(rows) : ScoreboardSettings{}.maxRows;
}

float ParseFactor(const char* text, float fallback, float low, float high)
{
    double value = 0.0;
    const char* end = text;
    if (!ReadDecimal(text, value, end))
        return fallback;
    while (*end == ' ' || *end == '\t')
        ++end;
    // "100" in the place of 1.00: the window shows these as percentages.
    if (*end == '%' || value > 10.0)
        value /= 100.0;
    return ClampFloat(static_cast<float>(value), low, high);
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
    std::snprintf(values[10], settingTextSize, "%s", from.friendAlerts ? "1" : "0");
    std::snprintf(values[11], settingTextSize, "%s", FormatLanguage(from.language));
}

void ReadSettings(const IniText& file, ScoreboardSettings& out)
{
    const ScoreboardSettings defaults;
    char texts[settingKeyCount][settingTextSize];
    for (int i = 0; i < settingKeyCount; ++i)
        ReadText(file, settingKeys[i], texts[i]);
    out.enabled = ParseBoolean(texts[0], defaults.enabled);
    out.showFps = ParseBoolean(texts[1], defaults.showFps);
    out.sort = ParseSortOrder(texts[2]);
    out.sortDescending = ParseBoolean(texts[3], SortsDescendingByDefault(out.sort));
    out.playerColor = ParsePlayerColorMode(texts[4]);
    out.maxRows = ParseRowCount(texts[5]);
    out.scale = ParseFactor(texts[6], defaults.scale, minScale, maxScale);
    out.opacity = ParseFactor(texts[7], defaults.opacity, minOpacity, maxOpacity);
    out.friendsFirst = ParseBoolean(texts[8], defaults.friendsFirst);
    out.readableColors = ParseBoolean(texts[9], defaults.readableColors);
    out.friendAlerts = ParseBoolean(texts[10], defaults.friendAlerts);
    out.language = ParseLanguage(texts[11]);
}

}  // namespace

void LoadSettings()
{
    ForgetWrittenValues();
    if (settingsPath[0] == '\0')
        return;
    // A file that cannot be read gives the defaults, as a missing one does.
    IniText file;
    ReadIniFile(settingsPath, file);
    ReadSettings(file, settings);
    ReadFriendList(file);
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
    bool changed[settingKeyCount];
    bool anyChanged = false;
    for (int i = 0; i < settingKeyCount; ++i) {
        changed[i] = !written.known[i] || std::strcmp(values[i], written.values[i]) != 0;
        anyChanged = anyChanged || changed[i];
    }
    // The friend list goes with the settings; a file that is not as we left it may hold another.
    const bool friendsDue = !asLeft || friendList.unsaved;
    if (!anyChanged && !friendsDue)
        return true;
    // The file as it is now, so that what others wrote there since stays: keys we did not change,
    // other sections, the friends they added.
    IniText file;
    if (ReadIniFile(settingsPath, file) == IniRead::failed || !file.whole)
        return false;
    for (int i = 0; i < settingKeyCount; ++i)
        if (changed[i])
            SetIniValue(file, section, settingKeys[i], values[i][0] != '\0' ? values[i] : nullptr);
    const bool friendsChanged = friendsDue && MergeFriendList(file);
    if ((anyChanged || friendsChanged) && !WriteIniFile(settingsPath, file))
        return false;  // every changed key and the friends are tried again next time
    for (int i = 0; i < settingKeyCount; ++i) {
        written.known[i] = true;
        std::memcpy(written.values[i], values[i], settingTextSize);
    }
    if (friendsDue)
        ReadFriendList(file);  // with what the file had from others, rows are marked by it next
    if (!ReadFileStamp(settingsPath, written.stamp))
        written.stamp = FileStamp{};
    return true;
}
