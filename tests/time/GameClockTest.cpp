/*
 * Tests the game clock when it runs on frames instead of following the wall clock, and the reading
 * of ISO times. The fixture starts the game clock at a chosen moment and puts it back afterwards,
 * since the setting is shared by the whole process. The parsing test needs no fixture and runs
 * through a table of texts.
 */
#include <gtest/gtest.h>

#include "economy/boost/BufferMgr.h"
#include "economy/data/DataMgr.h"
#include "engine/core/GameClock.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"

using namespace Kestrel;
using time_test::Recorder;

namespace {

// A run that is not real time: the game clock follows the frames from a chosen start, while the
// wall clock (held still here) is a machine stepping far faster than real time.
class FastRunClockTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        // One day behind the wall clock, so code that mixes up the two clocks is off by 86400
        // seconds and cannot pass by chance.
        engine::GameClock::StartAt(time_test::kStartUnixSeconds - 86400.0);
    }
    void TearDown() override {
        engine::GameClock::FollowWallClock();
        TimeTest::TearDown();
    }
};

}  // namespace

TEST_F(FastRunClockTest, AProfitBoostLastsItsGameSecondsHoweverFastTheFramesRun) {
    DataMgr::Instance();
    BufferMgr::Create();
    Tick<BufferMgr>();
    Recorder<LGEventProfitOpen> events;
    BufferMgr::Instance()->OpenProfitBuff(60);
    Run(58.0);
    EXPECT_TRUE(BufferMgr::Instance()->ProfitOpen());
    EXPECT_NEAR(BufferMgr::Instance()->QueryProfitMultiTime(), 2.0, 0.5);
    // 61 s have now passed in frames while the wall clock stood still; a boost timed by the wall
    // clock would still be open.
    Run(3.0);
    EXPECT_FALSE(BufferMgr::Instance()->ProfitOpen());
    ASSERT_EQ(events.Count(), 2u);
    EXPECT_FALSE(events.seen[1].mIsOpen);
}

TEST_F(FastRunClockTest, TheWallClockMovingDoesNotMoveTheGameClock) {
    const int64_t before = Util::CurrentSeconds();
    clock.Advance(3600.0);
    EXPECT_EQ(Util::CurrentSeconds(), before);
    Run(10.0);
    EXPECT_EQ(Util::CurrentSeconds(), before + 10);
}

TEST(GameClockParse, IsoTimesAndWhatIsNotOne) {
    struct Case {
        const char* text;
        std::optional<double> unix;
    };
    // The first five texts name the same instant: 08:00 at +08:00 and 19:00 the day before at
    // -05:00 are both midnight UTC, and a time without a zone is read as UTC. 2027 is no leap
    // year, so 29 February is refused.
    const Case cases[] = {
        {"2027-01-01T00:00:00Z", 1798761600.0},
        {"2027-01-01T08:00:00+08:00", 1798761600.0},
        {"2026-12-31T19:00:00-0500", 1798761600.0},
        {"2027-01-01 00:00:00", 1798761600.0},
        {"2027-01-01T00:00Z", 1798761600.0},
        {"2027-01-01T00:00:00.5Z", 1798761600.5},
        {"2027-02-29T00:00:00Z", std::nullopt},
        {"2027-13-01T00:00:00Z", std::nullopt},
        {"2027-01-01", std::nullopt},
        {"2027-01-01T25:00:00Z", std::nullopt},
        {"2027-01-01T00:00:00Zjunk", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = engine::GameClock::ParseIsoTime(c.text);
        EXPECT_EQ(parsed.has_value(), c.unix.has_value()) << c.text;
        // Values are compared only when both exist; a mismatch is already reported above, and an
        // empty optional must not be dereferenced.
        if (parsed && c.unix) {
            EXPECT_DOUBLE_EQ(*parsed, *c.unix) << c.text;
        }
    }
}
