// The mods rail's rows on the recording device: which members get a row in which section, the
// "More settings" summary and its fitting, the layout at s = 1 with and without a scrollbar,
// the collapsed rail, and the one-time opening of the section at our own row.
#include "rail_family_fixture.h"
#include "ui/text_fit.h"

#include "rail/rail_rows.h"
#include "render/text_cache.h"

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace rail_test;

// Copies the labels so that EXPECT_EQ compares text, not pointers, and prints both lists on a
// mismatch. `count` must belong to the same list: rows beyond it are not part of this Build.
std::vector<std::string> LabelsOf(const SiblingMod* rows, int count)
{
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i)
        labels.push_back(rows[i].label);
    return labels;
}

using RailLayout = RailFamily;

TEST_F(RailLayout, SectionsListTablesInOrderThenDiscoveredMembers)
{
    // Eight modules give nine table rows, since Hubrana brings "Hubrana Commands" to the main
    // section and "Mendx & Anti-AFK" to More. The last three are named out of table order, so the
    // lists below show that the tables decide the order.
    Build(FiveMainAnd({"Edgeloft.asi", "Hubrana.asi", "Harmtell.asi"}),
          {{"Fam Main", "Main", false, true}, {"Scoreboard (TAB)", "TAB", true, false}});
    EXPECT_EQ(LabelsOf(lists.main, lists.mainCount),
              (std::vector<std::string>{"Arvelo Deck", "Tovinar (3D)", "Velocan", "Plotte (M)", "Sentrel",
                                        "Hubrana Commands", "Fam Main"}))
        << "no LOW FPS? row while Hubrana does not report a low frame rate";
    EXPECT_EQ(LabelsOf(lists.more, lists.moreCount),
              (std::vector<std::string>{"Harm Tell", "Mendx & Anti-AFK", "Edgeloft", "Scoreboard (TAB)"}))
        << "the More table's order, not the load order";
    EXPECT_EQ(lists.more[3].siblingId, DiscoveredModId);
    EXPECT_EQ(lists.more[3].iconId, 8);
    // The row points into `discovered` of the same RailLists, so a copied RailLists would still
    // refer to the records of the original.
    EXPECT_EQ(lists.more[3].discovered, &lists.discovered[1]);
}

TEST_F(RailLayout, TheMoreSectionKeepsTwentyRows)
{
    std::vector<Member> members;
    for (int i = 0; i < 16; ++i)
        members.push_back({"Fam More", "More", true, false});
    Build({"Harmtell.asi", "Hubrana.asi", "Edgeloft.asi", "Parlane.asi", "Verdane.asi", "Lumora.asi", "Beaconry.asi"},
          members);
    ASSERT_EQ(lists.moreCount, 20);
    EXPECT_EQ(lists.more[6].siblingId, 7);
    // Seven table rows come first, 0 to 6, so index 19 holds discovered member 19 - 7 = 12. The
    // last three of the sixteen find no room.
    EXPECT_EQ(lists.more[19].discovered, &lists.discovered[12]) << "discovered members beyond the 20th are dropped";
}

TEST_F(RailLayout, CountMakesRoomForTheClosedSectionAndAtLeastSix)
{
    struct Case {
        std::vector<const char*> modules;
        std::vector<Member> discovered;
        // Main rows, plus one for the More row when the section has members, and at least 6. In
        // the last case the five, Hubrana's commands, A and B make 8, and the More row makes 9.
        int rows;
    } cases[] = {
        {{}, {}, 6},
        {{"Arvelo.asi"}, {}, 6},
        {FiveMainAnd({"Hubrana.asi"}), {}, 7},  // six main rows and the More row for Mendx
        {FiveMainAnd({"Hubrana.asi", "Harmtell.asi", "Edgeloft.asi"}),
         {{"A", "A", false, false}, {"B", "B", false, false}, {"C", "C", true, false}},
         9},  // the section's rows are behind one row
    };
    for (const Case& c : cases) {
        Build(c.modules, c.discovered);
        EXPECT_EQ(CountRailRowsIn(lists), c.rows) << c.modules.size() << " modules";
    }
}

