// What the mouse, the wheel and the arrow keys do to the mods rail: scroll steps and their
// remainder, the arrow keys' downs, the scrollbar drag and what it blocks, the header's collapse
// click, and row clicks (the "More settings" toggle, our own row, discovered and table members,
// the latter against copies of the simulated family member loaded into this process).
#include "rail_family_fixture.h"

#include "render/fonts.h"
#include "sim/siblings/sibling_counters.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace rail_test;

// Ten rows in six at s = 1: cw 182, track 297 high, thumb 178.2, range 118.8.
constexpr RailScrollLayout tenInSix = {100, 150, 192, 182, 297, 178.2f, 118.8f, 1, 4};

using RailScrolling = RailFamily;

// Runs one frame of scroll input on the ten-row layout and returns the position it leaves. `input`
// and `scroll` are copies, so a table of cases stays intact, but railInteraction is the shared
// one: a drag begun in one call goes on in the next until the button is released or the test
// clears the flag.
int Scrolled(FrameInput input, int scroll, int32_t wheelNotches = 0)
{
    input.wheelNotches = wheelNotches;
    ApplyRailScrollInput(tenInSix, input, railInteraction, scroll);
    return scroll;
}

// The mouse at (x, y) and these key messages (a virtual key, and whether it went down) in the frame.
FrameInput WithKeys(float x, float y, std::initializer_list<KeyEvent> keys)
{
    FrameInput input = PointerAt(x, y, false, false);
    for (const KeyEvent& key : keys)
        input.keys[input.keyCount++] = key;
    return input;
}

// Whole notches (the rest of a notch waits in the input path, see the input path's tests).
TEST_F(RailScrolling, WheelNotchesStepRows)
{
    const FrameInput over = PointerAt(150, 300, false, false), outside = PointerAt(50, 300, false, false);
    struct Case {
        // Positive notches move towards the first row: 2 notches from position 3 give 1. Past an
        // end the result is clamped: -2 from 3 would be 5 and stops at 4, and 4 from 1 would be -3
        // and stops at 0.
        int32_t notches;
        FrameInput pointer;
        int scroll;
        int scrolled;
        const char* written;
    } cases[] = {
        {2, over, 3, 1, "1"},
        {-1, outside, 3, 3, "<absent>"},  // notches turned elsewhere are dropped
        {-2, over, 3, 4, "4"},            // never past the last position
        {4, over, 1, 0, "0"},
        {0, over, 2, 2, "<absent>"},
        {1, PointerAt(292, 447, false, false), 2, 1, "1"},  // the rail's far corner counts
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that "<absent>" proves nothing was written in this frame, not
        // merely that the value stayed the same.
        SetEnvironmentVariableA(railScrollVariable, nullptr);
        EXPECT_EQ(Scrolled(c.pointer, c.scroll, c.notches), c.scrolled) << c.notches;
        EXPECT_EQ(Variable(railScrollVariable), c.written) << c.notches;
    }
}

// Each key down of an arrow steps one row, the system's auto-repeat of a held arrow included, in
// the order they came; key-ups and other keys do nothing.
TEST_F(RailScrolling, EachArrowKeyDownStepsOneRow)
{
    constexpr KeyEvent down = {VK_DOWN, true}, up = {VK_UP, true}, downReleased = {VK_DOWN, false};
    struct Case {
        const char* what;
        FrameInput input;
        // The limits apply after each key, not to the sum: up, down, down from 0 stays at 0, then
        // goes to 1 and 2, while a sum clamped at the end would give 1.
        int scroll, scrolled;
        const char* written;
    } cases[] = {
        {"down", WithKeys(150, 300, {down}), 3, 4, "4"},
        {"down, repeated", WithKeys(150, 300, {down, down}), 1, 3, "3"},
        {"never beyond the last position", WithKeys(150, 300, {down, down}), 3, 4, "4"},
        {"up", WithKeys(150, 300, {up}), 2, 1, "1"},
        {"never above the first", WithKeys(150, 300, {up, up}), 1, 0, "0"},
        {"in their order", WithKeys(150, 300, {up, down, down}), 0, 2, "2"},
        {"a key-up", WithKeys(150, 300, {downReleased}), 2, 2, "<absent>"},
        {"another key", WithKeys(150, 300, {KeyEvent{VK_RIGHT, true}}), 2, 2, "<absent>"},
        {"only over the rail", WithKeys(50, 300, {down}), 2, 2, "<absent>"},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableA(railScrollVariable, nullptr);
        EXPECT_EQ(Scrolled(c.input, c.scroll), c.scrolled) << c.what;
        EXPECT_EQ(Variable(railScrollVariable), c.written) << c.what;
    }
}

