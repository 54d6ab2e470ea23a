// The module as a reader of another family member's record, the way a sibling uses the
// plug-in's: it finds the member by module name, calls its "Zavrin_GetModInfo" and then the
// record's functions through cdecl pointers. Driven by the game host:
//   SimSiblingCommand("use-family MODULE open X Y | close | query | draw-icon CX CY 0xAARRGGBB
//                      | draw-icon off")
//   SimSiblingFrame(device)   once per frame: draws the armed icon through the record.
// Calls into the member are not guarded: a fault in its record is the member's crash.
#include "sim/common/event_sink.h"
#include "sim/siblings/family_record.h"
#include "sim/siblings/sibling_identity.h"

#include <d3d9.h>
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ArmedIcon {
    bool armed = false;
    std::string module;
    HMODULE handle = nullptr;
    const FamilyModInfo* info = nullptr;
    float cx = 0.0f;
    float cy = 0.0f;
    uint32_t color = 0;
};

ArmedIcon armedIcon;

EventFields FamilyFields(const std::string& module)
{
    return EventFields().Str("module", module).Str("by", OwnIdentity().fileName);
}

bool ParseFloat(const std::string& text, float& value)
{
    char* end = nullptr;
    value = strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool ParseColor(const std::string& text, uint32_t& value)
{
    char* end = nullptr;
    value = static_cast<uint32_t>(strtoul(text.c_str(), &end, 0));
    return !text.empty() && *end == '\0';
}

void RecordFamilyRecord(const std::string& module, const FamilyModInfo* info)
{
    const bool reservedZero = info->reserved[0] == 0 && info->reserved[1] == 0 && info->reserved[2] == 0;
    RecordSimEvent("family_record", FamilyFields(module)
        .Int("version", info->version).Str("label", info->label).Str("short_label", info->shortLabel)
        .Int("in_more", info->inMoreSection).Bool("reserved_zero", reservedZero)
        .Bool("has_open", info->openSettings != nullptr).Bool("has_close", info->closeSettings != nullptr)
        .Bool("has_query", info->isSettingsOpen != nullptr).Bool("has_icon", info->drawIcon != nullptr)
        .Hex("address", reinterpret_cast<uintptr_t>(info)));
}

// The member's module and record, or null with a family_missing record saying why.
const FamilyModInfo* FetchFamilyRecord(const std::string& module, HMODULE& handle)
{
    handle = GetModuleHandleA(module.c_str());
    const char* missing = nullptr;
    auto getModInfo = reinterpret_cast<FamilyGetModInfoFn>(
        handle != nullptr ? GetProcAddress(handle, "Zavrin_GetModInfo") : nullptr);
    const FamilyModInfo* info = getModInfo != nullptr ? getModInfo() : nullptr;
    if (handle == nullptr)
        missing = "module";
    else if (getModInfo == nullptr)
        missing = "export";
    else if (info == nullptr)
        missing = "record";
    if (missing != nullptr) {
        RecordSimEvent("family_missing", FamilyFields(module).Str("reason", missing));
        return nullptr;
    }
    RecordFamilyRecord(module, info);
    return info;
}

enum class FamilyOperation { open, close, query, drawIcon, drawIconOff };

struct FamilyCommand {
    std::string module;
    FamilyOperation operation = FamilyOperation::query;
    float x = 0.0f;  // open: the window corner; draw-icon: the icon centre
    float y = 0.0f;
    uint32_t color = 0;
};

// "use-family MODULE OPERATION ARGUMENTS"; false when the words fit no operation.
bool ParseFamilyCommand(const std::vector<std::string>& words, FamilyCommand& command)
{
    if (words.size() < 3 || words[0] != "use-family")
        return false;
    command.module = words[1];
    const std::string& operation = words[2];
    if (operation == "open") {
        command.operation = FamilyOperation::open;
        return words.size() == 5 && ParseFloat(words[3], command.x) && ParseFloat(words[4], command.y);
    }
    if (operation == "draw-icon" && words.size() == 4) {
        command.operation = FamilyOperation::drawIconOff;
        return words[3] == "off";
    }
    if (operation == "draw-icon") {
        command.operation = FamilyOperation::drawIcon;
        return words.size() == 6 && ParseFloat(words[3], command.x) && ParseFloat(words[4], command.y) &&
               ParseColor(words[5], command.color);
    }
    command.operation = operation == "close" ? FamilyOperation::close : FamilyOperation::query;
    return words.size() == 3 && (operation == "close" || operation == "query");
}

// Calls the record's function for the command (a missing member or function: nothing).
void UseRecord(const FamilyCommand& command, HMODULE handle, const FamilyModInfo* info)
{
    switch (command.operation) {
    case FamilyOperation::open:
        if (info != nullptr && info->openSettings != nullptr)
            info->openSettings(command.x, command.y);
        break;
    case FamilyOperation::close:
        if (info != nullptr && info->closeSettings != nullptr)
            info->closeSettings();
        break;
    case FamilyOperation::query:
        if (info != nullptr && info->isSettingsOpen != nullptr) {
            const bool open = info->isSettingsOpen() != 0;  // AL only
            RecordSimEvent("family_query_result", FamilyFields(command.module).Bool("open", open));
        }
        break;
    case FamilyOperation::drawIcon:
        armedIcon = ArmedIcon{info != nullptr, command.module, handle, info, command.x, command.y, command.color};
        break;
    case FamilyOperation::drawIconOff:
        armedIcon = ArmedIcon{};
        break;
    }
}

// Render states the icon needs that the host's frame does not give: blending on, no depth test.
struct SavedIconStates {
    DWORD alphaBlend, sourceBlend, destinationBlend, depth;
};

SavedIconStates SetIconStates(IDirect3DDevice9* device)
{
    SavedIconStates saved = {};
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &saved.alphaBlend);
    device->GetRenderState(D3DRS_SRCBLEND, &saved.sourceBlend);
    device->GetRenderState(D3DRS_DESTBLEND, &saved.destinationBlend);
    device->GetRenderState(D3DRS_ZENABLE, &saved.depth);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    return saved;
}

