#include "sim/host/text_recorder.h"

#include "sim/common/event_sink.h"
#include "sim/host/host_d3dx.h"
#include "sim/host/modules.h"

#include <d3dx9.h>

#include <string>
#include <vector>

namespace {

// ID3DXFont's table: IUnknown (3), GetDevice, GetDescA, GetDescW, GetTextMetricsA,
// GetTextMetricsW, GetDC, GetGlyphData, PreloadCharacters, PreloadGlyphs, PreloadTextA,
// PreloadTextW, then DrawTextA.
constexpr int drawTextAEntry = 14;

using DrawTextAFunction = INT(WINAPI*)(ID3DXFont*, ID3DXSprite*, LPCSTR, INT, RECT*, DWORD, D3DCOLOR);

DrawTextAFunction originalDrawTextA;
int64_t framesLeft;

// The texts recorded since recording last started, with their boxes.
struct RecordedText {
    std::string text;
    RECT box;
};
std::vector<RecordedText> recorded;

void RecordText(uintptr_t caller, LPCSTR text, INT count, const RECT* rect, DWORD format, D3DCOLOR color)
{
    const std::string content = count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count));
    EventFields fields;
    fields.Str("module", ModuleNameOf(caller)).Str("text", content);
    if (rect != nullptr)
        fields.Int("left", rect->left).Int("top", rect->top).Int("right", rect->right).Int("bottom", rect->bottom);
    fields.Hex("format", format).Hex("color", color);
    RecordSimEvent("text", fields);
    if (rect != nullptr)
        recorded.push_back({content, *rect});
}

INT WINAPI RecordingDrawTextA(ID3DXFont* font, ID3DXSprite* sprite, LPCSTR text, INT count, RECT* rect,
                              DWORD format, D3DCOLOR color)
{
    if (framesLeft > 0 && text != nullptr && (format & DT_CALCRECT) == 0)
        RecordText(reinterpret_cast<uintptr_t>(__builtin_return_address(0)), text, count, rect, format, color);
    return originalDrawTextA(font, sprite, text, count, rect, format, color);
}

bool RedirectDrawTextA(IDirect3DDevice9* device)
{
    ID3DXFont* font = nullptr;
    if (FAILED(CreateHostFont(device, 12, &font)) || font == nullptr)
        return false;
    void** table = *reinterpret_cast<void***>(font);
    DWORD oldProtection = 0;
    bool redirected = false;
    if (VirtualProtect(&table[drawTextAEntry], sizeof(void*), PAGE_READWRITE, &oldProtection)) {
        originalDrawTextA = reinterpret_cast<DrawTextAFunction>(table[drawTextAEntry]);
        table[drawTextAEntry] = reinterpret_cast<void*>(&RecordingDrawTextA);
        VirtualProtect(&table[drawTextAEntry], sizeof(void*), oldProtection, &oldProtection);
        redirected = true;
    }
    font->Release();
    return redirected;
}

}  // namespace

bool StartTextRecording(IDirect3DDevice9* device, int64_t frames)
{
    if (originalDrawTextA == nullptr && !RedirectDrawTextA(device))
        return false;
    framesLeft = frames;
    recorded.clear();
    return true;
}

bool FindRecordedText(const char* prefix, RECT& box)
{
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        if (it->text.rfind(prefix, 0) == 0) {
            box = it->box;
            return true;
        }
    }
    return false;
}

void EndTextRecordingFrame()
{
    if (framesLeft > 0)
        --framesLeft;
}
