#include "core/ini_text.h"

#include <windows.h>

#include <cstring>

namespace {

// A settings file is a few hundred bytes; a larger one than this is someone else's doing, read
// as far as this and never written over.
constexpr DWORD maxFileBytes = 4u << 20;
const char utf8Mark[] = "\xEF\xBB\xBF";
const char utf16Mark[] = "\xFF\xFE";

// One line of the text: its bytes [start, end) without the line break, the next line at `next`.
struct Line {
    size_t start, end, next;
};

Line LineAt(const std::string& text, size_t at)
{
    const size_t feed = text.find('\n', at);
    Line line{at, feed == std::string::npos ? text.size() : feed, 0};
    line.next = feed == std::string::npos ? text.size() : feed + 1;
    if (line.end > at && text[line.end - 1] == '\r')
        --line.end;
    return line;
}

// Blanks as the profile functions trim them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

void Trim(const std::string& text, size_t& from, size_t& to)
{
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
}

bool IsBlankLine(const std::string& text, const Line& line)
{
    size_t from = line.start, to = line.end;
    Trim(text, from, to);
    return from == to;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(const std::string& text, size_t from, size_t to, const char* word)
{
    const size_t length = std::strlen(word);
    if (to - from != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (LowerAscii(text[from + i]) != LowerAscii(word[i]))
            return false;
    return true;
}

// A section's header: '[' first on the line, the name up to its last ']', blanks trimmed.
bool ReadHeader(const std::string& text, const Line& line, size_t& from, size_t& to)
{
    size_t start = line.start, end = line.end;
    Trim(text, start, end);
    if (start >= end || text[start] != '[')
        return false;
    size_t close = end;
    while (close > start + 1 && text[close - 1] != ']')
        --close;
    if (close <= start + 1)
        return false;
    from = start + 1;
    to = close - 1;
    Trim(text, from, to);
    return true;
}

// A key's line: the name before its first '=' and the value after it, both trimmed.
struct KeyLine {
    size_t keyFrom, keyTo, valueFrom, valueTo;
};

bool ReadKeyLine(const std::string& text, const Line& line, KeyLine& out)
{
    // Within the line only: a section of lines without '=' would otherwise search on to the
    // next one anywhere in the file for each of its lines.
    const void* found = std::memchr(text.data() + line.start, '=', line.end - line.start);
    if (found == nullptr)
        return false;
    const size_t equals = static_cast<const char*>(found) - text.data();
    out = KeyLine{line.start, equals, equals + 1, line.end};
    Trim(text, out.keyFrom, out.keyTo);
    Trim(text, out.valueFrom, out.valueTo);
    return true;
}

// The first section of the name: its header's line, and where its lines end (the next header or
// the end of the text).
bool FindSection(const std::string& text, const char* name, Line& header, size_t& end)
{
    bool inside = false;
    for (size_t at = 0; at < text.size();) {
        const Line line = LineAt(text, at);
        size_t from = 0, to = 0;
        if (ReadHeader(text, line, from, to)) {
            if (inside) {
                end = line.start;
                return true;
            }
            if (EqualsIgnoringAsciiCase(text, from, to, name)) {
                inside = true;
                header = line;
            }
        }
        at = line.next;
    }
    end = text.size();
    return inside;
}

// The key's first line in the section [from, to); `lastFilled`: where the line after the
// section's last one that is not blank starts (its header's, when all are).
bool FindKey(const std::string& text, const Line& header, size_t to, const char* key, Line& found, KeyLine& parts,
             size_t& lastFilled)
{
    bool has = false;
    lastFilled = header.next;
    for (size_t at = header.next; at < to;) {
        const Line line = LineAt(text, at);
        KeyLine candidate;
        if (!has && ReadKeyLine(text, line, candidate) &&
            EqualsIgnoringAsciiCase(text, candidate.keyFrom, candidate.keyTo, key)) {
            found = line;
            parts = candidate;
            has = true;
        }
        if (!IsBlankLine(text, line))
            lastFilled = line.next;
        at = line.next;
    }
    return has;
}

// The line break the file uses ("\r\n" for a file that has none yet).
const char* LineBreakOf(const std::string& text)
{
    const size_t feed = text.find('\n');
    return feed == std::string::npos || (feed > 0 && text[feed - 1] == '\r') ? "\r\n" : "\n";
}

// An unpaired half of a surrogate pair becomes U+FFFD, as the profile functions read it: the
// file is junk there anyway, and the rest of it still reads and saves.
bool ToUtf8(const char* utf16, size_t bytes, std::string& out)
{
    const int count = static_cast<int>(bytes / 2);
    if (count == 0)
        return true;
    std::wstring wide(static_cast<size_t>(count), L'\0');
    std::memcpy(&wide[0], utf16, static_cast<size_t>(count) * 2);  // the bytes may sit at any address
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    out.resize(static_cast<size_t>(size));
    return WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, &out[0], size, nullptr, nullptr) == size;
}

bool ToUtf16(const std::string& text, std::string& out)
{
    if (text.empty())
        return true;
    const int length = static_cast<int>(text.size());
    const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (count <= 0)
        return false;
    out.resize(static_cast<size_t>(count) * 2);
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, reinterpret_cast<wchar_t*>(&out[0]),
                               count) == count;
}

// The bytes as read, their byte order mark taken off and UTF-16 turned into UTF-8.
void TakeBytes(std::string& bytes, IniText& out)
{
    if (bytes.compare(0, 3, utf8Mark) == 0) {
        out.encoding = IniEncoding::utf8Mark;
        out.text = bytes.substr(3);
    } else if (bytes.compare(0, 2, utf16Mark) == 0) {
        out.encoding = IniEncoding::utf16Mark;
        if (!ToUtf8(bytes.data() + 2, bytes.size() - 2, out.text)) {
            out.text.clear();
            out.whole = false;
        }
    } else {
        out.text.swap(bytes);
    }
}

// A value that the read would change (blanks at an end trimmed, a pair of quotes around it taken
// off) goes in quotes of its own, so that it reads back as it is.
std::string QuotedIfNeeded(const char* value)
{
    const size_t length = std::strlen(value);
    const char first = length > 0 ? value[0] : '\0', last = length > 0 ? value[length - 1] : '\0';
    const bool quoted = length >= 2 && (first == '"' || first == '\'') && last == first;
    if (length > 0 && (IsBlank(first) || IsBlank(last) || quoted))
        return std::string("\"") + value + "\"";
    return value;
}

}  // namespace

