#include "rail/rail_state.h"

#include "core/number_text.h"
#include "render/single_precision.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr DWORD flagBufferSize = 8;     // "1" or "0"
constexpr DWORD numberBufferSize = 16;  // "%d"

// The variable's text into a zero-filled buffer. A value too long for the buffer is not one the
// family writes: GetEnvironmentVariableA then answers the size it needs and leaves no terminated
// text, so it counts as absent.
template <DWORD Size>
bool ReadVariable(const char* name, char (&buffer)[Size])
{
    for (char& c : buffer)
        c = '\0';
    // On success the count leaves out the terminator, so 7 characters still fit a buffer of 8. An
    // empty variable answers 0 and counts as absent too.
    const DWORD length = GetEnvironmentVariableA(name, buffer, Size);
    return length != 0 && length < Size;
}

bool ReadFlag(const char* name)
{
    char text[flagBufferSize];
    return ReadVariable(name, text) && text[0] == '1';
}

bool ReadNumber(const char* name, int& out)
{
    char text[numberBufferSize];
    return ReadVariable(name, text) && ParseLeadingInteger(text, out);
}

void WriteNumber(const char* name, int value)
{
    char text[numberBufferSize];
    std::snprintf(text, sizeof text, "%d", value);
    SetEnvironmentVariableA(name, text);
}

}  // namespace

bool ReadRailCollapsed() { return ReadFlag(railCollapsedVariable); }

bool ReadRailMore() { return ReadFlag(railMoreVariable); }

float ReadColFactor()
{
    int thousandths = 0;
    // A factor out of range is dropped for 1.0, not clamped: 1121 gives 1.0, not 1.12.
    if (!ReadNumber(colFactorVariable, thousandths) || thousandths < 760 || thousandths > 1120)
        return 1.0f;
    return static_cast<float>(thousandths) / 1000.0f;
}

int ReadRailScroll(int maxScroll)
{
    int firstRow = 0;
    if (!ReadNumber(railScrollVariable, firstRow) || firstRow < 0 || maxScroll < 0)
        return 0;
    return firstRow > maxScroll ? maxScroll : firstRow;
}

void WriteRailCollapsed(bool collapsed) { SetEnvironmentVariableA(railCollapsedVariable, collapsed ? "1" : "0"); }

void WriteRailMore(bool open) { SetEnvironmentVariableA(railMoreVariable, open ? "1" : "0"); }

void WriteColFactor(float factor)
{
    // Adding a half before truncating rounds to the nearest thousandth: 0.9876 becomes 987.6, then
    // 988.1, and is written as 988.
    const float thousandths = RoundToSingle(RoundToSingle(factor * 1000.0f) + 0.5f);
    WriteNumber(colFactorVariable, static_cast<int>(std::trunc(thousandths)));
}

void WriteRailScroll(int firstRow) { WriteNumber(railScrollVariable, firstRow); }
