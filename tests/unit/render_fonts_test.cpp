/*
 * Builds the scoreboard font set (four fonts) and the UI font set (three) against fakes and checks
 * what they ask for: height, face, weight, and when a set is kept, rebuilt or falls back to
 * another face. A create call leads to font requests, which a factory logs and answers; the tests
 * compare that log with the pointers in scoreboardFonts and uiFonts. Both sets are globals, so the
 * fixture releases them around each test and swaps RecordAddFont in for the GDI registration call.
 * The last two tests cover the lookup of D3DXCreateFontA, first with a fake loader and then with
 * the real one.
 */
#include "render/d3dx_runtime.h"
#include "render/fonts.h"
#include "render/typeface.h"

#include "fakes/recording_device.h"
#include "fakes/recording_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AddFontCall {
    const void* data;
    DWORD size;
    const void* reserved;
    bool countGiven;
};

// At namespace scope because RecordAddFont is a plain function pointer with no context argument;
// SetUp must therefore reset this and the settings below, or one test's calls would count in the
// next.
std::vector<AddFontCall> addFontCalls;
HANDLE addFontResult;
// The number of fonts reported through outCount. It is separate from the handle so that a test can
// return a valid handle together with a count of 0, which has to be treated as a failed
// registration.
DWORD addFontCount;
size_t failingAddFontCall = SIZE_MAX;  // this call (counted from 0) returns no handle

HANDLE WINAPI RecordAddFont(PVOID data, DWORD size, PVOID reserved, DWORD* outCount)
{
    // Logged before the return value is chosen, so size() - 1 below is the index of the current
    // call. With failingAddFontCall at 1 the first call succeeds and the second returns nullptr;
    // SIZE_MAX matches no call.
    addFontCalls.push_back(AddFontCall{data, size, reserved, outCount != nullptr});
    if (outCount != nullptr)
        *outCount = addFontCount;
    return addFontCalls.size() - 1 == failingAddFontCall ? nullptr : addFontResult;
}

// Fake D3DX and GDI registration; both font sets start released and end released.
class FontSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sets outlive a test, and a set left at the same scale would be kept instead of built
        // again, so the request counts of the next test would come out too low.
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
        addFontCalls.clear();
        addFontResult = reinterpret_cast<HANDLE>(0x1234);
        addFontCount = 1;
        failingAddFontCall = SIZE_MAX;
        // Installing a function also makes registration start over, even when it is the same
        // function as before; the last part of TypefaceIsRegisteredOnceFromTheEmbeddedFile relies
        // on this.
        UseAddFontFunction(RecordAddFont);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the factory and the devices still
        // exist while the fonts are released.
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
        UseAddFontFunction(AddFontMemResourceEx);
    }
    // Pass the value of factory.requests.size() taken just before a create call to get the heights
    // of that build alone, in the order they were requested.
    std::vector<int> HeightsFrom(size_t first) const
    {
        std::vector<int> heights;
        for (size_t i = first; i < factory.requests.size(); ++i)
            heights.push_back(factory.requests[i].height);
        return heights;
    }
    std::vector<std::string> Faces() const
    {
        std::vector<std::string> faces;
        for (const FontRequest& request : factory.requests)
            faces.push_back(request.face);
        return faces;
    }

    RecordingFontFactory factory;
    // A second device with its own address, for the test where only the device changes between two
    // calls.
    RecordingDevice device, otherDevice;
};

using Strings = std::vector<std::string>;

