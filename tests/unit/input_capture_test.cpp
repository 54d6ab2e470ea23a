// The one owner of the cursor and the controls: what each holder's take and let-go, a frame, and
// every holder let go at once ask of the client (its cursor mode: 2 shown, 0 hidden) and of the
// game (the controls byte), for each set of holders, with the client's list shown or not.
#include "ui/input_capture.h"

#include "fakes/fake_game_memory.h"
#include "support/panel_world.h"
#include "support/recording_client.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Event { takeFind, takeMenu, takeSettings, letGoFind, letGoSettings, letGoAll, frame };

struct Case {
    const char* what;
    uint8_t holders;                  // held before the event (taken with the list hidden)
    bool controlsFrozenBefore;        // the controls byte when the first of them took them
    bool listWasShown, listShown;     // the client's list at the last frame's look, and now
    Event event;
    std::vector<int32_t> cursorModes;  // what the event asked of the client
    uint8_t controlsAfter;
};

const Case cases[] = {
    {"the first take with the list hidden shows the cursor and freezes", 0, false, false, false, Event::takeFind,
     {2}, 1},
    {"the first take under the list leaves the list's cursor", 0, false, true, true, Event::takeFind, {}, 1},
    {"a holder joining another asks nothing more", findHolder, false, false, false, Event::takeMenu, {}, 1},
    {"the settings window opening again takes again", settingsHolder, false, false, false, Event::takeSettings,
     {2}, 1},
    {"the last let-go hides the cursor and gives the controls back", findHolder, false, false, false,
     Event::letGoFind, {0}, 0},
    {"the last let-go under the list leaves the cursor to it", findHolder, false, true, true, Event::letGoFind, {},
     0},
    {"a let-go that is not the last gives nothing back", findHolder | menuHolder, false, false, false,
     Event::letGoFind, {}, 1},
    {"a let-go of one that does not hold does nothing", findHolder, false, false, false, Event::letGoSettings, {}, 1},
    {"controls frozen before the first take stay frozen", settingsHolder, true, false, false, Event::letGoSettings,
     {0}, 1},
    {"every holder at once", findHolder | menuHolder | settingsHolder, false, false, false, Event::letGoAll, {0}, 0},
    {"every holder at once under the list", findHolder | menuHolder, false, true, true, Event::letGoAll, {}, 0},
    {"every holder at once with none holding", 0, false, false, false, Event::letGoAll, {}, 0},
    {"the list closed under a holder (its close hid the cursor): shown again", findHolder, false, true, false,
     Event::frame, {2}, 1},
    {"a frame under a holder freezes the controls again", menuHolder, false, false, false, Event::frame, {}, 1},
    {"the list coming up under a holder asks nothing", findHolder, false, false, true, Event::frame, {}, 1},
    {"a frame with none holding touches nothing", 0, false, true, false, Event::frame, {}, 0},
};

class InputCapture : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeControlsMemoryUsable());
        ASSERT_TRUE(client_.valid());
        inputCapture = InputCaptureState{};
    }
    void TearDown() override
    {
        inputCapture = InputCaptureState{};
        ControlsByte() = 0;
    }
    void ShowList(bool shown) { client_.ShowList(shown); }

    RecordingClient client_;
};

void RunEvent(Event event)
{
    switch (event) {
    case Event::takeFind: HoldInput(findHolder); break;
    case Event::takeMenu: HoldInput(menuHolder); break;
    case Event::takeSettings: HoldInput(settingsHolder); break;
    case Event::letGoFind: LetGoOfInput(findHolder); break;
    case Event::letGoSettings: LetGoOfInput(settingsHolder); break;
    case Event::letGoAll: LetGoOfAllInput(); break;
    case Event::frame: KeepInputHeld(); break;
    }
}

TEST_P(InputCapture, AsksTheClientAndTheGameForWhatTheEventNeeds)
{
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    ShowList(false);
    ControlsByte() = c.controlsFrozenBefore ? 1 : 0;
    for (InputHolder holder : {settingsHolder, findHolder, menuHolder})
        if (c.holders & holder)
            HoldInput(holder);
    ShowList(c.listWasShown);
    KeepInputHeld();  // the last frame's look at the list
    if (c.event == Event::frame)
        ControlsByte() = 0;  // say, the game let the player go meanwhile
    ShowList(c.listShown);
    TakeCursorModes();

    RunEvent(c.event);
    EXPECT_EQ(TakeCursorModes(), c.cursorModes);
    EXPECT_EQ(ControlsByte(), c.controlsAfter);
}

INSTANTIATE_TEST_SUITE_P(Events, InputCapture, ::testing::ValuesIn(cases));

// Which holders have the keyboard (the window filter keeps the keys for them), and who holds.
TEST(InputCaptureHolders, FindModeAndTheMenuHaveTheKeyboardTheSettingsWindowDoesNot)
{
    const struct {
        uint8_t holders;
        bool keyboard;
    } holders[] = {{0, false}, {settingsHolder, false}, {findHolder, true}, {menuHolder, true},
                   {settingsHolder | menuHolder, true}};
    for (const auto& h : holders) {
        inputCapture.holders = h.holders;
        EXPECT_EQ(IsKeyboardHeld(), h.keyboard) << int(h.holders);
        EXPECT_EQ(IsInputHeldBy(findHolder | menuHolder), (h.holders & (findHolder | menuHolder)) != 0);
    }
    inputCapture = InputCaptureState{};
}

}  // namespace
