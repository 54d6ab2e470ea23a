// The simulated game's keyboard, without the plug-in: typed text reaches the game window as a
// player's keystrokes (keys and the characters TranslateMessage makes of them), the client's
// chat box keeps what arrives while it is open and sends it with Enter, the game's own reading
// of the movement keys stops while the controls byte is set, and a run started with
// LC_ALL=ru_RU.CP1251 is a game in code page 1251 whose Cyrillic names arrive byte for byte.
#include "probe_runs.h"
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

}  // namespace

// The probe registers /probe, the command the chat box's Enter runs. (The probe's run on build 1,
// after the world's steps: probe_runs.h.)
const char* const typingSteps =
    "at 1 type ab\n"                   // box closed: nothing goes in
    "at 3 key t\n"                     // opens it; the T's own 't' is no text
    "at 5 type \"Hi, X\"\n"
    "at 7 key backspace\n"
    "at 8 type \"y\xE9\"\n"            // e acute: no key on the layout, sent as a character
    "at 10 key enter\n"
    "at 12 key f6\n"
    "at 13 type \"/probe players\"\n"
    "at 15 key enter\n"
    "at 17 key f6\n"
    "at 18 type gone\n"
    "at 19 key escape\n"
    "at 21 type zz\n"                  // closed again
    "at 23 key-down w\n"
    "at 28 freeze-controls 1\n"
    "at 33 freeze-controls 0\n"
    "at 38 key-up w\n"
    "at 43 quit\n";

namespace {

// Every character the scenario types or its keys make, in order: Backspace 8, Enter 13,
// Escape 27, and the 'w' of the held W.
const std::string typedCharacters = std::string("ab") + "t" + "Hi, X" + "\b" + "y\xE9" + "\r" +
                                    "/probe players" + "\r" + "gone" + "\x1b" + "zz" + "w";

const sim::RunResult& TypingRun() { return ProbeBuildWindow("1", "typing"); }

size_t IndexOf(const sim::RunResult& run, const std::string& type, size_t occurrence = 0)
{
    for (size_t i = 0; i < run.events.size(); ++i)
        if (run.events[i].type == type && occurrence-- == 0)
            return i;
    return run.events.size();
}

std::vector<sim::Event> WindowMessages(const sim::RunResult& run, const std::string& message)
{
    std::vector<sim::Event> found;
    for (const sim::Event& event : run.Events("wndmsg"))
        if (event.Text("message") == message)
            found.push_back(event);
    return found;
}

TEST(SimulatedKeyboard, RunsToTheEnd)
{
    const sim::RunResult& run = TypingRun();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("action_failed"), nullptr) << run.Describe();
}

TEST(SimulatedKeyboard, GameWindowGetsEachTypedCharacterOnceInOrder)
{
    const sim::RunResult& run = TypingRun();
    std::string received;
    for (const sim::Event& character : WindowMessages(run, "WM_CHAR"))
        received += static_cast<char>(character.Int("char"));
    EXPECT_EQ(received, typedCharacters) << run.Describe();

    // A key down comes before its character, and X needs the shift key held.
    const std::vector<sim::Event> downs = WindowMessages(run, "WM_KEYDOWN");
    ASSERT_GE(downs.size(), 2u) << run.Describe();
    EXPECT_EQ(downs[0].Int("key"), 'A');
    bool shiftBeforeX = false;
    for (size_t i = 1; i < downs.size(); ++i)
        shiftBeforeX = shiftBeforeX || (downs[i].Int("key") == 'X' && downs[i - 1].Int("key") == 0x10);
    EXPECT_TRUE(shiftBeforeX);
}

TEST(SimulatedKeyboard, ChatBoxKeepsOnlyWhatArrivesWhileOpen)
{
    const sim::RunResult& run = TypingRun();
    const std::vector<sim::Event> opens = run.Events("chat_open");
    ASSERT_EQ(opens.size(), 3u) << run.Describe();
    EXPECT_EQ(opens[0].Int("key"), 'T');
    EXPECT_EQ(opens[1].Int("key"), 0x75);  // F6
    EXPECT_EQ(opens[2].Int("key"), 0x75);

    // "ab" before the first open and "zz" after the close never reach the box; the T that
    // opened it is not its first character.
    const std::vector<sim::Event> characters = run.Events("chat_char");
    ASSERT_FALSE(characters.empty());
    EXPECT_EQ(characters.front().Int("char"), 'H');
    EXPECT_LT(IndexOf(run, "chat_open"), IndexOf(run, "chat_char"));
    for (size_t i = IndexOf(run, "chat_close"); i < run.events.size(); ++i)
        EXPECT_NE(run.events[i].type, "chat_char") << "frame " << run.events[i].frame;

    const std::vector<sim::Event> submits = run.Events("chat_submit");
    ASSERT_EQ(submits.size(), 2u) << run.Describe();
    EXPECT_EQ(submits[0].Text("text"), "Hi, y\xE9");  // Backspace took the X out
    EXPECT_EQ(submits[1].Text("text"), "/probe players");
    ASSERT_EQ(run.Events("chat_close").size(), 1u);

    // Backspace's own character is seen but not kept.
    int controlCharacters = 0;
    for (const sim::Event& character : characters)
        if (character.Int("char") < 0x20) {
            ++controlCharacters;
            EXPECT_EQ(character.Int("char"), 8);
            EXPECT_FALSE(character.Bool("kept"));
        }
    EXPECT_EQ(controlCharacters, 1);
}

