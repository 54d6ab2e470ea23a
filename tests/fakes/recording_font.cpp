/*
 * Stands in for D3DX font creation and drawing by writing down what it is asked. Creation requests
 * go through a static function to the active factory, which logs each one, picks success or
 * failure from its switches and may make a font. Both text calls of a font meet in Record, which
 * stores the call and answers measurements with simple arithmetic. The active factory is a
 * file-wide pointer that nested factories save and put back, so they must be destroyed in reverse
 * order of creation.
 */
#include "fakes/recording_font.h"

#include "render/text_cache.h"

#include "render/d3dx_runtime.h"

#include <cstring>

namespace {

RecordingFontFactory* activeFactory;

}  // namespace

RecordingFont::RecordingFont() { ForgetTextCache(); }

RecordingFont::~RecordingFont() { ForgetTextCache(); }

HRESULT STDMETHODCALLTYPE RecordingFont::QueryInterface(REFIID riid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    // Only IUnknown is answered; a query for ID3DXFont itself gets E_NOINTERFACE and a null
    // pointer.
    if (riid == __uuidof(IUnknown)) {
        AddRef();
        *out = this;
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE RecordingFont::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references)); }
// Reaching zero deletes nothing: the factory owns the fonts it made, so a test can still read the
// count and the calls after the last release.
ULONG STDMETHODCALLTYPE RecordingFont::Release() { return static_cast<ULONG>(InterlockedDecrement(&references)); }

HRESULT STDMETHODCALLTYPE RecordingFont::GetDevice(IDirect3DDevice9** device)
{
    if (device != nullptr)
        *device = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingFont::GetDescA(D3DXFONT_DESCA* desc) { return D3DERR_NOTAVAILABLE; }
HRESULT STDMETHODCALLTYPE RecordingFont::GetDescW(D3DXFONT_DESCW* desc) { return D3DERR_NOTAVAILABLE; }
WINBOOL STDMETHODCALLTYPE RecordingFont::GetTextMetricsA(TEXTMETRICA* metrics) { return FALSE; }
WINBOOL STDMETHODCALLTYPE RecordingFont::GetTextMetricsW(TEXTMETRICW* metrics) { return FALSE; }
HDC STDMETHODCALLTYPE RecordingFont::GetDC() { return nullptr; }

HRESULT STDMETHODCALLTYPE RecordingFont::GetGlyphData(UINT glyph, IDirect3DTexture9** texture, RECT* blackbox,
                                                      POINT* cellinc)
{
    if (texture != nullptr)
        *texture = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingFont::PreloadCharacters(UINT first, UINT last) { return D3D_OK; }
HRESULT STDMETHODCALLTYPE RecordingFont::PreloadGlyphs(UINT first, UINT last) { return D3D_OK; }
HRESULT STDMETHODCALLTYPE RecordingFont::PreloadTextA(const char* text, INT count) { return D3D_OK; }
HRESULT STDMETHODCALLTYPE RecordingFont::PreloadTextW(const WCHAR* text, INT count) { return D3D_OK; }

INT STDMETHODCALLTYPE RecordingFont::DrawTextA(ID3DXSprite* sprite, const char* text, INT count, RECT* rect,
                                               DWORD format, D3DCOLOR color)
{
    std::string copy;
    // A negative count means zero-terminated text; otherwise exactly count bytes are read, so the
    // text needs no terminator.
    if (text != nullptr)
        copy = count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count));
    return Record(TextCall{copy, count, rect != nullptr ? *rect : RECT{}, format, color, sprite != nullptr},
                  copy.size(), rect);
}