// A press centres the thumb on the mouse, and the position follows from where its top lands: at y
// 300 that is 300 - 150 - 89.1 = 60.9 of the 118.8 range, times 4 positions about 2.05, so 2.
// Beyond the range the result is held at 0 or 4.
TEST_F(RailScrolling, APressOnTheScrollbarDragsTheThumbUntilRelease)
{
    struct Case {
        FrameInput press;
        bool drags;
        int scroll;
    } cases[] = {
        {PointerAt(290, 447, true, true), true, 4},          // level with the track's bottom
        {PointerAt(290, 239.1f, true, true), true, 0},       // rows top + thumb / 2
        {PointerAt(282, 300, true, true), true, 2},          // the gap left of the bar counts
        {PointerAt(296, 150, true, true), true, 0},          // and 4 px beyond it
        {PointerAt(296.5f, 300, true, true), false, 1},      // further right: the rail's edge, no drag
        {PointerAt(290, 447.5f, true, true), false, 1},      // below the track
    };
    for (const Case& c : cases) {
        // Scrolled shares this flag between calls; a drag left by the case before would make a
        // press beside the bar look like a hit.
        railInteraction.scrollDragging = false;
        EXPECT_EQ(Scrolled(c.press, 1), c.scroll) << c.press.mouseX << "," << c.press.mouseY;
        EXPECT_EQ(railInteraction.scrollDragging, c.drags);
    }

    railInteraction.scrollDragging = false;
    // The returned position is dropped: this press is here to set scrollDragging, which the next
    // calls, with the button held but not newly pressed, rely on.
    Scrolled(PointerAt(290, 300, true, true), 1);
    EXPECT_EQ(Scrolled(PointerAt(500, 900, true, false), 1), 4) << "held: follows the mouse anywhere";
    EXPECT_EQ(Variable(railScrollVariable), "4");
    EXPECT_EQ(Scrolled(PointerAt(500, 0, true, false), 4), 0);
    EXPECT_EQ(Scrolled(PointerAt(500, 0, false, false), 4), 4) << "released";
    EXPECT_FALSE(railInteraction.scrollDragging);
}

TEST_F(RailScrolling, AListThatFitsDropsDragAndWheel)
{
    Build({"Arvelo.asi", "Velocan.asi"});
    // Stands for a drag that was under way when the list got shorter: two rows now fit in six, and
    // there is no thumb left to hold.
    railInteraction.scrollDragging = true;
    FrameInput arrow = AtRow(0);
    arrow.keys[arrow.keyCount++] = KeyEvent{VK_DOWN, true};
    SetEnvironmentVariableA(railScrollVariable, "3");
    Frame(Expanded(), arrow, 0x50000000, 3);
    EXPECT_FALSE(railInteraction.scrollDragging);
    EXPECT_EQ(Variable(railScrollVariable), "3") << "a stale value is left for when the list grows";
    EXPECT_EQ(Drawn(labelFont)[0].text, "Arvelo Deck");
}

TEST_F(RailScrolling, WhileTheScrollbarIsDraggedNoRowTakesTheMouse)
{
    Build({"Harmtell.asi", "Edgeloft.asi", "Parlane.asi"},
          {{"M1", "M1", false, false}, {"M2", "M2", false, false}, {"M3", "M3", false, false},
           {"M4", "M4", false, false}, {"M5", "M5", false, false}, {"Fam More", "More", true, false}});
    // Five main rows, the More row and four section rows make ten. With the section closed there
    // would be six, which fit, and no scrollbar to press.
    SetEnvironmentVariableA(railMoreVariable, "1");
    Frame(Expanded(), PointerAt(290, 150, true, true));  // press on the thumb
    ASSERT_TRUE(railInteraction.scrollDragging);
    EXPECT_TRUE(ShapesOf(thumbColor).empty()) << "the thumb lights while dragged";

    // Held over the first row, and a new press there: no hover, no click.
    EXPECT_FALSE(Frame(Expanded(), PointerAt(150, 160, true, true), 0x53000000));
    EXPECT_TRUE(ShapesOf(hoverBorder).empty());
    // The pointer was on M1 with a fresh press, which without the drag would close ours and open
    // that member; neither may happen.
    EXPECT_EQ(calls.recordOpens, 0);
    EXPECT_EQ(calls.closeOwns, 0);

    Frame(Expanded(), PointerAt(150, 160, false, false));
    EXPECT_FALSE(railInteraction.scrollDragging);
    EXPECT_EQ(ShapesOf(hoverBorder).size(), 4u) << "released: the row under the mouse shows it again";
}

