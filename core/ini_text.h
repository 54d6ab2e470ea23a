// The settings file as text, read and written whole by the plug-in itself. The system's profile
// functions would do for a file in the ANSI code page, but a file saved as UTF-8 gets its bytes
// read as ANSI, a byte order mark on the first section's line hides that section, and nothing
// would be written back in UTF-8. Here the file is read once, its values are looked up and
// changed in memory as the profile functions look them up, and it goes back in the encoding it
// came in, every line not changed left as it was (comments, blank lines, other sections).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The byte order mark the file started with; a UTF-16 file is held as UTF-8 in memory.
enum class IniEncoding : uint8_t { plain, utf8Mark, utf16Mark };

struct IniText {
    std::string text;                          // the file's bytes after its byte order mark
    IniEncoding encoding = IniEncoding::plain;
    bool whole = true;                         // false: larger than is read, and never written back
};

enum class IniRead { read, missing, failed };

// `missing` (no such file) gives an empty text; `failed` (held by another program, a folder)
// leaves out empty as well.
IniRead ReadIniFile(const char* path, IniText& out);
// Writes the text back over the file (created when missing), with its byte order mark. False when
// the file cannot be opened for writing or the write fails, or the text is not whole.
bool WriteIniFile(const char* path, const IniText& file);

// The value of `key` in `section` (both compared ignoring ASCII case; the first section and the
// first key of the name count): blanks around it trimmed and a pair of quotes around it taken
// off, as the profile functions read it. value and length point into file.text; false when the
// key is not there.
bool FindIniValue(const IniText& file, const char* section, const char* key, const char*& value, size_t& length);
// Writes `value` for the key: its line replaced, or a line added after the section's last
// one that is not blank, or the section added at the end of the file. nullptr removes the key's
// line.
void SetIniValue(IniText& file, const char* section, const char* key, const char* value);
// Removes the section's header when nothing but blank lines stands under it.
void RemoveEmptyIniSection(IniText& file, const char* section);