TEST_F(RailLayout, SummaryNamesTheFirstThreeRowsOfTheSection)
{
    // Member keeps the bare c_str pointers, so these strings must live until the last Build of the
    // loop. Three labels of 29 and two separators of 2 make 91 characters; a label of 30 in the
    // last place makes 92.
    const std::string label29(29, 'x'), label30(30, 'y'), label40(40, 'z');
    struct Case {
        std::vector<const char*> modules;
        std::vector<Member> discovered;
        // A row is named by its short label, or by its full label when the short one is empty or
        // null. A fourth member adds the dots, unless the text is already too long for them.
        std::string summary;
    } cases[] = {
        {{}, {}, ""},
        {{}, {{"Scoreboard (TAB)", "TAB", true, false}}, "TAB"},
        {{"Harmtell.asi", "Hubrana.asi", "Edgeloft.asi"}, {}, "HRM, Mendx, Edgeloft"},
        {{"Harmtell.asi", "Hubrana.asi", "Edgeloft.asi"}, {{"Scoreboard (TAB)", "TAB", true, false}},
         "HRM, Mendx, Edgeloft..."},
        {{}, {{"No Short", "", true, false}, {"Null Short", nullptr, true, false}}, "No Short, Null Short"},
        // 91 characters get the dots, 92 do not.
        {{},
         {{label29.c_str(), nullptr, true, false}, {label29.c_str(), nullptr, true, false},
          {label29.c_str(), nullptr, true, false}, {"D", nullptr, true, false}},
         label29 + ", " + label29 + ", " + label29 + "..."},
        {{},
         {{label29.c_str(), nullptr, true, false}, {label29.c_str(), nullptr, true, false},
          {label30.c_str(), nullptr, true, false}, {"D", nullptr, true, false}},
         label29 + ", " + label29 + ", " + label30},
        // Longer texts are cut at 95 characters.
        {{},
         {{label40.c_str(), nullptr, true, false}, {label40.c_str(), nullptr, true, false},
          {label40.c_str(), nullptr, true, false}, {"D", nullptr, true, false}},
         (label40 + ", " + label40 + ", " + label40).substr(0, 95)},
    };
    for (const Case& c : cases) {
        Build(c.modules, c.discovered);
        // Not initialised, so BuildRailSummary must end the text itself, for an empty section too.
        char summary[railSummarySize];
        BuildRailSummary(lists, summary);
        EXPECT_EQ(std::string(summary), c.summary);
    }
}

// At 10 pixels a character the 23 characters need 230. Width 158 has room for 15, so "HRM, Mendx,
// " with three dots, 150 pixels, is the longest form that fits; 59 is one pixel short of "HRM...".
TEST_F(RailLayout, FittingDropsTheSummarysOwnDotsFirstThenLetters)
{
    RecordingFont font;  // 10 px per character
    struct Case {
        const char* summary;
        float maxWidth;
        const char* shown;
    } cases[] = {
        {"HRM, Mendx, Edgeloft...", 230, "HRM, Mendx, Edgeloft..."},
        {"HRM, Mendx, Edgeloft...", 158, "HRM, Mendx, ..."},
        {"HRM, Mendx, Edgeloft...", 60, "HRM..."},
        {"HRM, Mendx, Edgeloft...", 59, "HRM"},  // no form fits: three characters, bare
        {"TABLE", 20, "TAB"},
        {"TAB", 5, "TAB"},  // three characters are never cut
    };
    for (const Case& c : cases) {
        wchar_t fitted[fittedSummarySize];
        FitText(&font, Wide(c.summary).c_str(), c.maxWidth, FitRule::summary, fitted, fittedSummarySize);
        EXPECT_EQ(Utf8(fitted), c.shown) << c.summary << " in " << c.maxWidth;
    }

    // What the table fitted is remembered; measured afresh, the candidates come in this order.
    font.textCalls.clear();
    wchar_t fitted[fittedSummarySize];
    // The same text, width and rule as the second case above, so the answer comes from the cache
    // and the font is not asked.
    FitText(&font, L"HRM, Mendx, Edgeloft...", 158, FitRule::summary, fitted, fittedSummarySize);
    EXPECT_EQ(Utf8(fitted), "HRM, Mendx, ...");
    EXPECT_EQ(font.textCalls.size(), 0u) << "a summary fitted before is not measured again";
    // Without this the next call would again measure nothing, and the order of the candidates
    // could not be seen.
    ForgetTextCache();
    FitText(&font, L"HRM, Mendx, Edgeloft...", 158, FitRule::summary, fitted, fittedSummarySize);
    ASSERT_GE(font.textCalls.size(), 5u);
    // After the whole text, each candidate drops one more character and adds three dots. The
    // summary's own dots go first, hence five, four and three dots in turn before the "t" is lost.
    // The fourth text therefore equals the first and is measured a second time.
    const char* measured[] = {"HRM, Mendx, Edgeloft...", "HRM, Mendx, Edgeloft.....", "HRM, Mendx, Edgeloft....",
                              "HRM, Mendx, Edgeloft...", "HRM, Mendx, Edgelof..."};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(font.textCalls[i].text, measured[i]) << i;
        EXPECT_EQ(font.textCalls[i].format, static_cast<DWORD>(DT_CALCRECT | DT_SINGLELINE));
    }
}