// The row at scale 1 gives the base heights. A height is multiplied by the scale, rounded with
// halves going up, and only then raised to the minimum of its set, 8 or 11. At 1.5 the row font is
// 19 × 1.5 = 28.5, so 29; at 0.5 the caption is 7, raised to 8.
TEST_F(FontSets, HeightsRoundThenRiseToTheSetMinimum)
{
    struct Case {
        float scale;
        std::vector<int> scoreboard;  // title, row, row bold, caption
        std::vector<int> ui;          // title, label, value
    } cases[] = {
        {1.0f, {22, 19, 19, 14}, {24, 21, 17}},
        {0.3f, {8, 8, 8, 8}, {11, 11, 11}},     // 14 × 0.3 → 4, raised to 8; 17 × 0.3 → 5, raised to 11
        {0.5f, {11, 10, 10, 8}, {12, 11, 11}},  // 19 × 0.5 = 9.5 rounds up; 17 × 0.5 → 9, raised to 11
        {1.5f, {33, 29, 29, 21}, {36, 32, 26}},
    };
    for (const Case& c : cases) {
        // The log runs on through all cases, so the start of each build is noted right before its
        // create call.
        size_t first = factory.requests.size();
        CreateScoreboardFonts(&device, c.scale);
        EXPECT_EQ(HeightsFrom(first), c.scoreboard) << c.scale;
        first = factory.requests.size();
        CreateUiFonts(&device, c.scale);
        EXPECT_EQ(HeightsFrom(first), c.ui) << c.scale;
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
    }
}

// Weight 600 asks for the registered SemiBold face by its own family name, at the normal weight.
TEST_F(FontSets, ScoreboardSetAsksForInterWithItsOwnParameters)
{
    CreateScoreboardFonts(&device, 1.0f);
    ASSERT_EQ(factory.requests.size(), 4u);
    const UINT weights[] = {400, 400, 400, 400};
    const char* faces[] = {"Inter Semi Bold", "Inter", "Inter Semi Bold", "Inter Semi Bold"};
    for (size_t i = 0; i < 4; ++i) {
        const FontRequest& r = factory.requests[i];
        EXPECT_EQ(r.device, &device);
        EXPECT_EQ(r.width, 0u);
        EXPECT_EQ(r.weight, weights[i]) << i;
        EXPECT_EQ(r.mipLevels, 1u);
        EXPECT_FALSE(r.italic);
        EXPECT_EQ(r.charset, static_cast<DWORD>(DEFAULT_CHARSET));
        EXPECT_EQ(r.precision, static_cast<DWORD>(OUT_DEFAULT_PRECIS));
        EXPECT_EQ(r.quality, static_cast<DWORD>(CLEARTYPE_QUALITY));
        EXPECT_EQ(r.pitchAndFamily, 0u);
        EXPECT_EQ(r.face, faces[i]) << i;
    }
    // FontOf(i) is the font handed out for request i, so these lines tie the order of the requests
    // to the fields: a swap of row and rowBold would show here even if all the parameters were
    // right.
    EXPECT_EQ(scoreboardFonts.title, factory.FontOf(0));
    EXPECT_EQ(scoreboardFonts.row, factory.FontOf(1));
    EXPECT_EQ(scoreboardFonts.rowBold, factory.FontOf(2));
    EXPECT_EQ(scoreboardFonts.caption, factory.FontOf(3));
}

// Differs from the scoreboard set in the precision, OUT_TT_PRECIS instead of OUT_DEFAULT_PRECIS,
// and in that only the title uses the semi-bold face.
TEST_F(FontSets, UiSetAsksForInterWithItsOwnParameters)
{
    CreateUiFonts(&device, 1.0f);
    ASSERT_EQ(factory.requests.size(), 3u);
    const UINT weights[] = {400, 400, 400};
    const char* faces[] = {"Inter Semi Bold", "Inter", "Inter"};
    for (size_t i = 0; i < 3; ++i) {
        const FontRequest& r = factory.requests[i];
        EXPECT_EQ(r.device, &device);
        EXPECT_EQ(r.weight, weights[i]) << i;
        EXPECT_EQ(r.width, 0u);
        EXPECT_EQ(r.mipLevels, 1u);
        EXPECT_FALSE(r.italic);
        EXPECT_EQ(r.charset, static_cast<DWORD>(DEFAULT_CHARSET));
        EXPECT_EQ(r.precision, static_cast<DWORD>(OUT_TT_PRECIS));
        EXPECT_EQ(r.quality, static_cast<DWORD>(CLEARTYPE_QUALITY));
        EXPECT_EQ(r.pitchAndFamily, 0u);
        EXPECT_EQ(r.face, faces[i]) << i;
    }
    EXPECT_EQ(uiFonts.title, factory.FontOf(0));
    EXPECT_EQ(uiFonts.label, factory.FontOf(1));
    EXPECT_EQ(uiFonts.value, factory.FontOf(2));
}

