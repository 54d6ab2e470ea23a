/*
 * Replaces the two DrawText entries in the D3DX font class's method table with functions that log
 * each drawn text and then call the original. StartTextRecording installs them once, sets the
 * number of frames and empties the list of kept texts. EndTextRecordingFrame counts down; at zero
 * the replacements stay in place but only pass calls on. The kept texts outlast the countdown, so
 * FindRecordedText can still look them up until the next start.
 */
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
// PreloadTextW, then DrawTextA and DrawTextW.
constexpr int drawTextAEntry = 14;
constexpr int drawTextWEntry = 15;

using DrawTextAFunction = INT(WINAPI*)(ID3DXFont*, ID3DXSprite*, LPCSTR, INT, RECT*, DWORD, D3DCOLOR);
using DrawTextWFunction = INT(WINAPI*)(ID3DXFont*, ID3DXSprite*, LPCWSTR, INT, RECT*, DWORD, D3DCOLOR);

// Null until the table has been redirected, which is how StartTextRecording tells a first call
// from a later one.
DrawTextAFunction originalDrawTextA;
DrawTextWFunction originalDrawTextW;
int64_t framesLeft;
int insideDrawTextA;  // Wine's DrawTextA draws through the font's own DrawTextW: recorded once

// The texts recorded since recording last started, with their boxes.
struct RecordedText {
    std::string text;
    RECT box;
};
std::vector<RecordedText> recorded;

std::string Utf8Of(const wchar_t* text, int count)
{
    // Three bytes per UTF-16 unit is the most UTF-8 needs: the euro sign is one unit and three
    // bytes, a surrogate pair two units and four bytes. A failed conversion gives an empty string.
    std::string utf8(static_cast<size_t>(count) * 3, '\0');
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, count, &utf8[0], static_cast<int>(utf8.size()), nullptr,
                                          nullptr);
    utf8.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    return utf8;
}

// An ANSI text in the process's code page, as the font reads it.
std::string Utf8OfAnsi(LPCSTR text, INT count)
{
    // A negative count means the text is null-terminated; otherwise it need not be, and only
    // `count` bytes are read.
    const int length = count < 0 ? static_cast<int>(std::string(text).size()) : count;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    const int units = MultiByteToWideChar(CP_ACP, 0, text, length, &wide[0], length);
    return Utf8Of(wide.data(), units > 0 ? units : 0);
}

std::string Utf8OfWide(LPCWSTR text, INT count)
{
    return Utf8Of(text, count < 0 ? static_cast<int>(std::wstring(text).size()) : count);
}

// `caller` is an address inside the module that drew. A text without a rectangle is logged but not
// kept, as it has no box to point at.
void RecordText(uintptr_t caller, const std::string& content, const RECT* rect, DWORD format, D3DCOLOR color)
{
    EventFields fields;
    fields.Str("module", ModuleNameOf(caller)).Str("text", content);
    if (rect != nullptr)
        fields.Int("left", rect->left).Int("top", rect->top).Int("right", rect->right).Int("bottom", rect->bottom);
    fields.Hex("format", format).Hex("color", color);
    RecordSimEvent("text", fields);
    if (rect != nullptr)
        recorded.push_back({content, *rect});
}

// With DT_CALCRECT the font only measures and draws nothing.
bool Recorded(const void* text, DWORD format) { return framesLeft > 0 && text != nullptr && (format & DT_CALCRECT) == 0; }

INT WINAPI RecordingDrawTextA(ID3DXFont* font, ID3DXSprite* sprite, LPCSTR text, INT count, RECT* rect,
                              DWORD format, D3DCOLOR color)
{
    // The return address has to be read in this function, which the module calls directly; in a
    // helper it would point back into this code.
    if (Recorded(text, format) && insideDrawTextA == 0)
        RecordText(reinterpret_cast<uintptr_t>(__builtin_return_address(0)), Utf8OfAnsi(text, count), rect, format,
                   color);
    ++insideDrawTextA;
    const INT result = originalDrawTextA(font, sprite, text, count, rect, format, color);
    --insideDrawTextA;
    return result;
}

INT WINAPI RecordingDrawTextW(ID3DXFont* font, ID3DXSprite* sprite, LPCWSTR text, INT count, RECT* rect,
                              DWORD format, D3DCOLOR color)
{
    if (Recorded(text, format) && insideDrawTextA == 0)
        RecordText(reinterpret_cast<uintptr_t>(__builtin_return_address(0)), Utf8OfWide(text, count), rect, format,
                   color);
    return originalDrawTextW(font, sprite, text, count, rect, format, color);
}

// Makes the one table slot writable, swaps it and restores the page's protection. The last call
// reuses oldProtection because VirtualProtect fails without a place for the old value.
bool RedirectEntry(void** table, int entry, void* replacement, void*& original)
{
    DWORD oldProtection = 0;
    if (!VirtualProtect(&table[entry], sizeof(void*), PAGE_READWRITE, &oldProtection))
        return false;
    original = table[entry];
    table[entry] = replacement;
    VirtualProtect(&table[entry], sizeof(void*), oldProtection, &oldProtection);
    return true;
}

bool RedirectDrawText(IDirect3DDevice9* device)
{
    ID3DXFont* font = nullptr;
    if (FAILED(CreateHostFont(device, 12, &font)) || font == nullptr)
        return false;
    // A COM object begins with the pointer to its method table. The table belongs to the class, so
    // the change outlives this font, which is made only to reach it.
    void** table = *reinterpret_cast<void***>(font);
    void* a = nullptr;
    void* w = nullptr;
    const bool redirected = RedirectEntry(table, drawTextWEntry, reinterpret_cast<void*>(&RecordingDrawTextW), w) &&
                            RedirectEntry(table, drawTextAEntry, reinterpret_cast<void*>(&RecordingDrawTextA), a);
    originalDrawTextW = reinterpret_cast<DrawTextWFunction>(w);
    originalDrawTextA = reinterpret_cast<DrawTextAFunction>(a);
    font->Release();
    return redirected;
}

}  // namespace

bool StartTextRecording(IDirect3DDevice9* device, int64_t frames)
{
    // Redirecting a second time would save the recording function as its own original, and the
    // next draw would call itself without end.
    if (originalDrawTextA == nullptr && !RedirectDrawText(device))
        return false;
    framesLeft = frames;
    recorded.clear();
    return true;
}

bool FindRecordedText(const char* prefix, RECT& box)
{
    // Goes from newest to oldest, so a text drawn again in a later frame gives its latest box.
    // rfind with position 0 tests the start of the string only; `box` is left untouched when
    // nothing matches.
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