TEST(SimulatedKeyboard, EnterRunsTheRegisteredCommand)
{
    const sim::RunResult& run = TypingRun();
    const std::vector<sim::Event> commands = run.Events("command");
    ASSERT_EQ(commands.size(), 1u) << "plain text is no command; /probe is one";
    EXPECT_EQ(commands[0].Text("text"), "/probe players");
    EXPECT_TRUE(commands[0].Bool("handled"));
    const sim::Event* handler = run.First("probe_command");
    ASSERT_NE(handler, nullptr) << run.Describe();
    EXPECT_EQ(handler->Text("parameters"), "players");
    EXPECT_LT(IndexOf(run, "chat_submit", 1), IndexOf(run, "probe_command"));
}

TEST(SimulatedKeyboard, PlayerMovesOncePerFrameWhileWIsHeldAndControlsAreFree)
{
    const sim::RunResult& run = TypingRun();
    const int64_t down = sim::ActionFrame(run, "key-down w");
    const int64_t frozen = sim::ActionFrame(run, "freeze-controls 1");
    const int64_t freed = sim::ActionFrame(run, "freeze-controls 0");
    const int64_t up = sim::ActionFrame(run, "key-up w");
    ASSERT_TRUE(down >= 0 && down < frozen && frozen < freed && freed < up) << run.Describe();

    struct Span {
        const char* what;
        int64_t from, to;  // frames [from, to)
        int64_t expected;
    };
    const Span spans[] = {
        {"before W", 0, down, 0},
        {"W held", down, frozen, frozen - down},
        {"W held, controls frozen", frozen, freed, 0},
        {"W held again", freed, up, up - freed},
        {"after W", up, run.events.back().frame + 1, 0},
    };
    for (const Span& span : spans) {
        SCOPED_TRACE(span.what);
        std::vector<int64_t> frames;
        for (const sim::Event& input : run.Events("player_input")) {
            EXPECT_EQ(input.Text("key"), "w");
            if (input.frame >= span.from && input.frame < span.to)
                frames.push_back(input.frame);
        }
        EXPECT_EQ(static_cast<int64_t>(frames.size()), span.expected);
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames[i], frames[i - 1] + 1);
    }
}

// Anna, Yana and Aleksandr_Petrov in Windows-1251; the last one 16 bytes, kept on the heap.
const char* const cyrillicScenario =
    "window 640 360\n"
    "fps 30\n"
    "local 0 \"\xDF\xED\xE0\"\n"
    "player 5 \"\xC0\xED\xED\xE0\" score 3\n"
    "player 6 \"\xC0\xEB\xE5\xEA\xF1\xE0\xED\xE4\xF0_\xCF\xE5\xF2\xF0\xEE\xE2\"\n"
    "at 0 wait-for probe_ready timeout-ms=180000\n"
    "at 1 chat \"/probe players\"\n"
    "at 2 key t\n"
    "at 3 type \"\xC0\xE1\xE2\"\n"
    "at 5 key enter\n"
    "at 7 quit\n";

const sim::RunResult& CyrillicRun()
{
    static const sim::RunResult run = [] {
        sim::RunSetup setup;
        setup.name = "keyboard_cp1251";
        setup.modules = {sim::probeModule};
        setup.scenario = cyrillicScenario;
        setup.environment = {"LC_ALL=ru_RU.CP1251"};
        return sim::RunScenario(setup);
    }();
    return run;
}

TEST(SimulatedKeyboard, RunWithRussianLocaleIsInCodePage1251)
{
    const sim::RunResult& run = CyrillicRun();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    ASSERT_NE(run.First("start"), nullptr);
    EXPECT_EQ(run.First("start")->Int("acp"), 1251);
    ASSERT_NE(TypingRun().First("start"), nullptr);
    EXPECT_NE(TypingRun().First("start")->Int("acp"), 1251) << "the variable reached a run without it";
}

TEST(SimulatedKeyboard, CyrillicNamesAndTypingArriveByteForByte)
{
    const sim::RunResult& run = CyrillicRun();
    std::vector<std::string> names(7);
    for (const sim::Event& player : run.Events("probe_player"))
        if (player.Int("id") >= 0 && player.Int("id") < 7)
            names[player.Int("id")] = player.Text("name");
    EXPECT_EQ(names[0], "\xDF\xED\xE0") << run.Describe();
    EXPECT_EQ(names[5], "\xC0\xED\xED\xE0");
    EXPECT_EQ(names[6], "\xC0\xEB\xE5\xEA\xF1\xE0\xED\xE4\xF0_\xCF\xE5\xF2\xF0\xEE\xE2");

    // Cyrillic has no key on the US layout: the letters come as characters, back in 1251.
    const sim::Event* submit = run.First("chat_submit");
    ASSERT_NE(submit, nullptr) << run.Describe();
    EXPECT_EQ(submit->Text("text"), "\xC0\xE1\xE2");
}

}  // namespace
