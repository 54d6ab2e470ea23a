// The harness's own pieces that need no game run: reading event-log lines.
#include "sim_harness.h"

#include <gtest/gtest.h>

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

}  // namespace