TEST_F(FontSets, ScaleMovesBelowTheStepKeepTheSet)
{
    // Compared in float with a strict "<": 0.04f − 0.02f is exactly 0.02f, so that move
    // rebuilds; in double against 0.02 it would not.
    struct Case {
        bool scoreboard;
        float first, second;
        size_t builds;
    } cases[] = {
        {true, 1.0f, 1.019f, 1}, {true, 1.0f, 1.03f, 2}, {true, 1.0f, 0.981f, 1},
        {true, 1.0f, 1.0f, 1},   {true, 0.02f, 0.04f, 2},
        {false, 1.0f, 1.009f, 1}, {false, 1.0f, 1.02f, 2}, {false, 1.0f, 0.991f, 1},
        {false, 1.0f, 1.0f, 1},  {false, 0.01f, 0.02f, 2},
    };
    for (const Case& c : cases) {
        size_t first = factory.requests.size();
        // The requests of one build when no font fails, which holds here; it turns a request count
        // into a build count, for example 8 / 4 = 2.
        size_t perBuild = c.scoreboard ? 4 : 3;
        auto create = c.scoreboard ? CreateScoreboardFonts : CreateUiFonts;
        create(&device, c.first);
        // The first build's fonts have to be noted before the second create call, which may append
        // its own fonts to the same list.
        std::vector<RecordingFont*> built(factory.fonts.end() - perBuild, factory.fonts.end());
        create(&device, c.second);
        EXPECT_EQ((factory.requests.size() - first) / perBuild, c.builds)
            << (c.scoreboard ? "scoreboard " : "ui ") << c.first << " then " << c.second;
        if (c.builds == 2) {
            for (RecordingFont* font : built)
                EXPECT_EQ(font->references, 0) << "the first build is released before the second";
        }
        // The next case often starts at the scale this one used. With the set still in place its
        // first create call would build nothing and the count would be one short.
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
    }
}

TEST_F(FontSets, ReleaseFreesEveryFontAndTheNextCreateRebuilds)
{
    CreateScoreboardFonts(&device, 1.0f);
    CreateUiFonts(&device, 1.0f);
    ASSERT_EQ(factory.fonts.size(), 7u);

    ReleaseScoreboardFonts();
    ReleaseUiFonts();
    for (RecordingFont* font : factory.fonts)
        EXPECT_EQ(font->references, 0);
    // The pointers have to be cleared as well as released, otherwise drawing code would go on
    // using fonts that were already given back.
    for (ID3DXFont* font : {scoreboardFonts.title, scoreboardFonts.row, scoreboardFonts.rowBold, scoreboardFonts.caption, uiFonts.title, uiFonts.label, uiFonts.value})
        EXPECT_EQ(font, nullptr);
    ReleaseScoreboardFonts();  // twice is harmless
    ReleaseUiFonts();

    CreateScoreboardFonts(&device, 1.0f);
    CreateUiFonts(&device, 1.0f);
    EXPECT_EQ(factory.requests.size(), 14u) << "same scale, but the sets were released";
    EXPECT_NE(scoreboardFonts.title, nullptr);
    EXPECT_NE(uiFonts.label, nullptr);
}

// The scale stays the same, so the device alone must cause the rebuild. Requests 0 to 2 belong to
// the first device and 3 to 5 to the second, which puts the new label at index 4.
TEST_F(FontSets, UiSetFollowsANewDeviceAtTheSameScale)
{
    CreateUiFonts(&device, 1.0f);
    RecordingFont* oldLabel = factory.FontOf(1);
    CreateUiFonts(&otherDevice, 1.0f);
    ASSERT_EQ(factory.requests.size(), 6u);
    EXPECT_EQ(factory.requests[3].device, &otherDevice);
    EXPECT_EQ(oldLabel->references, 0);
    EXPECT_EQ(uiFonts.label, factory.FontOf(4));
}