TEST_F(RailScrolling, TheMoreRowOpensItsSectionIntoViewAndClosesItToTheTop)
{
    Build(FiveMainAnd({"Harmtell.asi", "Edgeloft.asi", "Parlane.asi", "Verdane.asi", "Lumora.asi", "Beaconry.asi"}),
          {{"A", "A", true, false}, {"B", "B", true, false}});
    ASSERT_EQ(lists.moreCount, 8);
    EXPECT_FALSE(Frame(Expanded(), AtRow(5, true)));
    EXPECT_EQ(Variable(railMoreVariable), "1");
    EXPECT_EQ(Variable(railScrollVariable), "7") << "6 + 8 - 6 = 8, at most 8 - 1";
    EXPECT_EQ(Drawn(labelFont).size(), 6u) << "the frame goes on";

    // Position 5 brings index 5, the More row, to row 0, where the next click lands. Opening the
    // section had left it above the view, at position 7.
    SetEnvironmentVariableA(railScrollVariable, "5");  // the More row at the top
    EXPECT_FALSE(Frame(Expanded(), AtRow(0, true)));
    EXPECT_EQ(Variable(railMoreVariable), "0");
    EXPECT_EQ(Variable(railScrollVariable), "0");
    EXPECT_EQ(calls.closeOwns, 0);
}

TEST_F(RailScrolling, OpeningAShortSectionScrollsAtLeastOneRow)
{
    // The cap is the larger of moreCount - 1 and 1. With a single hidden row the first is 0, which
    // would leave the new row below the view; the floor of 1 lets the list move.
    Build(FiveMainAnd({"Harmtell.asi"}));
    Frame(Expanded(), AtRow(5, true));
    EXPECT_EQ(Variable(railScrollVariable), "1") << "6 + 1 - 6 = 1, capped at max(0, 1)";
    // The click above stored "1" and Build does not touch the variables, so without this line the
    // next click would close the section instead of opening it.
    SetEnvironmentVariableA(railMoreVariable, "0");
    Build({"Arvelo.asi", "Harmtell.asi"});
    Frame(Expanded(), AtRow(1, true));
    EXPECT_EQ(Variable(railScrollVariable), "0") << "2 + 1 - 6 < 0";
}

TEST_F(RailScrolling, ADiscoveredRowOpensItsMemberAndEndsTheFrame)
{
    Build({"Arvelo.asi"}, {{"Fam Main", "Main", false, false}, {"Fam Main 2", "Main2", false, false}});
    const uint32_t t = 0x51000000;
    EXPECT_TRUE(Frame(Expanded(), AtRow(1, true), t));
    EXPECT_EQ(calls.closeOwns, 1);
    EXPECT_EQ(calls.opensBeforeCloseOwn, 0) << "ours closes first";
    EXPECT_EQ(calls.recordOpens, 1);
    EXPECT_EQ(calls.openX, panelX);
    EXPECT_EQ(calls.openY, panelY);
    const std::vector<TextCall> labels = Drawn(labelFont);
    ASSERT_EQ(labels.size(), 2u) << "the opened row is the last thing drawn";
    EXPECT_EQ(labels.back().text, "Fam Main");

    // The wait belongs to the rail as a whole, not to the member clicked: 349 ms later a different
    // row is refused too, and the frame goes on to draw all three rows.
    EXPECT_FALSE(Frame(Expanded(), AtRow(2, true), t + 349)) << "another member within 350 ms";
    EXPECT_EQ(calls.recordOpens, 1);
    EXPECT_EQ(Drawn(labelFont).size(), 3u);
}

TEST_F(RailScrolling, OurOwnRowDoesNothing)
{
    Build({"Arvelo.asi"}, {{"Scoreboard (TAB)", "TAB", false, false}}, 0);
    EXPECT_FALSE(Frame(Expanded(), AtRow(1, true), 0x52000000));
    EXPECT_EQ(calls.recordOpens, 0);
    EXPECT_EQ(calls.closeOwns, 0);
}