IniRead ReadIniFile(const char* path, IniText& out)
{
    out = IniText{};
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? IniRead::missing : IniRead::failed;
    }
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) != FALSE;
    const DWORD wanted = !ok ? 0 : size.QuadPart > maxFileBytes ? maxFileBytes : static_cast<DWORD>(size.QuadPart);
    std::string bytes(wanted, '\0');
    DWORD read = 0;
    if (ok && wanted > 0)
        ok = ReadFile(file, &bytes[0], wanted, &read, nullptr) != FALSE;
    CloseHandle(file);
    if (!ok)
        return IniRead::failed;
    bytes.resize(read);
    out.whole = size.QuadPart == static_cast<LONGLONG>(read);
    TakeBytes(bytes, out);
    return IniRead::read;
}

bool WriteIniFile(const char* path, const IniText& file)
{
    if (!file.whole)
        return false;
    std::string bytes;
    if (file.encoding == IniEncoding::utf16Mark) {
        if (!ToUtf16(file.text, bytes))
            return false;
        bytes.insert(0, utf16Mark);
    } else {
        bytes = (file.encoding == IniEncoding::utf8Mark ? utf8Mark : "") + file.text;
    }
    // Written over in place, as the profile functions do: the file keeps its attributes and links.
    HANDLE handle = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    bool ok = size == 0 || (WriteFile(handle, bytes.data(), size, &written, nullptr) && written == size);
    ok = SetEndOfFile(handle) && ok;
    CloseHandle(handle);
    return ok;
}

bool FindIniValue(const IniText& file, const char* section, const char* key, const char*& value, size_t& length)
{
    const std::string& text = file.text;
    Line header{}, found{};
    size_t end = 0, lastFilled = 0;
    KeyLine parts{};
    if (!FindSection(text, section, header, end) || !FindKey(text, header, end, key, found, parts, lastFilled))
        return false;
    size_t from = parts.valueFrom, to = parts.valueTo;
    const char quote = from < to ? text[from] : '\0';
    if ((quote == '"' || quote == '\'') && to - from >= 2 && text[to - 1] == quote) {
        ++from;
        --to;
    }
    value = text.data() + from;
    length = to - from;
    return true;
}

void SetIniValue(IniText& file, const char* section, const char* key, const char* rawValue)
{
    const std::string quoted = rawValue != nullptr ? QuotedIfNeeded(rawValue) : std::string();
    const char* value = rawValue != nullptr ? quoted.c_str() : nullptr;
    std::string& text = file.text;
    const std::string lineBreak = LineBreakOf(text);
    Line header{}, found{};
    size_t end = 0, lastFilled = 0;
    if (!FindSection(text, section, header, end)) {
        if (value == nullptr)
            return;
        if (!text.empty() && text.back() != '\n')
            text += lineBreak;
        text += std::string("[") + section + "]" + lineBreak + key + "=" + value + lineBreak;
        return;
    }
    KeyLine parts{};
    if (value == nullptr) {
        // Every line of the key goes: a second one would be read in the first one's place.
        while (FindKey(text, header, end, key, found, parts, lastFilled)) {
            text.erase(found.start, found.next - found.start);
            end -= found.next - found.start;
        }
        return;
    }
    if (FindKey(text, header, end, key, found, parts, lastFilled)) {
        // The key keeps its spelling.
        text.replace(found.start, found.end - found.start,
                     text.substr(parts.keyFrom, parts.keyTo - parts.keyFrom) + "=" + value);
        return;
    }
    const bool broken = lastFilled > 0 && text[lastFilled - 1] != '\n';  // the file's last line has no break
    text.insert(lastFilled, (broken ? lineBreak : "") + key + "=" + value + lineBreak);
}

void RemoveEmptyIniSection(IniText& file, const char* section)
{
    std::string& text = file.text;
    Line header{};
    size_t end = 0;
    if (!FindSection(text, section, header, end))
        return;
    for (size_t at = header.next; at < end;) {
        const Line line = LineAt(text, at);
        if (!IsBlankLine(text, line))
            return;
        at = line.next;
    }
    text.erase(header.start, end - header.start);
}
