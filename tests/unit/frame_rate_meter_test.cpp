#include "scoreboard/frame_rate_meter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A counter the test moves by hand; microsecond ticks unless a test says otherwise.
int64_t fakeFrequency = 1000000;
int64_t fakeCounter = 0;

int64_t FakeFrequency() { return fakeFrequency; }
int64_t FakeCounter() { return fakeCounter; }

const PerformanceClock fakeClock = {FakeFrequency, FakeCounter};

constexpr int64_t start = 5000000;  // counter at the first call; 0 would read as "no sample"

struct MeterTest : ::testing::Test {
    std::unique_ptr<FrameRateMeter> meter = std::make_unique<FrameRateMeter>();
    void SetUp() override { fakeFrequency = 1000000; }
    int32_t SampleAtMs(double ms)
    {
        fakeCounter = start + static_cast<int64_t>(ms * 1000);
        return SampleFrameRateWith(*meter, fakeClock);
    }
};

// Calls every `step` ms in [from, to] and what each must return.
struct RateSpan {
    int from, to;
    int32_t expected;
    const char* why;
};

TEST_F(MeterTest, FiftyFramesPerSecond)
{
    const RateSpan spans[] = {
        {0, 240, -1, "the first 250 ms"},
        {260, 340, 54, "14 samples over 0.26 s, kept for 100 ms"},
        {360, 440, 53, "19 samples over 0.36 s"},
        {1000, 2000, 51, "[now - 1 s, now] holds both ends"},
    };
    for (int ms = 0; ms <= 2000; ms += 20) {
        int32_t rate = SampleAtMs(ms);
        for (const RateSpan& span : spans) {
            if (ms >= span.from && ms <= span.to) {
                EXPECT_EQ(rate, span.expected) << span.why << ", at " << ms << " ms";
            }
        }
    }
}

// From 1 s on the result is refreshed every 250 ms and held in between.
TEST_F(MeterTest, SteadyStateHoldsEachResultFor250Ms)
{
    for (int ms = 0; ms <= 2000; ms += 20)
        SampleAtMs(ms);  // last refresh at 2000 ms
    const RateSpan spans[] = {
        {2010, 2240, 51, "held from 2000 ms"},
        {2250, 2490, 38 + 25, "1260..2000 ms at 20 ms steps, 2010..2250 ms at 10 ms steps"},
        {2500, 2500, 26 + 50, "1500..2000 ms and 2010..2500 ms"},
    };
    for (const RateSpan& span : spans) {
        for (int ms = span.from; ms <= span.to; ms += 10) {
            EXPECT_EQ(SampleAtMs(ms), span.expected) << span.why << ", at " << ms << " ms";
        }
    }
}

TEST_F(MeterTest, TwoThousandFramesPerSecondFillTheRingAndShow999)
{
    for (int step = 0; step <= 4000; ++step) {
        int32_t rate = SampleAtMs(step * 0.5);
        if (step * 0.5 >= 250) {
            ASSERT_EQ(rate, 999) << "at " << step * 0.5 << " ms";
        }
    }
    EXPECT_EQ(meter->count, frameRateRingSize);
    // The oldest sample kept is the 1024th newest.
    EXPECT_EQ(meter->ring[meter->head], start + (4000 - 1023) * 500);
}

TEST_F(MeterTest, AGapOfMoreThanOneAndAHalfSecondsRestarts)
{
    for (int ms = 0; ms <= 1000; ms += 20)
        SampleAtMs(ms);
    // Exactly 1.5 s is not yet a pause.
    EXPECT_EQ(SampleAtMs(2500), 1) << "one sample in the last second";
    EXPECT_EQ(meter->windowStart, start);
    // One tick more is.
    fakeCounter = start + 4000000 + 1;
    EXPECT_EQ(SampleFrameRateWith(*meter, fakeClock), -1);
    EXPECT_EQ(meter->windowStart, fakeCounter);
    EXPECT_EQ(meter->count, 1);
    // And two seconds between two calls, from a fresh meter.
    ResetFrameRateMeter(*meter);
    SampleAtMs(10000);
    EXPECT_EQ(SampleAtMs(12000), -1);
}

TEST_F(MeterTest, ResetStartsAgainAndKeepsTheFrequency)
{
    for (int ms = 0; ms <= 1200; ms += 20)
        SampleAtMs(ms);
    fakeFrequency = 42;  // queried once only
    ResetFrameRateMeter(*meter);
    EXPECT_EQ(meter->frequency, 1000000);
    EXPECT_EQ(meter->count, 0);
    EXPECT_EQ(meter->lastResult, -1);
    EXPECT_FALSE(meter->started);
    EXPECT_EQ(SampleAtMs(1220), -1);
    EXPECT_EQ(meter->windowStart, start + 1220000);
    EXPECT_EQ(meter->frequency, 1000000);
}

TEST_F(MeterTest, ZeroOrNegativeFrequencyCountsAsOneTickPerSecond)
{
    for (int64_t reported : {int64_t(0), int64_t(-5)}) {
        meter = std::make_unique<FrameRateMeter>();
        fakeFrequency = reported;
        for (int64_t tick = 100; tick < 110; ++tick) {
            fakeCounter = tick;
            int32_t rate = SampleFrameRateWith(*meter, fakeClock);
            EXPECT_GE(rate, -1);
            EXPECT_LE(rate, 999);
        }
        EXPECT_EQ(meter->frequency, 1);
    }
}

TEST(FrameRateMeter, ProcessMeterStartsWarmingUpAfterAReset)
{
    ResetFrameRateMeter();
    EXPECT_EQ(SampleFrameRate(), -1);
    ResetFrameRateMeter();
}

}  // namespace
