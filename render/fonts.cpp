#include "render/fonts.h"

#include "render/d3dx_runtime.h"
#include "render/single_precision.h"
#include "render/text_cache.h"
#include "render/typeface.h"

#include <cmath>
#include <cstring>

ScoreboardFontSet scoreboardFonts;
UiFontSet uiFonts;

namespace {

float scoreboardScale;           // scale of the last scoreboard build; 0 after a release
IDirect3DDevice9* uiDevice;      // device of the last UI build, not counted; null after a release
float uiScale;                   // UiScale of the last UI build; 0 after a release
const char* uiFace = fallbackFaceName;

// The scoreboard panel and the UI scale move in steps; smaller moves keep the set.
constexpr float scoreboardRebuildStep = 0.02f;
constexpr float uiRebuildStep = 0.01f;
constexpr int scoreboardMinHeight = 8;
constexpr int uiMinHeight = 11;

bool IsNearScale(float built, float wanted, float step)
{
    return std::fabs(RoundToSingle(built - wanted)) < step;
}

// One D3DXCreateFontA call; null when the runtime is missing or no font came back. With
// requireSuccess a failing result code counts as no font too.
ID3DXFont* TryCreateFont(IDirect3DDevice9* device, int height, UINT weight, DWORD precision, const char* face,
                         bool requireSuccess)
{
    CreateFontFunction create = GetCreateFontFunction();
    if (create == nullptr)
        return nullptr;
    ID3DXFont* font = nullptr;  // not every runtime writes it on failure
    HRESULT result = create(device, height, 0, weight, 1, FALSE, DEFAULT_CHARSET, precision, CLEARTYPE_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, face, &font);
    if (requireSuccess && FAILED(result))
        return nullptr;
    return font;
}

struct FaceRequest {
    const char* face;
    UINT weight;
};

// Asking for "Inter" at weight 600 would get the Regular face emboldened by the system (or whatever
// heavier Inter the machine has installed). With the SemiBold face registered, it is asked for by
// its own family name at the normal weight: it is that family's only face and weighs 600 already,
// and some systems (Wine) would embolden it again for a request above 500.
FaceRequest RequestFaceFor(const char* face, UINT weight)
{
    bool semiBold = weight == FW_SEMIBOLD && IsSemiBoldTypefaceRegistered();
    if (semiBold && std::strcmp(face, embeddedFaceName) == 0)
        return FaceRequest{embeddedSemiBoldFaceName, FW_NORMAL};
    return FaceRequest{face, weight};
}

// "Inter" whether or not the registration worked: the system may know the typeface anyway.
ID3DXFont* CreateScoreboardFont(IDirect3DDevice9* device, int height, UINT weight)
{
    const FaceRequest request = RequestFaceFor(embeddedFaceName, weight);
    ID3DXFont* font = TryCreateFont(device, height, request.weight, OUT_DEFAULT_PRECIS, request.face, true);
    if (font == nullptr)
        font = TryCreateFont(device, height, weight, OUT_DEFAULT_PRECIS, fallbackFaceName, true);
    return font;
}

ID3DXFont* CreateUiFont(IDirect3DDevice9* device, int base, UINT weight)
{
    int height = ScaledFontHeight(base, uiScale, uiMinHeight);
    const FaceRequest request = RequestFaceFor(uiFace, weight);
    ID3DXFont* font = TryCreateFont(device, height, request.weight, OUT_TT_PRECIS, request.face, false);
    if (font == nullptr)
        font = TryCreateFont(device, height, weight, OUT_TT_PRECIS, fallbackFaceName, false);
    return font;
}

void ReleaseFont(ID3DXFont*& font)
{
    if (font != nullptr) {
        font->Release();
        font = nullptr;
        ForgetTextCache();  // a new font may come to the same address
    }
}

}  // namespace

int ScaledFontHeight(int base, float scale, int minimum)
{
    int height = static_cast<int>(RoundToSingle(static_cast<float>(base) * scale) + 0.5f);
    return height < minimum ? minimum : height;
}

void CreateScoreboardFonts(IDirect3DDevice9* device, float scale)
{
    if (device == nullptr)
        return;
    bool complete = scoreboardFonts.title != nullptr && scoreboardFonts.row != nullptr && scoreboardFonts.rowBold != nullptr && scoreboardFonts.caption != nullptr;
    if (complete && IsNearScale(scoreboardScale, scale, scoreboardRebuildStep))
        return;
    ReleaseScoreboardFonts();
    RegisterEmbeddedTypeface();
    int rowHeight = ScaledFontHeight(19, scale, scoreboardMinHeight);
    scoreboardFonts.title = CreateScoreboardFont(device, ScaledFontHeight(22, scale, scoreboardMinHeight), FW_SEMIBOLD);
    scoreboardFonts.row = CreateScoreboardFont(device, rowHeight, FW_NORMAL);
    scoreboardFonts.rowBold = CreateScoreboardFont(device, rowHeight, FW_SEMIBOLD);
    scoreboardFonts.caption = CreateScoreboardFont(device, ScaledFontHeight(14, scale, scoreboardMinHeight), FW_SEMIBOLD);
    scoreboardScale = scale;
}

void ReleaseScoreboardFonts()
{
    ReleaseFont(scoreboardFonts.title);
    ReleaseFont(scoreboardFonts.row);
    ReleaseFont(scoreboardFonts.rowBold);
    ReleaseFont(scoreboardFonts.caption);
    scoreboardScale = 0.0f;
}

void CreateUiFonts(IDirect3DDevice9* device, float scale)
{
    if (uiDevice != nullptr && uiDevice != device)
        ReleaseUiFonts();
    if (!IsTypefaceRegistered())
        RegisterEmbeddedTypeface();
    uiFace = IsTypefaceRegistered() ? embeddedFaceName : fallbackFaceName;
    // Only the label font is looked at: a failing title or value font is not retried each frame.
    if (uiFonts.label != nullptr && IsNearScale(uiScale, scale, uiRebuildStep))
        return;
    ReleaseUiFonts();
    uiDevice = device;
    uiScale = scale;
    uiFonts.title = CreateUiFont(device, 24, FW_SEMIBOLD);
    uiFonts.label = CreateUiFont(device, 21, FW_NORMAL);
    uiFonts.value = CreateUiFont(device, 17, FW_NORMAL);
}

void ReleaseUiFonts()
{
    ReleaseFont(uiFonts.title);
    ReleaseFont(uiFonts.label);
    ReleaseFont(uiFonts.value);
    uiDevice = nullptr;
    uiScale = 0.0f;
}