TEST_F(RailLayout, FiveRowsAndTheMoreRowFitSixAtScaleOne)
{
    Build(FiveMainAnd({"Harmtell.asi", "Hubrana.asi", "Edgeloft.asi", "Parlane.asi"}));
    ASSERT_EQ(lists.mainCount, 6);  // Hubrana's commands row is the sixth
    // Build replaces the family, so the first one serves just the check above. Without Hubrana,
    // five main rows and the More row make six.
    Build(FiveMainAnd({"Harmtell.asi", "Edgeloft.asi", "Parlane.asi", "Verdane.asi"}));
    ASSERT_EQ(lists.mainCount, 5);
    // The 25 characters of this summary then need 125 pixels, under the 158 available; at 10
    // pixels each they would need 250 and be cut.
    valueFont.charWidth = 5;  // the summary fits without shortening
    EXPECT_FALSE(Frame(Expanded(), Away()));

    EXPECT_TRUE(ShapesOf(trackColor).empty()) << "no scrollbar";
    const std::vector<DrawBounds> plain = ShapesOf(plainFill);
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_FLOAT_EQ(plain[0].right - plain[0].left, 192.0f);
    const std::vector<DrawBounds> more = ShapesOf(moreFill);
    ASSERT_EQ(more.size(), 1u);
    // Rows are 42 high with a gap of 9, so row k starts at 150 + 51k: index 5 starts at 150 + 255
    // = 405 and ends at 447.
    EXPECT_FLOAT_EQ(more[0].top, 405.0f) << "the sixth row";
    EXPECT_FLOAT_EQ(more[0].bottom, 447.0f);

    const std::vector<TextCall> labels = Drawn(labelFont);
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[0].text, "Arvelo Deck");
    EXPECT_EQ(labels[0].rect.left, 140);
    EXPECT_EQ(labels[0].rect.top, 150);
    EXPECT_EQ(labels[0].rect.right, 286);
    EXPECT_EQ(labels[0].rect.bottom, 192);
    EXPECT_EQ(labels[0].format, railTextFormat);
    EXPECT_EQ(labels[0].color, 0xFF9A9AB0u);

    // Icon 0 opens with its top edge, 15 px long, 6 px above the centre.
    const std::vector<RecordedDraw> draws = RecordedDraws(device);
    ASSERT_GT(draws.size(), 5u);
    const DrawBounds topEdge = BoundsOf(draws[5]);  // after the row's fill and four borders
    EXPECT_FLOAT_EQ((topEdge.left + topEdge.right) / 2, 122.0f);
    EXPECT_FLOAT_EQ((topEdge.top + topEdge.bottom) / 2, 171.0f - 6.0f);

    // The closed More row: title and the summary of the four hidden rows.
    EXPECT_EQ(labels[5].text, "More settings");
    EXPECT_EQ(labels[5].rect.top, 409);
    // Fractions are cut off in the text rectangles: 405 + 23.52 becomes 428, and the summary's
    // top, 405 + 21.84, becomes 426, so the two boxes overlap by 2 pixels.
    EXPECT_EQ(labels[5].rect.bottom, 428);  // 405 + 0.56 × 42
    const std::vector<TextCall> values = Drawn(valueFont);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].text, "HRM, Edgeloft, Parlane...");
    EXPECT_EQ(values[0].rect.left, 112);
    EXPECT_EQ(values[0].rect.top, 426);  // 405 + 0.52 × 42
    EXPECT_EQ(values[0].rect.right, 268);
    EXPECT_EQ(values[0].rect.bottom, 445);
    EXPECT_EQ(values[0].color, 0xFF7E7E98u);
}