// With no device the set is left empty before a single font is requested, so callers can make this
// call before a device exists.
TEST_F(FontSets, ScoreboardSetNeedsADevice)
{
    CreateScoreboardFonts(nullptr, 1.0f);
    EXPECT_TRUE(factory.requests.empty());
    EXPECT_EQ(scoreboardFonts.title, nullptr);
}

TEST_F(FontSets, MissingFontsTriggerARebuildOnlyWhereTheSetLooks)
{
    // Scoreboard: any missing font rebuilds the set on the next call.
    factory.failingHeights = {14};  // the caption font in both faces
    CreateScoreboardFonts(&device, 1.0f);
    EXPECT_EQ(scoreboardFonts.caption, nullptr);
    EXPECT_NE(scoreboardFonts.title, nullptr);
    size_t afterFirst = factory.requests.size();
    EXPECT_EQ(afterFirst, 5u) << "three fonts, then the caption in Inter Semi Bold and in Segoe UI";
    CreateScoreboardFonts(&device, 1.0f);
    // The second call has the same device and scale, so the missing caption is the only reason to
    // build again. It costs five more requests, 10 in total.
    EXPECT_EQ(factory.requests.size(), 2 * afterFirst);

    // UI: only the label font is looked at.
    factory.failingHeights = {24};  // the title font
    size_t before = factory.requests.size();
    CreateUiFonts(&device, 1.0f);
    EXPECT_EQ(uiFonts.title, nullptr);
    EXPECT_NE(uiFonts.label, nullptr);
    CreateUiFonts(&device, 1.0f);
    // Four requests make one build: the title in both faces, then label and value. The second call
    // adds none, because the label exists and the set counts as complete.
    EXPECT_EQ(factory.requests.size() - before, 4u) << "a missing title font is not retried";

    // Needed because the set now holds a label at this scale; the next create call would keep it
    // and the failing height would never be asked for.
    ReleaseUiFonts();
    factory.failingHeights = {21};  // the label font
    before = factory.requests.size();
    CreateUiFonts(&device, 1.0f);
    // Two builds of four requests each: title, the label in both faces, value.
    CreateUiFonts(&device, 1.0f);
    EXPECT_EQ(factory.requests.size() - before, 8u) << "a missing label font rebuilds every call";
}