void RestoreIconStates(IDirect3DDevice9* device, const SavedIconStates& saved)
{
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, saved.alphaBlend);
    device->SetRenderState(D3DRS_SRCBLEND, saved.sourceBlend);
    device->SetRenderState(D3DRS_DESTBLEND, saved.destinationBlend);
    device->SetRenderState(D3DRS_ZENABLE, saved.depth);
}

}  // namespace

// 1 when the command was understood (whether or not the member was there), 0 otherwise.
extern "C" __declspec(dllexport) int SimSiblingCommand(const char* text)
{
    std::istringstream stream(text != nullptr ? text : "");
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    FamilyCommand command;
    if (!ParseFamilyCommand(words, command))
        return 0;
    HMODULE handle = nullptr;
    const FamilyModInfo* info = FetchFamilyRecord(command.module, handle);
    UseRecord(command, handle, info);
    return 1;
}

extern "C" __declspec(dllexport) void SimSiblingFrame(IDirect3DDevice9* device)
{
    if (!armedIcon.armed)
        return;
    // The member may have been unloaded since the icon was armed.
    const bool present = GetModuleHandleA(armedIcon.module.c_str()) == armedIcon.handle;
    const bool called = present && device != nullptr && armedIcon.info->drawIcon != nullptr;
    if (called) {
        const SavedIconStates saved = SetIconStates(device);
        armedIcon.info->drawIcon(device, armedIcon.cx, armedIcon.cy, armedIcon.color);
        RestoreIconStates(device, saved);
    }
    RecordSimEvent("family_draw_icon", FamilyFields(armedIcon.module).Bool("called", called)
                                           .Float("cx", armedIcon.cx).Float("cy", armedIcon.cy)
                                           .Hex("color", armedIcon.color));
}
