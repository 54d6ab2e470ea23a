/*
 * Turns a module handle or a record address into a FamilyMember and calls the functions stored in
 * one. Known siblings are filled from exports looked up by name, discovered members from the
 * record their module returns. Both paths leave missing functions null, and the call wrappers turn
 * null into false, so callers need no separate check before closing a window or drawing an icon.
 */
#include "family/member_calls.h"

#include "core/fault_guard.h"
#include "family/sibling_tables.h"

namespace {

// The one way into another member's code.
template <class Call>
bool CallMember(const void* function, Call&& call)
{
    // The null test comes first, so a missing function never enters the guard.
    return function != nullptr && Guarded(call);
}

// At most size - 1 characters of a member's text; runs inside the guard.
void CopyMemberText(const char* text, char* out, int size)
{
    int length = 0;
    // With size 96 the loop stops at length 95 at the latest, which leaves index 95 for the
    // terminator.
    for (; length < size - 1 && text[length] != '\0'; ++length)
        out[length] = text[length];
    out[length] = '\0';
}

// Runs inside the guard: the acceptance rule of the rail and the copy of what it draws from.
bool CopyAcceptedRecord(const ModInfo* info, FamilyMember& out)
{
    // The version is compared before the other fields are read, since their layout is known only
    // for version 1. The label's first character is read only once its pointer is known to be
    // non-null.
    if (info == nullptr || info->version != modInfoVersion || info->label == nullptr || info->label[0] == '\0'
        || info->openSettings == nullptr)
        return false;
    // The module field is not set here, because the record does not hold it: ReadMemberRecord
    // fills it in, and after CopyMemberRecord the caller does.
    out.siblingId = DiscoveredModId;
    out.info = info;
    CopyMemberText(info->label, out.label, memberLabelSize);
    const bool hasShort = info->shortLabel != nullptr && info->shortLabel[0] != '\0';
    CopyMemberText(hasShort ? info->shortLabel : info->label, out.shortLabel, memberShortLabelSize);
    out.inMoreSection = info->inMoreSection != 0;
    out.openSettings = info->openSettings;
    out.closeSettings = info->closeSettings;
    out.isSettingsOpen = info->isSettingsOpen;
    out.drawIcon = info->drawIcon;
    out.isLowFps = nullptr;
    return true;
}

// Either name may be null. Ids 11 and 13 have neither a close export nor a fallback, so their
// closeSettings ends up null and the closing sweep leaves them out.
FARPROC FindExportOrFallback(HMODULE module, const char* name, const char* fallback)
{
    FARPROC found = name != nullptr ? FindMemberExport(module, name) : nullptr;
    if (found == nullptr && fallback != nullptr)
        found = FindMemberExport(module, fallback);
    return found;
}

}  // namespace

bool OpenMemberSettings(const FamilyMember& member, float x, float y)
{
    const ModOpenSettingsFn open = member.openSettings;
    return CallMember(reinterpret_cast<const void*>(open), [open, x, y] { open(x, y); });
}

bool CloseMemberSettings(const FamilyMember& member)
{
    const ModCloseSettingsFn close = member.closeSettings;
    return CallMember(reinterpret_cast<const void*>(close), [close] { close(); });
}

bool DrawMemberIcon(const FamilyMember& member, IDirect3DDevice9* device, float cx, float cy, uint32_t color)
{
    const ModDrawIconFn draw = member.drawIcon;
    return CallMember(reinterpret_cast<const void*>(draw), [=] { draw(device, cx, cy, color); });
}

bool IsMemberFrameRateLow(const FamilyMember& member)
{
    const MemberQueryFn query = member.isLowFps;
    bool low = false;
    // The call has to stand left of &&, because low gets its answer there. After a fault the left
    // side is already false.
    return CallMember(reinterpret_cast<const void*>(query), [&] { low = query(); }) && low;
}

FARPROC FindMemberExport(HMODULE module, const char* name)
{
    FARPROC found = nullptr;
    if (module != nullptr && name != nullptr)
        Guarded([&] { found = GetProcAddress(module, name); });
    return found;
}

bool ResolveKnownMember(const LoadedModules& loaded, int32_t siblingId, FamilyMember& out)
{
    const SiblingExports* exports = FindSiblingExports(siblingId);
    if (exports == nullptr)
        return false;
    HMODULE module = FindSiblingModuleIn(loaded, siblingId);
    if (module == nullptr)
        return false;
    // Clears what an earlier use left in out: the closing sweep passes the same slot again when a
    // sibling had no close function. It also leaves the record, texts, isSettingsOpen and drawIcon
    // empty for known siblings.
    out = FamilyMember{};
    out.module = module;
    out.siblingId = siblingId;
    out.openSettings = reinterpret_cast<ModOpenSettingsFn>(
        FindExportOrFallback(module, exports->openExport, exports->fallbackOpenExport));
    out.closeSettings = reinterpret_cast<ModCloseSettingsFn>(
        FindExportOrFallback(module, exports->closeExport, exports->fallbackCloseExport));
    if (siblingId == lowFpsSiblingId)
        out.isLowFps = reinterpret_cast<MemberQueryFn>(FindMemberExport(module, isLowFpsExport));
    // True means only that the module is loaded; either function may still be null.
    return true;
}

bool ReadMemberRecord(HMODULE module, FARPROC getModInfo, FamilyMember& out)
{
    auto get = reinterpret_cast<ModGetInfoFn>(getModInfo);
    bool accepted = false;
    // The export call and the copy share one guard, since the returned pointer is as uncertain as
    // the call itself. A fault halfway leaves accepted false but may leave out partly filled, so
    // out counts only when the result is true.
    CallMember(reinterpret_cast<const void*>(get), [&] { accepted = CopyAcceptedRecord(get(), out); });
    if (accepted)
        out.module = module;
    return accepted;
}

bool CopyMemberRecord(const ModInfo* info, FamilyMember& out)
{
    bool accepted = false;
    return Guarded([&] { accepted = CopyAcceptedRecord(info, out); }) && accepted;
}