// Each case breaks one or more stages, registration, the first face or the fallback face, and
// follows only the title font of each set. The two sets handle failures differently, so they have
// separate expectations.
TEST_F(FontSets, FallbackFaceAndFailureRules)
{
    const std::string semi = "Inter Semi Bold";
    struct Case {
        const char* name;
        size_t failingRegistration;  // which AddFontMemResourceEx call fails: 0 Regular, 1 SemiBold
        std::set<std::string> failingFaces;
        bool failWithFont, succeedWithoutFont;
        Strings scoreboardFaces;  // the requests for scoreboardFonts.title (weight 600)
        Strings uiFaces;          // the requests for uiFonts.title (weight 600)
        bool scoreboardFont, uiFont;
    } cases[] = {
        {"Inter works", SIZE_MAX, {}, false, false, {semi}, {semi}, true, true},
        {"Inter fails", SIZE_MAX, {semi}, false, false, {semi, "Segoe UI"}, {semi, "Segoe UI"}, true, true},
        {"both fail", SIZE_MAX, {semi, "Segoe UI"}, false, false, {semi, "Segoe UI"}, {semi, "Segoe UI"},
         false, false},
        // A failure code that still hands out a font: the scoreboard set goes by the code, the UI
        // set by the object.
        {"failure code with a font", SIZE_MAX, {semi}, true, false, {semi, "Segoe UI"}, {semi}, true, true},
        {"success code without a font", SIZE_MAX, {}, false, true, {semi, "Segoe UI"}, {semi, "Segoe UI"},
         false, false},
        // Only the SemiBold face failed to register: weight 600 asks for "Inter" (emboldened).
        {"SemiBold not registered", 1, {}, false, false, {"Inter"}, {"Inter"}, true, true},
        // Registration failed: the scoreboard set still tries Inter; the UI set goes straight to
        // Segoe UI.
        {"typeface not registered", 0, {}, false, false, {"Inter"}, {"Segoe UI"}, true, true},
    };
    for (const Case& c : cases) {
        RecordingFontFactory local;  // answers instead of the fixture's factory for this case
        local.failingFaces = c.failingFaces;
        local.failWithFont = c.failWithFont;
        local.succeedWithoutFont = c.succeedWithoutFont;
        addFontCalls.clear();
        failingAddFontCall = c.failingRegistration;
        // Registration has to start over for each case, with the log already emptied, so that
        // failingRegistration counts from this case's first call.
        UseAddFontFunction(RecordAddFont);

        CreateScoreboardFonts(&device, 1.0f);
        // The title is the first font of the scoreboard set to be requested, so its attempts are
        // the first requests in the log; the next request belongs to the row font.
        size_t perFont = c.scoreboardFaces.size();
        Strings faces;
        for (size_t i = 0; i < perFont; ++i) {
            faces.push_back(local.requests[i].face);
            // The SemiBold face weighs 600 itself; any other face is asked for at 600.
            EXPECT_EQ(local.requests[i].weight, faces.back() == semi ? 400u : 600u) << c.name << " " << faces.back();
        }
        EXPECT_EQ(faces, c.scoreboardFaces) << c.name;
        EXPECT_EQ(scoreboardFonts.title != nullptr, c.scoreboardFont) << c.name;
        if (scoreboardFonts.title != nullptr) {
            // The font kept must come from the last attempt. In "failure code with a font" that is
            // the Segoe UI font of request 1, not the one that came along with the failure code of
            // request 0.
            EXPECT_EQ(scoreboardFonts.title, local.FontOf(perFont - 1)) << c.name;
        }

        size_t first = local.requests.size();
        CreateUiFonts(&device, 1.0f);
        faces.clear();
        for (size_t i = 0; i < c.uiFaces.size(); ++i)
            faces.push_back(local.requests[first + i].face);
        EXPECT_EQ(faces, c.uiFaces) << c.name;
        EXPECT_EQ(uiFonts.title != nullptr, c.uiFont) << c.name;

        // Releases the fonts while the factory they came from still exists, and makes the next
        // case build again although its scale is 1.0 too.
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
    }
}

// Three create calls, across both sets and a change of scale, must share one registration of the
// two files.
TEST_F(FontSets, TypefaceIsRegisteredOnceFromTheEmbeddedFile)
{
    CreateUiFonts(&device, 1.0f);
    CreateScoreboardFonts(&device, 1.0f);
    CreateScoreboardFonts(&device, 2.0f);
    // Regular, then SemiBold: each file as it is carried, nothing else.
    ASSERT_EQ(addFontCalls.size(), 2u);
    // Compares addresses, not contents: the embedded array itself is handed to GDI, with no copy
    // in between.
    EXPECT_EQ(addFontCalls[0].data, embeddedTypeface);
    EXPECT_EQ(addFontCalls[0].size, 258992u);
    EXPECT_EQ(addFontCalls[0].size, EmbeddedTypefaceSize());
    EXPECT_EQ(addFontCalls[1].data, embeddedSemiBoldTypeface);
    EXPECT_EQ(addFontCalls[1].size, 270760u);
    EXPECT_EQ(addFontCalls[1].size, EmbeddedSemiBoldTypefaceSize());
    for (const AddFontCall& call : addFontCalls) {
        EXPECT_EQ(call.reserved, nullptr);
        EXPECT_TRUE(call.countGiven);
        // The data is binary with no terminator to rely on, so the length of four is given
        // explicitly.
        EXPECT_EQ(std::string(static_cast<const char*>(call.data), 4), "OTTO") << "an OpenType file";
    }
    EXPECT_TRUE(IsTypefaceRegistered());
    EXPECT_TRUE(IsSemiBoldTypefaceRegistered());

    // A handle without fonts is a failure, and a failure is not retried; without the Regular face
    // the SemiBold one is not registered either.
    addFontCount = 0;
    UseAddFontFunction(RecordAddFont);
    ReleaseUiFonts();
    CreateUiFonts(&device, 1.0f);
    CreateUiFonts(&device, 1.5f);
    EXPECT_FALSE(IsTypefaceRegistered());
    EXPECT_FALSE(IsSemiBoldTypefaceRegistered());
    // Two calls from the first part plus one for the Regular face. The build at 1.5 requests new
    // fonts but does not try to register again.
    EXPECT_EQ(addFontCalls.size(), 3u);
    EXPECT_EQ(factory.requests.back().face, "Segoe UI");
}

