// A stand-in ID3DXFont and D3DXCreateFontA for unit tests. The font records its DrawTextA and
// DrawTextW calls (a wide text as UTF-8) and measures a text as charWidth pixels per character
// (per byte of an ANSI text, per UTF-16 unit of a wide one); the factory records every creation
// request and can be told to fail for a face or for everything.
#pragma once

#include <d3d9.h>
#include <d3dx9core.h>

#include <set>
#include <string>
#include <vector>

struct TextCall {
    std::string text;  // a wide text in UTF-8
    INT count;
    RECT rect;      // as passed in
    DWORD format;
    D3DCOLOR color;
    bool withSprite;
};

class RecordingFont : public ID3DXFont {
public:
    std::vector<TextCall> textCalls;
    LONG charWidth = 10;
    LONG lineHeight = 16;
    LONG references = 1;

    // The plug-in forgets what it measured whenever it releases a font, since a new font may
    // come to the same address; fakes come and go without that release, so they forget it here.
    RecordingFont();
    virtual ~RecordingFont();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // ID3DXFont
    HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice9** device) override;
    HRESULT STDMETHODCALLTYPE GetDescA(D3DXFONT_DESCA* desc) override;
    HRESULT STDMETHODCALLTYPE GetDescW(D3DXFONT_DESCW* desc) override;
    WINBOOL STDMETHODCALLTYPE GetTextMetricsA(TEXTMETRICA* metrics) override;
    WINBOOL STDMETHODCALLTYPE GetTextMetricsW(TEXTMETRICW* metrics) override;
    HDC STDMETHODCALLTYPE GetDC() override;
    HRESULT STDMETHODCALLTYPE GetGlyphData(UINT glyph, IDirect3DTexture9** texture, RECT* blackbox,
                                           POINT* cellinc) override;
    HRESULT STDMETHODCALLTYPE PreloadCharacters(UINT first, UINT last) override;
    HRESULT STDMETHODCALLTYPE PreloadGlyphs(UINT first, UINT last) override;
    HRESULT STDMETHODCALLTYPE PreloadTextA(const char* text, INT count) override;
    HRESULT STDMETHODCALLTYPE PreloadTextW(const WCHAR* text, INT count) override;
    INT STDMETHODCALLTYPE DrawTextA(ID3DXSprite* sprite, const char* text, INT count, RECT* rect, DWORD format,
                                    D3DCOLOR color) override;
    INT STDMETHODCALLTYPE DrawTextW(ID3DXSprite* sprite, const WCHAR* text, INT count, RECT* rect, DWORD format,
                                    D3DCOLOR color) override;
    HRESULT STDMETHODCALLTYPE OnLostDevice() override;
    HRESULT STDMETHODCALLTYPE OnResetDevice() override;

    // Text calls with DT_CALCRECT (measurements) and without (drawing).
    int Measurements() const;

private:
    // Keeps the call; a measurement gets charWidth a character. The font's answer: the height.
    INT Record(const TextCall& call, size_t characters, RECT* rect);
};

struct FontRequest {
    IDirect3DDevice9* device;
    INT height;
    UINT width, weight, mipLevels;
    BOOL italic;
    DWORD charset, precision, quality, pitchAndFamily;
    std::string face;
};

// While one exists, RecordingFontFactory::Create stands for D3DXCreateFontA (the newest factory
// answers; when the last one goes, the real lookup is back). Fonts it made stay alive with the
// factory, so released ones can still be inspected.
class RecordingFontFactory {
public:
    RecordingFontFactory();
    ~RecordingFontFactory();

    std::vector<FontRequest> requests;
    std::vector<RecordingFont*> fonts;      // every font made, in order
    std::set<std::string> failingFaces;     // requests for these faces fail
    std::set<INT> failingHeights;           // requests for these heights fail
    bool failAll = false;
    bool failWithFont = false;   // a failure still hands out a font object (result code only)
    bool succeedWithoutFont = false;  // success code but no font object

    // The font made for the request with this index, or null.
    RecordingFont* FontOf(size_t request) const;

    static HRESULT WINAPI Create(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels,
                                 BOOL italic, DWORD charset, DWORD precision, DWORD quality,
                                 DWORD pitchAndFamily, LPCSTR face, ID3DXFont** outFont);

private:
    RecordingFontFactory* previous;
    std::vector<RecordingFont*> madeFor;  // per request, the font handed out (or null)
};

// The texts drawn with a font (a RecordingFont) in order, its measuring calls (DT_CALCRECT) left
// out; none for a null font.
std::vector<TextCall> DrawnTexts(ID3DXFont* font);
