/*
 * Raises one of three deliberate faults: a read of a no-access page, a raised exception or an
 * int3. RaiseExportFaultIfAsked reads the environment variable afresh at each call and picks the
 * fault from the entry that bears the module's own name. That name comes from OwnIdentity, so
 * IdentifySibling has to run first, and PrepareSiblingFaults has to run before the page read.
 */
#include "sim/siblings/sibling_faults.h"

#include "sim/siblings/sibling_identity.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

// The pointee is volatile so that the read in FaultOnNoAccessPage, whose value is discarded, is
// still performed.
volatile uint32_t* noAccessPage;

enum class ExportFault { none, access, raise, breakpoint };

ExportFault FaultNamed(const char* kind, size_t length)
{
    // The kind is a slice of a longer text with no terminator of its own, so the length is
    // compared too: "accessible" gives none.
    if (length == 6 && _strnicmp(kind, "access", 6) == 0)
        return ExportFault::access;
    if (length == 5 && _strnicmp(kind, "throw", 5) == 0)
        return ExportFault::raise;
    if (length == 5 && _strnicmp(kind, "break", 5) == 0)
        return ExportFault::breakpoint;
    return ExportFault::none;
}

// The kind asked for this copy in the variable's text, or none.
ExportFault FaultAskedIn(const char* text)
{
    const char* ownName = OwnIdentity().fileName;
    const size_t ownLength = strlen(ownName);
    while (*text != '\0') {
        while (*text == ' ' || *text == ',')
            ++text;
        const char* entry = text;
        while (*text != '\0' && *text != ' ' && *text != ',')
            ++text;
        // The search stops at the entry's end, so a "=" in a later entry is not taken for this
        // one. After trailing separators the entry is empty and is skipped.
        const char* equals = static_cast<const char*>(memchr(entry, '=', text - entry));
        if (equals == nullptr || static_cast<size_t>(equals - entry) != ownLength ||
            _strnicmp(entry, ownName, ownLength) != 0)
            continue;
        // For "Arvelo.asi=throw" the "=" is at 10 and the end at 16, so the kind has 5 characters.
        // The first entry with the own name decides, even when its kind is unknown.
        return FaultNamed(equals + 1, static_cast<size_t>(text - equals - 1));
    }
    return ExportFault::none;
}

}  // namespace

void FaultOnNoAccessPage()
{
    (void)*noAccessPage;
}

void RaiseMicrosoftCppException()
{
    const ULONG_PTR arguments[3] = {0x19930520, 0, 0};
    RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, 3, arguments);
}

void RaiseBreakpoint()
{
    __asm__ __volatile__("int3");
}

void RaiseExportFaultIfAsked()
{
    char text[512] = {};
    const DWORD length = GetEnvironmentVariableA("SIM_SIBLING_FAULTS", text, sizeof text);
    // The length is 0 for an unset variable and at least 512 for a value that does not fit; a list
    // that is too long is ignored whole, not cut.
    if (length == 0 || length >= sizeof text)
        return;
    switch (FaultAskedIn(text)) {
    case ExportFault::access: FaultOnNoAccessPage(); break;
    case ExportFault::raise: RaiseMicrosoftCppException(); break;
    case ExportFault::breakpoint: RaiseBreakpoint(); break;
    case ExportFault::none: break;
    }
}

void PrepareSiblingFaults()
{
    noAccessPage = static_cast<volatile uint32_t*>(
        VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS));
}

void ReleaseSiblingFaults()
{
    if (noAccessPage != nullptr)
        VirtualFree(const_cast<uint32_t*>(noAccessPage), 0, MEM_RELEASE);
    noAccessPage = nullptr;
}
