// The settings window in the simulated game at 1280 x 720, with the plug-in in scripts\ among
// some of its family: the mods rail opens "More settings" by itself the first time (our own row
// is there), scrolls by the wheel, closes the section and collapses by clicks; a toggle and a
// slider change the file on disk; a click on a sibling's row hands the window over at the same
// place; a device reset closes the window, which is drawn again once reopened, and Escape closes
// it. Screenshots of the window with "More settings" open, expanded and collapsed stay in the run
// folder.
#include "core/version.h"
#include "sim_harness.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// s = 720 / 1080. The rail makes room for 7 rows (six main rows and "More settings"), so the
// panel is 592 x 342.67 at (344, 188.67). Rail rows from y 240.67, 28 high, 34 apart, from
// x 353.33 to 481.33; the left column starts at x 500 and the right one at 717.33.
constexpr float railRight = 481.0f, rowsTop = 240.0f;

// The labels the plug-in drew in the rail's part of the panel in one recorded frame, top to
// bottom ("" when the frame was not recorded).
std::vector<std::string> RailTexts(const sim::RunResult& run, int64_t frame)
{
    std::vector<std::string> texts;
    for (const sim::Event& text : run.Events("text"))
        if (text.frame == frame && text.Text("module") == "Scoreboard.asi" && text.Int("left") < railRight &&
            text.Int("top") >= rowsTop)
            texts.push_back(text.Text("text"));
    return texts;
}

std::vector<std::string> AllTexts(const sim::RunResult& run, int64_t frame)
{
    std::vector<std::string> texts;
    for (const sim::Event& text : run.Events("text"))
        if (text.frame == frame && text.Text("module") == "Scoreboard.asi")
            texts.push_back(text.Text("text"));
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const std::string& text : texts)
        if (text == wanted)
            return true;
    return false;
}

int64_t FrameOf(const sim::RunResult& run, const std::string& screenshot)
{
    for (const sim::Event& shot : run.Events("screenshot"))
        if (shot.Text("name") == screenshot)
            return shot.frame;
    return -1;
}

// Frames of the recordings without a screenshot, in scenario order.
std::vector<int64_t> RecordedFrames(const sim::RunResult& run)
{
    std::vector<int64_t> frames;
    for (const sim::Event& action : run.Events("action"))
        if (action.Text("text").rfind("record-text", 0) == 0)
            frames.push_back(action.frame);
    return frames;
}

std::string ReadIni(const std::string& path, const char* key)
{
    char text[64] = {};
    GetPrivateProfileStringA("Settings", key, "(absent)", text, sizeof text, path.c_str());
    return text;
}

// Press and release at (x, y): move, button down a frame later, up the frame after.
std::string ClickAt(int frame, int x, int y)
{
    return sim::Line("at %d mouse-move %d %d\n", frame, x, y) + sim::Line("at %d mouse-down\n", frame + 1) +
           sim::Line("at %d mouse-up\n", frame + 2);
}

std::string Scenario()
{
    std::string s =
        "window 1280 720\nframes 20000\nenv SIM_HUBRANA_LOW_FPS 1\n"
        "sibling Arvelo.asi\nsibling Hubrana.asi\nsibling FamMain01.asi\nsibling FamMain02.asi\n"
        "sibling FamMain03.asi\n"
        "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
        "at 1 mouse-move 400 300\nat 1 chat \"/modtab\"\n"
        // More settings opened by itself and scrolled to our row: rows 2..8 of 9.
        "at 5 record-text 1\nat 5 screenshot settings_more_open\n"
        // One wheel notch towards the top: rows 1..7.
        "at 6 wheel 120\nat 9 record-text 1\n";
    s += ClickAt(10, 420, 424);  // "More settings", sixth visible row: the section closes
    s += "at 15 record-text 1\nat 15 screenshot settings_expanded\n";
    s += ClickAt(16, 600, 254);  // "Modern TAB"
    s += "at 19 mouse-move 798 254\nat 20 mouse-down\nat 21 mouse-move 860 254\n"
         "at 22 mouse-move 930 254\nat 23 mouse-up\n"  // "Visible Rows" dragged to the right end
         // The toast of these changes runs out while the window is still open (where it is not
         // drawn), so that no frame after the window closes shows it, however fast frames come.
         "at 23 wait-ms 1100\n";
    s += ClickAt(24, 420, 232);  // the rail header: collapse
    s += "at 29 record-text 1\nat 29 screenshot settings_collapsed\n";
    s += ClickAt(30, 368, 232);  // the collapsed header: expand
    s += ClickAt(35, 420, 254);  // "Arvelo Deck": its window takes over at our place
    // Two resets with the window open, three with the scoreboard shown (the window's fonts are
    // still there at the first of them: only a reset lets them go). A reset closes the window,
    // giving the cursor and the controls back: it is opened again after each.
    s += "at 40 chat \"/modtab\"\nat 42 reset 0\nat 43 chat \"/modtab\"\nat 45 record-text 1\n"
         "at 45 screenshot settings_after_reset\nat 46 reset 5\nat 47 chat \"/modtab\"\nat 48 key escape\n"
         "at 50 record-text 1\nat 51 key-down tab\nat 54 reset 9\nat 57 reset 12\nat 60 reset 3\n"
         "at 62 key-up tab\nat 63 quit\n";
    return s;
}