TEST_F(FontSets, WithoutARuntimeFontsStayAbsent)
{
    OverrideCreateFontFunction(nullptr);
    CreateScoreboardFonts(&device, 1.0f);
    CreateUiFonts(&device, 1.0f);
    for (ID3DXFont* font : {scoreboardFonts.title, scoreboardFonts.row, scoreboardFonts.rowBold, scoreboardFonts.caption, uiFonts.title, uiFonts.label, uiFonts.value})
        EXPECT_EQ(font, nullptr);
    EXPECT_TRUE(device.calls.empty());
}

// --- the run-time lookup of D3DXCreateFontA -------------------------------------------------

std::vector<std::string> loadedNames;
// The one name that RecordLoad really loads; other names fail, unless loadWithoutExport applies to
// the first call.
std::string loadableName;
bool loadWithoutExport;

HMODULE WINAPI RecordLoad(LPCSTR name)
{
    loadedNames.push_back(name);
    // The name was logged above, so a size of 1 means this is the first call. It returns a real
    // module without D3DXCreateFontA, which the search must pass over instead of stopping there.
    if (loadWithoutExport && loadedNames.size() == 1)
        return LoadLibraryA("version.dll");  // loads, but is no D3DX runtime
    return name == loadableName ? LoadLibraryA(name) : nullptr;
}

// In the first half nothing loads, so the search runs through all 20 names, from 43 down to 24,
// and returns nullptr. In the second half 43 loads without the export, 42 does not load and 41 is
// taken, so no older name may be tried.
TEST(D3dxRuntime, NewestRuntimeThatLoadsWins)
{
    loadedNames.clear();
    loadableName.clear();
    loadWithoutExport = false;
    EXPECT_EQ(FindCreateFontFunction(RecordLoad), nullptr);
    ASSERT_EQ(loadedNames.size(), 20u);
    EXPECT_EQ(loadedNames.front(), "d3dx9_43.dll");
    EXPECT_EQ(loadedNames[1], "d3dx9_42.dll");
    EXPECT_EQ(loadedNames.back(), "d3dx9_24.dll");

    loadedNames.clear();
    loadableName = "d3dx9_41.dll";
    loadWithoutExport = true;
    CreateFontFunction found = FindCreateFontFunction(RecordLoad);
    EXPECT_EQ(loadedNames, (Strings{"d3dx9_43.dll", "d3dx9_42.dll", "d3dx9_41.dll"}));
    // GetModuleHandleA finds only modules that are already loaded, so this also shows that the
    // runtime is still in the process, as the returned function pointer needs.
    HMODULE runtime = GetModuleHandleA("d3dx9_41.dll");
    ASSERT_NE(runtime, nullptr) << "Wine ships every D3DX 9 runtime";
    EXPECT_EQ(reinterpret_cast<FARPROC>(found), GetProcAddress(runtime, "D3DXCreateFontA"));
}

TEST(D3dxRuntime, RealLookupFindsTheNewestRuntime)
{
    // Earlier tests may have put another function in place, so the stored one has to be dropped
    // before the real lookup is checked.
    ForgetCreateFontFunction();
    CreateFontFunction found = GetCreateFontFunction();
    HMODULE newest = GetModuleHandleA("d3dx9_43.dll");
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(reinterpret_cast<FARPROC>(found), GetProcAddress(newest, "D3DXCreateFontA"));
    EXPECT_EQ(GetCreateFontFunction(), found) << "looked up once";
}

}  // namespace