TEST_F(RailLayout, ASummaryWiderThanTheRowIsFittedWhenDrawn)
{
    Build(FiveMainAnd({"Harmtell.asi", "Hubrana.asi", "Edgeloft.asi"}), {{"Scoreboard (TAB)", "TAB", true, false}});
    Frame(Expanded(7), Away());  // six main rows and the More row
    const std::vector<TextCall> values = Drawn(valueFont);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].text, "HRM, Mendx, ...") << "fitted to 192 - 34 = 158 px";
}

TEST_F(RailLayout, TenRowsScrollWithAThumbInProportion)
{
    Build(FiveMainAnd({"Harmtell.asi", "Edgeloft.asi", "Parlane.asi", "Verdane.asi"}));
    SetEnvironmentVariableA(railMoreVariable, "1");
    struct Case {
        const char* scroll;
        // The thumb's top moves over 118.8 pixels of free track in 4 steps of 29.7: position 2
        // gives 150 + 59.4 = 209.4 and position 4 gives 268.8.
        float thumbTop;
        int firstRow;  // index in the working list of the row drawn at the top
        bool moreBelow;
    } cases[] = {
        {"4", 268.8f, 4, false},
        {"0", 150.0f, 0, true},
        {"9", 268.8f, 4, false},  // beyond the end: the last position
        {"2", 209.4f, 2, true},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableA(railScrollVariable, c.scroll);
        Frame(Expanded(), Away());
        const std::vector<DrawBounds> track = ShapesOf(trackColor);
        ASSERT_EQ(track.size(), 1u);
        EXPECT_FLOAT_EQ(track[0].left, 286.0f);
        EXPECT_FLOAT_EQ(track[0].right, 292.0f);
        EXPECT_FLOAT_EQ(track[0].top, 150.0f);
        EXPECT_FLOAT_EQ(track[0].bottom, 447.0f);
        const std::vector<DrawBounds> thumb = ShapesOf(thumbColor);
        ASSERT_EQ(thumb.size(), 1u);
        // Compared with a tolerance, since values such as 118.8 have no exact float and the last
        // digits depend on the order of the arithmetic.
        EXPECT_NEAR(thumb[0].top, c.thumbTop, 1e-3) << c.scroll;
        EXPECT_NEAR(thumb[0].bottom - thumb[0].top, 178.2f, 1e-3);

        const std::vector<TextCall> labels = Drawn(labelFont);
        ASSERT_EQ(labels.size(), 6u);
        const char* listed[] = {"Arvelo Deck", "Tovinar (3D)", "Velocan", "Plotte (M)", "Sentrel", "More settings",
                                "Harm Tell", "Edgeloft", "Parlane", "3D Verdure"};
        EXPECT_EQ(labels[0].text, listed[c.firstRow]) << c.scroll;
        EXPECT_EQ(labels[0].rect.right, 276) << "rows are cw = 182 wide";
        // The more-below chevron: two accent lines meeting at x 191 under the track (the open
        // More row's own chevron sits at its right end).
        int belowLines = 0;
        // The colour alone does not tell this chevron from the open More row's, so its place does:
        // each line must touch x 191, the middle of the 182-wide rows (100 + 91), and start below
        // the track's end at 447.
        for (const DrawBounds& line : ShapesOf(accent))
            belowLines += line.left <= 191 && line.right >= 191 && line.top > 447 ? 1 : 0;
        EXPECT_EQ(belowLines, c.moreBelow ? 2 : 0) << c.scroll;
    }
}

