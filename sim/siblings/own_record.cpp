// The module's own identity record, returned by its export "Zavrin_GetModInfo" as every family
// member does. Its shape follows the module's file name (sibling_identity.h): a valid record in
// the main or "More settings" section, or one of the broken records a reader must survive.
#include "sim/siblings/family_record.h"
#include "sim/siblings/own_record.h"
#include "sim/siblings/sibling_faults.h"
#include "sim/siblings/sibling_identity.h"
#include "sim/siblings/sibling_log.h"

#include <d3d9.h>
#include <windows.h>

namespace {

FamilyModInfo ownRecord;

struct IconVertex {
    float x, y, z, rhw;
    DWORD color;
};

void __cdecl OpenOwnSettings(float x, float y)
{
    NoteRecordOpen(x, y);
    if (OwnIdentity().shape == RecordShape::closeFault)
        FaultOnNoAccessPage();
}

void __cdecl CloseOwnSettings()
{
    NoteRecordClose();
    if (OwnIdentity().shape == RecordShape::closeFault)
        FaultOnNoAccessPage();
}

// A one-byte boolean in AL; the upper bytes of EAX hold junk (see Zavrin_IsLowFps).
uint32_t __cdecl IsOwnSettingsOpen()
{
    const bool open = SiblingCounters().settingsOpen;
    NoteRecordOpenQuery(open);
    return 0x5A5A5A00u | (open ? 1u : 0u);
}

// A filled diamond of radius 6 in the caller's colour.
void __cdecl DrawOwnIcon(IDirect3DDevice9* device, float cx, float cy, uint32_t color)
{
    NoteRecordDrawIcon(device, cx, cy, color);
    if (device == nullptr)
        return;
    const IconVertex diamond[4] = {
        {cx, cy - 6.0f, 0.0f, 1.0f, color}, {cx + 6.0f, cy, 0.0f, 1.0f, color},
        {cx - 6.0f, cy, 0.0f, 1.0f, color}, {cx, cy + 6.0f, 0.0f, 1.0f, color},
    };
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, diamond, sizeof(IconVertex));
}

}  // namespace

void BuildOwnRecord()
{
    const SiblingIdentity& identity = OwnIdentity();
    const RecordShape shape = identity.shape;
    ownRecord = FamilyModInfo{};
    ownRecord.version = shape == RecordShape::version2 ? 2 : 1;
    ownRecord.modId = "fam";
    ownRecord.label = shape == RecordShape::emptyLabel ? "" : identity.label;
    ownRecord.shortLabel = shape == RecordShape::noShort     ? ""
                           : shape == RecordShape::nullShort ? nullptr
                                                             : identity.shortLabel;
    ownRecord.inMoreSection = shape == RecordShape::more ? 1 : 0;
    ownRecord.openSettings = shape == RecordShape::noOpen ? nullptr : OpenOwnSettings;
    ownRecord.closeSettings = CloseOwnSettings;
    ownRecord.isSettingsOpen = reinterpret_cast<FamilyIsOpenFn>(IsOwnSettingsOpen);
    ownRecord.drawIcon = shape == RecordShape::noIcon ? nullptr : DrawOwnIcon;
}

extern "C" __declspec(dllexport) const FamilyModInfo* __cdecl Zavrin_GetModInfo()
{
    NoteModInfoQuery();
    const RecordShape shape = OwnIdentity().shape;
    if (shape == RecordShape::fault)
        FaultOnNoAccessPage();
    else if (shape == RecordShape::raise)
        RaiseMicrosoftCppException();
    return &ownRecord;
}