// The header's text font for one test.
struct HeaderFont {
    RecordingFont font;
    // uiFonts is pointed at this object's own font, so the destructor has to clear it, also when
    // an ASSERT leaves the test early; otherwise later tests would draw with a font that is gone.
    HeaderFont() { uiFonts.value = &font; }
    ~HeaderFont() { uiFonts.value = nullptr; }
};

TEST_F(RailScrolling, TheHeaderFlipsTheCollapseState)
{
    HeaderFont header;
    RecordingFont& font = header.font;
    struct Case {
        bool collapsed;
        float mouseX, mouseY;
        // The new state is the opposite of the `collapsed` argument, not of the variable, which is
        // unset before each case: false writes "1" and true writes "0".
        const char* written;
    } cases[] = {
        {false, 150, 160, "1"},
        {true, 120, 160, "0"},
        {false, 100, 148, "1"},        // 2 px above counts
        {false, 292, 170, "1"},        // so do the right edge and 20 px down
        {false, 150, 147.5f, "<absent>"},
        {false, 150, 170.5f, "<absent>"},
        {false, 292.5f, 160, "<absent>"},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableA(railCollapsedVariable, nullptr);
        DrawRailHeader(&device, 100, 150, c.collapsed ? 44.0f : 192.0f, c.collapsed,
                       PointerAt(c.mouseX, c.mouseY, true, true), 1);
        EXPECT_EQ(Variable(railCollapsedVariable), c.written) << c.mouseX << "," << c.mouseY;
    }
    SetEnvironmentVariableA(railCollapsedVariable, nullptr);
    DrawRailHeader(&device, 100, 150, 192, false, PointerAt(150, 160, false, false), 1);
    EXPECT_EQ(Variable(railCollapsedVariable), "<absent>") << "hover alone changes nothing";

    font.textCalls.clear();
    device.calls.clear();
    DrawRailHeader(&device, 100, 150, 192, false, PointerAt(0, 0, false, false), 1);
    ASSERT_EQ(font.textCalls.size(), 1u);
    EXPECT_EQ(font.textCalls[0].text, "MODS");
    EXPECT_EQ(font.textCalls[0].rect.left, 102);
    EXPECT_EQ(font.textCalls[0].rect.right, 264);
    EXPECT_EQ(font.textCalls[0].rect.bottom, 168);
    const std::vector<DrawBounds> box = ShapesOf(0xFF050509);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_FLOAT_EQ(box[0].left, 266.0f);
    EXPECT_FLOAT_EQ(box[0].right, 292.0f);
    EXPECT_EQ(RecordedDraws(device).size(), 5u + 4u) << "box, four borders, two chevrons of two lines";
}

// Copies of the simulated family member under the names of known members, loaded once for the
// cases below (each load is slow under Wine).
class RailSiblings : public RailFamily {
protected:
    static void SetUpTestSuite()
    {
        const std::string folder = BinFolder() + "rail-unit\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        // The order of the names fixes the indices `arvelo` and `hubrana` below. Each copy has its
        // own path, so the loader maps it as a separate module with its own counters.
        for (const char* name : {"Arvelo.asi", "Velocan.asi", "sentrel.asi", "Hubrana.asi", "Edgeloft.asi"}) {
            const std::string path = folder + name;
            CopyFileA((BinFolder() + "siblings\\SimSibling.dll").c_str(), path.c_str(), FALSE);
            // A failed load is kept as null, so that the indices still hold, and is reported by
            // SetUp.
            modules.push_back(LoadLibraryA(path.c_str()));
        }
    }
    static void TearDownTestSuite()
    {
        for (HMODULE module : modules)
            FreeLibrary(module);
        modules.clear();
        SetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", nullptr);
        RailLists after;
        CollectRailLists(after, 0x70000000);  // a new walk: nothing of theirs is kept
    }
    void SetUp() override
    {
        // The base goes first: it clears `calls` and the rail state. A failed ASSERT in SetUp
        // makes gtest skip the test body, so Counters is not reached with a null module.
        RailFamily::SetUp();
        for (HMODULE module : modules)
            ASSERT_NE(module, nullptr);
    }
    // Asks copy i through its export on each call. The reference must not outlive the module,
    // which TearDownTestSuite frees. The copies stay loaded between tests, so their counts run on,
    // and a test compares with a value taken at its start.
    static const SimSiblingCounters& Counters(int i)
    {
        auto get = reinterpret_cast<SimSiblingGetCountersFn>(GetProcAddress(modules[i], "SimSiblingGetCounters"));
        return *get();
    }
    // The rail as the settings window draws it, over the modules of this process.
    bool LiveFrame(FrameInput pointer, uint32_t now)
    {
        // Refills `lists` from the modules really loaded, where the other tests call Build. Both
        // calls get the same `now`, so collecting and drawing agree on the time.
        CollectRailLists(lists, now);
        return Frame(Expanded(10), pointer, now);
    }