INT STDMETHODCALLTYPE RecordingFont::DrawTextW(ID3DXSprite* sprite, const WCHAR* text, INT count, RECT* rect,
                                               DWORD format, D3DCOLOR color)
{
    std::wstring wide;
    if (text != nullptr)
        wide = count < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(count));
    // Three bytes per UTF-16 unit is always enough: a surrogate pair takes two units but only four
    // bytes. Empty text makes the conversion return 0, which leaves an empty string.
    std::string utf8(wide.size() * 3, '\0');
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0],
                                          static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    // The width comes from the UTF-16 length, not the UTF-8 one: "é" is stored as two bytes but
    // measures as one character.
    return Record(TextCall{utf8, count, rect != nullptr ? *rect : RECT{}, format, color, sprite != nullptr},
                  wide.size(), rect);
}

INT RecordingFont::Record(const TextCall& call, size_t characters, RECT* rect)
{
    // Stored before the rectangle is changed, so the record keeps the caller's input.
    textCalls.push_back(call);
    // With the default sizes, "abc" measured at left 5, top 2 gets right 35 and bottom 18. Line
    // breaks in the text add no height.
    if (rect != nullptr && (call.format & DT_CALCRECT) != 0) {
        rect->right = rect->left + charWidth * static_cast<LONG>(characters);
        rect->bottom = rect->top + lineHeight;
    }
    return characters == 0 ? 0 : lineHeight;
}

HRESULT STDMETHODCALLTYPE RecordingFont::OnLostDevice() { return D3D_OK; }
HRESULT STDMETHODCALLTYPE RecordingFont::OnResetDevice() { return D3D_OK; }

int RecordingFont::Measurements() const
{
    int count = 0;
    for (const TextCall& call : textCalls)
        count += (call.format & DT_CALCRECT) != 0 ? 1 : 0;
    return count;
}

RecordingFontFactory::RecordingFontFactory() : previous(activeFactory)
{
    // Create is static and finds its factory through this pointer, so an outer factory resumes as
    // soon as the pointer is put back.
    activeFactory = this;
    OverrideCreateFontFunction(&RecordingFontFactory::Create);
}

RecordingFontFactory::~RecordingFontFactory()
{
    activeFactory = previous;
    if (previous == nullptr)
        ForgetCreateFontFunction();
    // Fonts are deleted whatever their reference count, so no font pointer may be used after its
    // factory is gone.
    for (RecordingFont* font : fonts)
        delete font;  // always the concrete type
}

RecordingFont* RecordingFontFactory::FontOf(size_t request) const
{
    return request < madeFor.size() ? madeFor[request] : nullptr;
}

HRESULT WINAPI RecordingFontFactory::Create(IDirect3DDevice9* device, INT height, UINT width, UINT weight,
                                            UINT mipLevels, BOOL italic, DWORD charset, DWORD precision,
                                            DWORD quality, DWORD pitchAndFamily, LPCSTR face, ID3DXFont** outFont)
{
    RecordingFontFactory& factory = *activeFactory;
    factory.requests.push_back(FontRequest{device, height, width, weight, mipLevels, italic, charset, precision,
                                           quality, pitchAndFamily, face != nullptr ? face : ""});
    bool fail = factory.failAll || factory.failingFaces.count(factory.requests.back().face) != 0 ||
                factory.failingHeights.count(height) != 0;
    RecordingFont* font = nullptr;
    if ((!fail && !factory.succeedWithoutFont) || (fail && factory.failWithFont)) {
        font = new RecordingFont;
        factory.fonts.push_back(font);
    }
    // Pushed even when null, so that indexes here match those in requests.
    factory.madeFor.push_back(font);
    // Success without a font writes null; a failure writes only when failWithFont supplied a font.
    if (font != nullptr || !fail)  // a failing runtime may leave the out-pointer as it was
        *outFont = font;
    return fail ? D3DERR_INVALIDCALL : D3D_OK;
}

std::vector<TextCall> DrawnTexts(ID3DXFont* font)
{
    std::vector<TextCall> drawn;
    // The cast is unchecked: a non-null font must be a RecordingFont.
    if (font != nullptr)
        for (const TextCall& call : static_cast<RecordingFont*>(font)->textCalls)
            if ((call.format & DT_CALCRECT) == 0)
                drawn.push_back(call);
    return drawn;
}