TEST(SettingsWindowInGame, RailControlsHandOverResetAndEscape)
{
    const sim::RunResult run =
        sim::RunModule("settings_window", "1", sim::pluginModule, Scenario(), {}, "scripts\\");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_TRUE(run.Events("crash").empty());
    EXPECT_TRUE(run.Events("action_failed").empty()) << run.Describe();

    const int64_t moreOpen = FrameOf(run, "settings_more_open");
    const std::vector<std::string> opened = RailTexts(run, moreOpen);
    // The rows' labels as they fit them: the section's are indented, and the scroll bar takes room.
    EXPECT_EQ(opened, (std::vector<std::string>{"LOW FPS?", "FamMain01", "FamMain02", "FamMain03", "More settings",
                                                "Mendx & Anti-...", "Scoreboard (T..."}))
        << "our row first seen: the section opens and our row is the last one shown";
    EXPECT_TRUE(Contains(AllTexts(run, moreOpen), "Settings - Scoreboard (TAB)"));
    EXPECT_TRUE(Contains(AllTexts(run, moreOpen), std::string("Auto-saved to .ini | /modtab  /mods | v") + pluginVersion))
        << "the footer names the version";

    const std::vector<int64_t> recorded = RecordedFrames(run);
    ASSERT_EQ(recorded.size(), 6u) << run.Describe();
    const std::vector<std::string> wheeled = RailTexts(run, recorded[1]);
    ASSERT_FALSE(wheeled.empty());
    EXPECT_EQ(wheeled.front(), "Hubrana Com...") << "one notch up: one row";

    EXPECT_EQ(RailTexts(run, FrameOf(run, "settings_expanded")),
              (std::vector<std::string>{"Arvelo Deck", "Hubrana Comma...", "LOW FPS?", "FamMain01", "FamMain02",
                                        "FamMain03", "More settings", "Mendx, TAB"}))
        << "no scroll bar: a letter more";

    const std::vector<std::string> collapsed = AllTexts(run, FrameOf(run, "settings_collapsed"));
    EXPECT_FALSE(Contains(collapsed, "MODS"));
    EXPECT_FALSE(Contains(collapsed, "Arvelo Deck"));
    EXPECT_TRUE(Contains(collapsed, "GENERAL"));

    // The sibling's window opens where ours was.
    const std::vector<sim::Event> opens = run.Events("sibling_open");
    ASSERT_EQ(opens.size(), 1u) << run.Describe();
    EXPECT_EQ(opens[0].Text("module"), "Arvelo.asi");
    EXPECT_EQ(opens[0].Text("export"), "Zavrin_OpenArvoSettings");
    EXPECT_NEAR(std::atof(opens[0].Text("x").c_str()), 344.0, 0.5);
    EXPECT_NEAR(std::atof(opens[0].Text("y").c_str()), 188.67, 0.5);

    // Each reset succeeds: nothing of the plug-in was left in the device's default pool. The
    // sprite, the fonts and the state block let go of the device before it, and what the next frames
    // create again holds exactly as many references as before: nothing leaks.
    const std::vector<sim::Event> resets = run.Events("reset_end"), begins = run.Events("reset_begin");
    ASSERT_EQ(resets.size(), 5u) << run.Describe();
    ASSERT_EQ(begins.size(), 5u);
    for (size_t i = 0; i < resets.size(); ++i) {
        EXPECT_EQ(resets[i].Text("result"), "0x0") << i;
        EXPECT_LT(resets[i].Int("device_refs"), begins[i].Int("device_refs")) << "reset " << i;
    }
    EXPECT_EQ(begins[1].Int("device_refs"), begins[0].Int("device_refs")) << "the window's objects, made again";
    EXPECT_EQ(begins[4].Int("device_refs"), begins[3].Int("device_refs")) << "the scoreboard's objects, made again";
    EXPECT_GT(begins[3].Int("device_refs"), resets[2].Int("device_refs")) << "the scoreboard made its objects";
    // Each reset with the window open closed it: the controls given back and the cursor hidden in
    // the reset's frame.
    for (size_t i = 0; i < 2; ++i) {
        bool released = false, hidden = false;
        for (const sim::Event& write : run.Events("game_write"))
            released = released || (write.frame == begins[i].frame && write.Int("address") == 0xB73562 &&
                                    write.Int("value") == 0);
        for (const sim::Event& mode : run.Events("cursor_mode"))
            hidden = hidden || (mode.frame == begins[i].frame && mode.Int("mode") == 0);
        EXPECT_TRUE(released) << "reset " << i;
        EXPECT_TRUE(hidden) << "reset " << i;
    }
    const std::vector<std::string> afterReset = AllTexts(run, FrameOf(run, "settings_after_reset"));
    EXPECT_TRUE(Contains(afterReset, "Settings - Scoreboard (TAB)")) << "drawn again, opened after the reset";
    EXPECT_TRUE(Contains(afterReset, "Arvelo Deck"));
    EXPECT_TRUE(AllTexts(run, recorded[5]).empty()) << "Escape closed the window";

    const std::string ini = run.folder + "scripts\\Scoreboard.ini";
    EXPECT_EQ(ReadIni(ini, "enabled"), "0");
    EXPECT_EQ(ReadIni(ini, "maxRows"), "22");
    EXPECT_EQ(ReadIni(ini, "showFps"), "1");
    for (const char* shot : {"settings_more_open", "settings_expanded", "settings_collapsed", "settings_after_reset"})
        EXPECT_NE(run.Screenshot(shot), "") << shot;
}

}  // namespace
