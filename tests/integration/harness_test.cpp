// The harness's own pieces that need no game run: reading event-log lines, and the scenario and
// the windows of a run that several tests share.
#include "shared_run.h"
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventLogLine, ReadsNumbersStringsAndEscapes)
{
    sim::Event event;
    ASSERT_TRUE(sim::ParseEventLine(
        R"({"frame":12,"ms":345,"ev":"probe_player","id":-1,"name":"A \"quoted\" \\ name","color":"0xFF0000FF","local":true})",
        event));
    EXPECT_EQ(event.type, "probe_player");
    EXPECT_EQ(event.frame, 12);
    EXPECT_EQ(event.ms, 345);
    EXPECT_EQ(event.Int("id"), -1);
    EXPECT_EQ(event.Text("name"), "A \"quoted\" \\ name");
    // The colour is quoted in the line, so Int also has to convert hexadecimal text.
    EXPECT_EQ(event.Int("color"), 0xFF0000FF);
    EXPECT_TRUE(event.Bool("local"));
    EXPECT_FALSE(event.Has("score"));
}

TEST(EventLogLine, RefusesLinesWithoutAType)
{
    sim::Event event;
    // Well-formed, but without "ev", the key that fills type.
    EXPECT_FALSE(sim::ParseEventLine(R"({"frame":1,"ms":2})", event));
    EXPECT_FALSE(sim::ParseEventLine("not json", event));
}

sim::SharedWorld TwoStepsWorld()
{
    sim::SharedWorld world;
    world.setup.name = "two_steps";
    world.setup.scenario = "window 640 360\nat 0 wait-for add_command name=scoreboard\nat 0 wait-ms 100";
    world.steps = {{"first", "at 1 key-down tab\nat 3 screenshot shown\nat 5 quit\n"},
                   {"second", "# the list again\n\nat 0 chat \"/modtab\"\nat 2 key-up tab\n"}};
    return world;
}

// Each steps starts a frame after the last line of the one before (its `quit` included), opened
// by its mark; its screenshots carry its name; the run ends with the end mark and `quit`.
TEST(SharedRun, StepsFollowEachOtherFromTheirOwnFrames)
{
    EXPECT_EQ(sim::ComposeSharedScenario(TwoStepsWorld()),
              "window 640 360\n"
              "at 0 wait-for add_command name=scoreboard\n"
              "at 0 wait-ms 100\n"
              "at 1 mark first\n"
              "at 2 key-down tab\n"
              "at 4 screenshot first.shown\n"
              "at 7 mark second\n"
              "at 7 chat \"/modtab\"\n"
              "at 9 key-up tab\n"
              "at 10 mark end\n"
              "at 11 quit\n");
}

TEST(SharedRun, StepsWithASetUpLineComposeNothing)
{
    sim::SharedWorld world = TwoStepsWorld();
    world.steps[1].timeline += "players 20\n";
    EXPECT_EQ(sim::ComposeSharedScenario(world), "");
}

sim::Event LogEvent(int64_t frame, const std::string& type, const std::string& text = "")
{
    sim::Event e;
    e.frame = frame;
    e.type = type;
    if (type == "action")
        e.fields["text"] = text;
    if (type == "screenshot") {
        e.fields["name"] = text;
        e.fields["path"] = text + ".png";
        e.fields["ok"] = "true";
    }
    return e;
}

// The log of a run of three steps: start-up in frame 0, "a" in 1..3, "b" in 4..5, "c" in 6,
// shut-down from frame 7.
sim::RunResult ThreeStepsRun()
{
    sim::RunResult run;
    run.folder = "three_steps\\";
    run.events = {LogEvent(0, "start"),          LogEvent(1, "action", "mark a"),   LogEvent(2, "screenshot", "a.shot"),
                  LogEvent(3, "request"),        LogEvent(4, "action", "mark b"),   LogEvent(5, "screenshot", "b.shot"),
                  LogEvent(6, "action", "mark c"), LogEvent(6, "request"),        LogEvent(7, "action", "mark end"),
                  LogEvent(7, "exit")};
    return run;
}

std::vector<int64_t> FramesOf(const sim::RunResult& window)
{
    std::vector<int64_t> frames;
    for (const sim::Event& e : window.events)
        frames.push_back(e.frame);
    return frames;
}

TEST(SharedRun, AWindowHoldsTheStartUpItsOwnStepsAndTheShutDown)
{
    const sim::RunResult run = ThreeStepsRun();
    EXPECT_EQ(FramesOf(sim::WindowOf(run, "a")), (std::vector<int64_t>{0, 1, 2, 3, 7, 7}));
    EXPECT_EQ(FramesOf(sim::WindowOf(run, "b")), (std::vector<int64_t>{0, 4, 5, 7, 7}));
    EXPECT_EQ(FramesOf(sim::WindowOf(run, "c")), (std::vector<int64_t>{0, 6, 6, 7, 7}));
    EXPECT_EQ(sim::WindowOf(run, "a").Screenshot("shot"), "a.shot.png");
    EXPECT_EQ(sim::WindowOf(run, "a").Screenshot("b.shot"), "") << "another steps' screenshot";
    EXPECT_EQ(sim::WindowOf(run, "b").Screenshot("shot"), "b.shot.png");
    EXPECT_EQ(sim::WindowOf(run, "c").Events("request").size(), 1u);
}

// A crash in "b": the run's exit code for "b" and for "c", which never ran; "a" was whole.
TEST(SharedRun, ARunThatEndedBadlyFailsTheStepsItEndedInAndThoseAfter)
{
    sim::RunResult run = ThreeStepsRun();
    run.events.resize(6);  // up to b's screenshot
    run.events.push_back(LogEvent(5, "crash"));
    run.exitCode = 3;
    EXPECT_EQ(sim::WindowOf(run, "a").exitCode, 0u);
    EXPECT_EQ(sim::WindowOf(run, "b").exitCode, 3u);
    EXPECT_EQ(sim::WindowOf(run, "c").exitCode, 3u);
    EXPECT_NE(sim::WindowOf(run, "b").Describe().find("steps b"), std::string::npos);
    // A well-ended run without a steps' mark (a name no steps has) is a failure too.
    EXPECT_EQ(sim::WindowOf(ThreeStepsRun(), "d").exitCode, 0xFFFFFFFFu);
}

}  // namespace