    static inline std::vector<HMODULE> modules;
    static constexpr int arvelo = 0, hubrana = 3;
};

TEST_F(RailSiblings, ATableRowClosesOursThenOpensTheMemberAtOurCorner)
{
    const uint32_t t = 0x60000000;
    const int before = Counters(arvelo).opens;
    EXPECT_TRUE(LiveFrame(AtRow(0, true), t));
    EXPECT_EQ(calls.closeOwns, 1);
    EXPECT_EQ(Counters(arvelo).opens, before + 1);
    EXPECT_STREQ(Counters(arvelo).lastOpenExport, "Zavrin_OpenArvoSettings");
    EXPECT_EQ(Counters(arvelo).lastX, panelX);
    EXPECT_EQ(Counters(arvelo).lastY, panelY);
    EXPECT_EQ(Drawn(labelFont).size(), 1u) << "no later row in that frame";

    EXPECT_FALSE(LiveFrame(AtRow(0, true), t + 349)) << "again within 350 ms: nothing";
    EXPECT_EQ(Counters(arvelo).opens, before + 1);
    EXPECT_EQ(calls.closeOwns, 1);
}

TEST_F(RailSiblings, LowFpsRowIsRedAndHubranaIsAskedOncePerFrame)
{
    SetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", "1");
    const int before = Counters(hubrana).lowFpsQueries;
    LiveFrame(Away(), 0x61000000);
    EXPECT_EQ(Counters(hubrana).lowFpsQueries, before + 1);
    // Remembers that the row was met, since the colour check inside the loop would also pass if
    // there were no such row.
    bool lowFpsRow = false;
    for (const TextCall& label : Drawn(labelFont))
        if (label.text == "LOW FPS?") {
            lowFpsRow = true;
            EXPECT_EQ(label.color, 0xFFEF4444u);
        }
    EXPECT_TRUE(lowFpsRow);
    EXPECT_EQ(lists.mainCount, 5) << "ARV, Velo, SNT, Hubrana and LOW FPS?";
    // The same `now` as in the frame before: the answer is asked for again in each frame, not kept
    // for a time.
    LiveFrame(Away(), 0x61000000);
    EXPECT_EQ(Counters(hubrana).lowFpsQueries, before + 2) << "once a frame";

    SetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", "0");
    LiveFrame(Away(), 0x61000000);
    EXPECT_EQ(lists.mainCount, 4);
    for (const TextCall& label : Drawn(labelFont))
        EXPECT_NE(label.text, "LOW FPS?");
}

// Measures and prints; the one thing checked is that labels were drawn, so that the figure is not
// that of an empty rail. There is no time limit.
TEST_F(RailSiblings, OneFrameOfTheRailTakes)
{
    const RailGeometry geometry = Expanded(12);  // no scrollbar
    const FrameInput input = Away();
    CollectRailLists(lists, 0x62000000);  // discovery walks once
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    constexpr int frames = 20;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < frames; ++i) {
        CollectRailLists(lists, 0x62000000);
        // Called directly, not through Frame, so the recordings grow over the twenty frames. The
        // null close hook is not reached, because the mouse is away from the rows.
        DrawModsRail(lists, &device, &labelFont, &valueFont, geometry, input, 0x62000000,
                     RailOpenRequest{nullptr, 0, 0}, nullptr);
    }
    QueryPerformanceCounter(&end);
    const double ms = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart / frames;
    std::printf("[ info ] DrawModsRail with 5 family members loaded: %.3f ms per frame\n", ms);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < frames; ++i) {
        LoadedModules loaded;
        ListLoadedModules(loaded);
    }
    QueryPerformanceCounter(&end);
    const double snapshotMs =
        1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart / frames;
    std::printf("[ info ]   of which the module snapshot: %.3f ms\n", snapshotMs);
    EXPECT_FALSE(Drawn(labelFont).empty());
}

}  // namespace