TEST_F(RailLayout, RowsOfTheMoreSectionAreIndented)
{
    // The More member is given first, yet Fam Main is drawn above it: inMore decides the section,
    // whatever the order in Build. Both records have drawIcon.
    Build({"Arvelo.asi", "Harmtell.asi"}, {{"Fam More", "More", true, true}, {"Fam Main", "Main", false, true}});
    SetEnvironmentVariableA(railMoreVariable, "1");
    Frame(Expanded(), Away());
    const std::vector<TextCall> labels = Drawn(labelFont);
    ASSERT_EQ(labels.size(), 5u);
    struct Expected {
        const char* label;
        LONG left;
    } expected[] = {{"Arvelo Deck", 140}, {"Fam Main", 140}, {"More settings", 112}, {"Harm Tell", 146},
                    {"Fam More", 146}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(labels[i].text, expected[i].label);
        EXPECT_EQ(labels[i].rect.left, expected[i].left) << expected[i].label;
    }
    // RecordIcon runs for discovered members with a drawIcon, so there are two calls for five
    // rows. The section's indent is 6 pixels for icons as for labels: 122 to 128, and 140 to 146.
    ASSERT_EQ(calls.iconX.size(), 2u) << "the members' own icons";
    EXPECT_FLOAT_EQ(calls.iconX[0], 122.0f) << "main section";
    EXPECT_FLOAT_EQ(calls.iconX[1], 128.0f) << "More section";
    EXPECT_FLOAT_EQ(calls.iconY[1], 171.0f + 4 * 51.0f);
}

TEST_F(RailLayout, OurRowOpensTheSectionOnceAndScrollsToIt)
{
    Build(FiveMainAnd({"Harmtell.asi", "Edgeloft.asi", "Parlane.asi"}), {{"Scoreboard (TAB)", "TAB", true, false}}, 0);
    // SetUp marks the opening as done, which would leave the section closed here.
    railInteraction.autoMoreDone = false;
    Frame(Expanded(), Away());
    EXPECT_EQ(Variable(railMoreVariable), "1");
    // Index 9 is to be the last of six visible rows, so the position is 9 - 6 + 1 = 4.
    EXPECT_EQ(Variable(railScrollVariable), "4") << "p = 5 + 1 + 3 = 9: our row last of six";
    EXPECT_TRUE(railInteraction.autoMoreDone);

    // It is drawn as our row: its own fill and border, the accent bar, text bright.
    const std::vector<TextCall> labels = Drawn(labelFont);
    ASSERT_FALSE(labels.empty());
    // 16 of the fake font's 10-pixel characters do not fit the 129 pixels of its label's box.
    EXPECT_EQ(labels.back().text, "Scoreboar...");
    EXPECT_EQ(labels.back().color, 0xFFE8E8F0u);
    const std::vector<DrawBounds> ownRow = ShapesOf(ownFill);
    ASSERT_EQ(ownRow.size(), 1u);
    EXPECT_FLOAT_EQ(ownRow[0].top, 150.0f + 5 * 51.0f);
    // The accent colour is shared with the chevrons, so the bar is found by its exact edges: the
    // row spans 405 to 447, and 8 pixels off each end gives 413 to 439.
    int bars = 0;
    for (const DrawBounds& shape : ShapesOf(accent))
        bars += shape.left == 104.0f && shape.right == 107.0f && shape.top == 413.0f && shape.bottom == 439.0f;
    EXPECT_EQ(bars, 1) << "the accent bar from x + 4 to x + 7, 8 px inside the row";

    // The user closes the section: later frames leave it closed.
    SetEnvironmentVariableA(railMoreVariable, "0");
    SetEnvironmentVariableA(railScrollVariable, "0");
    // autoMoreDone is still true from the first frame; that is what keeps the section closed now,
    // although our row is still in it.
    Frame(Expanded(), Away());
    EXPECT_EQ(Variable(railMoreVariable), "0");
    EXPECT_EQ(Variable(railScrollVariable), "0");
}

TEST_F(RailLayout, OurRowAlreadyInViewOpensTheSectionWithoutScrolling)
{
    // Arvelo, the More row and ours are indices 0, 1 and 2. Nothing needs to move, so the scroll
    // variable is not written at all.
    Build({"Arvelo.asi"}, {{"Scoreboard (TAB)", "TAB", true, false}}, 0);
    railInteraction.autoMoreDone = false;
    Frame(Expanded(), Away());
    EXPECT_EQ(Variable(railMoreVariable), "1");
    EXPECT_EQ(Variable(railScrollVariable), "<absent>") << "p = 2 is within six rows";
}

