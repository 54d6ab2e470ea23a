#include "family/member_calls.h"

#include "core/fault_guard.h"

namespace {

// The one way into another member's code.
template <class Call>
bool CallMember(const void* function, Call&& call)
{
    return function != nullptr && Guarded(call);
}

// At most size - 1 characters of a member's text; runs inside the guard.
void CopyMemberText(const char* text, char* out, int size)
{
    int length = 0;
    for (; length < size - 1 && text[length] != '\0'; ++length)
        out[length] = text[length];
    out[length] = '\0';
}

// Runs inside the guard: the acceptance rule of the rail and the copy of what it draws from.
bool CopyAcceptedRecord(const ModInfo* info, DiscoveredMod& out)
{
    if (info == nullptr || info->version != modInfoVersion || info->label == nullptr || info->label[0] == '\0'
        || info->openSettings == nullptr)
        return false;
    out.info = info;
    CopyMemberText(info->label, out.label, memberLabelSize);
    const bool hasShort = info->shortLabel != nullptr && info->shortLabel[0] != '\0';
    CopyMemberText(hasShort ? info->shortLabel : info->label, out.shortLabel, memberShortLabelSize);
    out.inMoreSection = info->inMoreSection != 0;
    out.openSettings = info->openSettings;
    out.closeSettings = info->closeSettings;
    out.isSettingsOpen = info->isSettingsOpen;
    out.drawIcon = info->drawIcon;
    return true;
}

}  // namespace

bool CallMemberOpen(ModOpenSettingsFn open, float x, float y)
{
    return CallMember(reinterpret_cast<const void*>(open), [open, x, y] { open(x, y); });
}

bool CallMemberClose(ModCloseSettingsFn close)
{
    return CallMember(reinterpret_cast<const void*>(close), [close] { close(); });
}

bool CallMemberDrawIcon(ModDrawIconFn draw, IDirect3DDevice9* device, float cx, float cy, uint32_t color)
{
    return CallMember(reinterpret_cast<const void*>(draw), [=] { draw(device, cx, cy, color); });
}

bool AskMember(MemberQueryFn query, bool& answer)
{
    bool said = false;
    const bool answered = CallMember(reinterpret_cast<const void*>(query), [&] { said = query(); });
    answer = answered && said;
    return answered;
}

FARPROC FindMemberExport(HMODULE module, const char* name)
{
    FARPROC found = nullptr;
    if (module != nullptr && name != nullptr)
        Guarded([&] { found = GetProcAddress(module, name); });
    return found;
}

bool ReadMemberRecord(HMODULE module, FARPROC getModInfo, DiscoveredMod& out)
{
    auto get = reinterpret_cast<ModGetInfoFn>(getModInfo);
    bool accepted = false;
    CallMember(reinterpret_cast<const void*>(get), [&] { accepted = CopyAcceptedRecord(get(), out); });
    if (accepted)
        out.module = module;
    return accepted;
}

bool CopyMemberRecord(const ModInfo* info, DiscoveredMod& out)
{
    bool accepted = false;
    return Guarded([&] { accepted = CopyAcceptedRecord(info, out); }) && accepted;
}