TEST_F(RailLayout, CollapsedRailShowsIconsCentredBesideItsScrollbar)
{
    // The open list is Arvelo, Fam Main, the More row, Harm Tell, Edgeloft, Scoreboard, A, B, C.
    // The six visible rows end with Scoreboard, so the icons of A, B and C are not drawn.
    Build({"Arvelo.asi", "Harmtell.asi", "Edgeloft.asi"},
          {{"Fam Main", "Main", false, true}, {"Scoreboard (TAB)", "TAB", true, true}, {"A", "A", true, true},
           {"B", "B", true, true}, {"C", "C", true, true}});
    SetEnvironmentVariableA(railMoreVariable, "1");
    RailGeometry collapsed = {100, 150, 44, 42, 9, 1, 6, true};
    Frame(collapsed, Away());
    EXPECT_TRUE(Drawn(labelFont).empty()) << "no names when collapsed";
    EXPECT_TRUE(Drawn(valueFont).empty());
    const std::vector<DrawBounds> track = ShapesOf(trackColor);
    ASSERT_EQ(track.size(), 1u) << "9 rows in 6";
    EXPECT_FLOAT_EQ(track[0].left, 138.0f) << "cw = 44 - 10 = 34";
    ASSERT_EQ(calls.iconX.size(), 2u) << "rows Fam Main and, after the More row and two table rows, ours";
    // Icons are centred in what the scrollbar leaves, 100 + 34 / 2 = 117, not in the full 44
    // pixels.
    EXPECT_FLOAT_EQ(calls.iconX[0], 117.0f);
    EXPECT_FLOAT_EQ(calls.iconX[1], 117.0f);
    EXPECT_EQ(calls.iconColor[0], 0xFF9A9AB0u);

    own = lists.discovered[1].module;
    // Frame clears the device and the fonts but not `calls`, so the icons of the frame before
    // would stay in front of the new ones.
    calls = Calls{};
    Frame(collapsed, Away());
    ASSERT_EQ(calls.iconX.size(), 2u);
    EXPECT_FLOAT_EQ(calls.iconX[1], 118.0f) << "our icon one pixel to the right";
    EXPECT_EQ(calls.iconColor[1], accent);
    EXPECT_TRUE(ShapesOf(accent).size() >= 1u) << "and our accent bar";
}

TEST_F(RailLayout, WithoutMoreMembersThereIsNoMoreRow)
{
    Build({"Arvelo.asi", "Velocan.asi", "Hubrana.asi"});
    ASSERT_EQ(lists.moreCount, 1) << "Hubrana brings Mendx & Anti-AFK";
    Build({"Arvelo.asi", "Velocan.asi"}, {{"Fam Main", "Main", false, false}});
    // With the section stored as open, an empty one must still draw neither the More row nor
    // anything under it.
    SetEnvironmentVariableA(railMoreVariable, "1");
    Frame(Expanded(), Away());
    const std::vector<TextCall> labels = Drawn(labelFont);
    ASSERT_EQ(labels.size(), 3u);
    for (const TextCall& label : labels)
        EXPECT_NE(label.text, "More settings");
    EXPECT_TRUE(ShapesOf(moreFill).empty());
}

TEST_F(RailLayout, ARowShowsTheMouseAndThePress)
{
    Build({"Arvelo.asi", "Velocan.asi"}, {{"Fam More", "More", true, false}});
    struct Case {
        // The first row's box is 100 to 292 by 150 to 192, edges included. In the last case the
        // button is held without a fresh press, so the row looks pressed but is not clicked.
        FrameInput pointer;
        uint32_t fill, border, text;
    } cases[] = {
        {Away(), plainFill, 0xFF23232F, 0xFF9A9AB0},
        {PointerAt(100, 150, false, false), 0xFF15151F, hoverBorder, 0xFFE8E8F0},  // the corner counts
        {PointerAt(292, 192, false, false), 0xFF15151F, hoverBorder, 0xFFE8E8F0},
        {PointerAt(292.5f, 192, false, false), plainFill, 0xFF23232F, 0xFF9A9AB0},
        {PointerAt(150, 171, true, false), 0xFF1A1A26, hoverBorder, 0xFFE8E8F0},  // held: pressed
    };
    for (const Case& c : cases) {
        Frame(Expanded(), c.pointer);
        const std::vector<RecordedDraw> draws = RecordedDraws(device);
        ASSERT_GE(draws.size(), 5u);
        EXPECT_EQ(draws[0].Color(), c.fill) << c.pointer.mouseX << "," << c.pointer.mouseY;
        EXPECT_EQ(draws[1].Color(), c.border);
        EXPECT_EQ(Drawn(labelFont)[0].color, c.text);
    }
}

}  // namespace
