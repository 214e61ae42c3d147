/*
 * Measures how the ball world behaves over minutes of game time and prints the figures for a
 * person to read; nothing here asserts a result. The tests carry the DISABLED_ prefix, so
 * GoogleTest skips them unless disabled tests are asked for. Most take their settings from
 * environment variables with defaults. Each starts from the fixture's fresh game, fills or
 * enlarges the board, then steps frame by frame. Where a BoardWatch is used, it has to be sampled
 * after every step, because it learns about balls only by comparing one sample with the next.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "WorldGame.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"

using namespace Kestrel;
using namespace world_test;

class Tuning : public WorldGame {};

// Compares what the board earns with what the factory promises. The board first runs 90 seconds to
// settle, then cash is counted over 300 seconds. If cash grows by 600, that is 600 / 5 = 120 a
// minute; with a promise of 2 a second, also 120 a minute, the ratio prints as 1.00.
TEST_F(Tuning, DISABLED_Report) {
    // The variable is tested before atoi sees it, because atoi must not be given null. Text that
    // is not a number becomes 0, which leaves the layout level as it is.
    const int level = std::atoi(std::getenv("LEVEL") ? std::getenv("LEVEL") : "1");
    const int balls = std::atoi(std::getenv("BALLS") ? std::getenv("BALLS") : "100");
    SetLayoutLevel(level);
    if (std::getenv("MIXED")) {
        // Levels run 1 to 8 and start over, and the loop ends early once a summon is refused.
        // These balls come on top of those already there, whereas Summon counts existing balls
        // towards its target.
        for (int i = 0; i < balls && Factory()->OnSuccessUpSummon(1 + i % 8, false); ++i)
            StepFrames(1);
    } else {
        Summon(balls);
    }
    BoardWatch watch(Board());
    double t0 = engine::Time::GameTime();
    // Cash earned during these 90 seconds is left out of the rate. The same watch goes on
    // afterwards, so the crossing and trip means do include this stretch.
    for (int i = 0; i < 60 * 90; ++i) {
        app.Step(kFrame);
        watch.Sample(engine::Time::GameTime());
    }
    const double cash0 = Cash();
    const double promise = Factory()->IncomeBasePerSec();
    double longest = 0;
    for (int i = 0; i < 60 * 300; ++i) {
        app.Step(kFrame);
        watch.Sample(engine::Time::GameTime());
        // Taken every frame because LongestInPlay knows only the balls under physics at that
        // moment; a long stay is forgotten once the ball leaves.
        longest = std::max(longest, watch.LongestInPlay(engine::Time::GameTime()));
    }
    const double perMin = (Cash() - cash0) / 5.0;
    fmt::print("hard landings {}\n", log.Count(" Hit Ground"));
    fmt::print(
        "level {} balls {} cash/min {:.1f} promised {:.1f} ratio {:.2f} crossing {:.1f} trip {:.1f} longest "
        "{:.1f}\n",
        level, Factory()->mHeroNum(), perMin, promise * 60, perMin / (promise * 60),
        BoardWatch::Mean(watch.Crossings()), BoardWatch::Mean(watch.Trips()), longest);
    (void)t0;
    for (const auto& [id, hero] : Board()->mHeros) {
        auto p = hero->transform()->Position();
        fmt::print(
            "  ball {} state {} at {:.2f} {:.2f} v {:.2f} lv {} sleeping {} kin {}\n", id, int(hero->State()),
            p.x, p.y, hero->mRigidbody ? glm::length(hero->mRigidbody->Velocity()) : -1.0f,
            hero->mHeroInfo->mLevel(), hero->mRigidbody->IsSleeping(), hero->mRigidbody->IsKinematic());
    }
}

TEST_F(Tuning, DISABLED_Trace) {
    const int level = std::atoi(std::getenv("LEVEL") ? std::getenv("LEVEL") : "8");
    // SetUp chose the Info level; raising it keeps the game's informational lines out of the
    // trace.
    engine::Log::SetLevel(engine::LogLevel::Warn);
    SetLayoutLevel(level);
    for (int i = 0; i < 60 * 45; ++i) {
        app.Step(kFrame);
        // One sample every 30 frames is two a second, so frame 90 prints as t 1.5.
        if (i % 30 == 0)
            for (const auto& [id, hero] : Board()->mHeros) {
                auto p = hero->transform()->Position();
                auto v = hero->mRigidbody->Velocity();
                fmt::print("t {:.1f} state {} at {:.2f} {:.2f} v {:.2f} {:.2f}\n", i / 60.0,
                           int(hero->State()), p.x, p.y, v.x, v.y);
            }
    }
}

#include "engine/physics/Collider.h"
#include "framework/pool/ObjectPool.h"
// Rolls the same kind of ball on two ramps that differ only in name and tag, so a difference
// between the two printouts comes from how the game treats the tag.
TEST_F(Tuning, DISABLED_Ladder) {
    for (const char* tag : {"Ground", "Ladder"}) {
        auto* ramp = engine::GameObject::Create(tag);
        ramp->SetTag(tag);
        ramp->transform().SetPosition({0, -20, 0});
        // The quarter turn about y lays the box's 60-unit length along x, so a ball put at x = -25
        // starts about 5 units from one end.
        ramp->transform().SetLocalEulerAngles({0, 90, 3});
        ramp->AddComponent<engine::BoxCollider>()->mSize = {1.2f, 0.2f, 60.0f};
        auto* ball = ObjectPool::Instance()->Get("Kestrel/Hero/Ball_Lv1");
        auto* hero = ball->GetComponent<BallHero>();
        hero->ChangeState(HeroState::Physic);
        // The start point is written to both the transform and the body, so the two agree on the
        // first physics step.
        ball->transform().SetPosition({-25, -19.3f, 0});
        hero->mRigidbody->SetPosition({-25, -19.3f, 0});
        for (int i = 0; i < 60 * 6; ++i) {
            app.Step(kFrame);
            if (i % 60 == 0) {
                auto v = hero->mRigidbody->Velocity();
                fmt::print("{} t {} pos {:.2f} {:.2f} v {:.2f} {:.2f} fwd {:.2f} {:.2f}\n", tag, i / 60,
                           ball->transform().Position().x, ball->transform().Position().y, v.x, v.y,
                           ramp->transform().Forward().x, ramp->transform().Forward().y);
            }
        }
        // The next ramp is built in the same place, so this ball and this ramp have to be out of
        // the way first.
        hero->ClearData(false);
        ramp->SetActive(false);
    }
}

// Looks for the first ball that gets stuck, prints it with its neighbours and stops there. If no
// ball jams within 300 seconds, nothing is printed.
TEST_F(Tuning, DISABLED_JamStart) {
    const int level = std::atoi(std::getenv("LEVEL") ? std::getenv("LEVEL") : "8");
    SetLayoutLevel(level);
    for (int i = 0; i < 100 && Factory()->OnSuccessUpSummon(1 + i % 8, false); ++i)
        StepFrames(1);
    std::map<BallHero*, double> still;
    for (int i = 0; i < 60 * 300; ++i) {
        app.Step(kFrame);
        const double now = engine::Time::GameTime();
        for (const auto& [id, hero] : Board()->mHeros) {
            // One frame outside physics, or faster than 0.1, clears the ball's clock, so the 1.5
            // seconds must be unbroken. A ball still since t 10.0 is reported once the time passes
            // 11.5.
            if (hero->State() != HeroState::Physic || glm::length(hero->mRigidbody->Velocity()) > 0.1f) {
                still.erase(hero);
                continue;
            }
            if (!still.count(hero)) still[hero] = now;
            if (now - still[hero] > 1.5) {
                auto p = hero->transform()->Position();
                fmt::print("t {:.2f} ball {} still at {:.2f} {:.2f} r {}\n", now, id, p.x, p.y,
                           hero->mHeroInfo->mLevel());
                // The stuck ball appears in its own list, at distance 0.
                for (const auto& [id2, h2] : Board()->mHeros) {
                    auto q = h2->transform()->Position();
                    if (glm::distance(p, q) < 2.0f)
                        fmt::print("   near {} at {:.2f} {:.2f} lv {} v {:.2f} {:.2f} sleeping {}\n", id2,
                                   q.x, q.y, h2->mHeroInfo->mLevel(), h2->mRigidbody->Velocity().x,
                                   h2->mRigidbody->Velocity().y, h2->mRigidbody->IsSleeping());
                }
                return;
            }
        }
    }
}

#include "engine/core/Random.h"
// Plays twenty minutes of random actions. The seed sets both the engine's random numbers and the
// local generator, so the choice of actions can be repeated for a given seed.
TEST_F(Tuning, DISABLED_Stress) {
    const int seed = std::atoi(std::getenv("SEED") ? std::getenv("SEED") : "1");
    engine::Random::InitState(uint32_t(seed));
    uint32_t rng = uint32_t(seed) * 2654435761u + 1;
    auto next = [&] {
        // Unsigned arithmetic wraps around, which this kind of generator relies on. The lowest
        // bits of its state repeat in short cycles, so they are shifted out before the remainders
        // are taken.
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    };
    BoardWatch watch(Board());
    double longest = 0;
    int merges = 0, ups = 0, summons = 0;
    for (int s = 0; s < 60 * 20; ++s) {  // twenty minutes, an action roll every second
        // Of the ten values, 0 to 3 summon, 4 to 6 merge if a merge is possible, 7 enlarges the
        // board one time in eight, and 8 and 9 do nothing. With BURST set, 0 to 6 all summon, one
        // to six balls at a time.
        const uint32_t roll = next() % 10;
        if (roll < 4 || (std::getenv("BURST") && roll < 7)) {
            const int burst = std::getenv("BURST") ? 1 + int(next() % 6) : 1;
            // The comparison with null adds 1 for an accepted summon and 0 for a refused one, so
            // the total counts balls, not attempts.
            for (int b = 0; b < burst; ++b)
                summons += Factory()->OnSuccessUpSummon(1 + int(next() % 8), false) != nullptr;
        } else if (roll < 7 && Factory()->CheckMergeHeroNum() > 0) {
            Factory()->OnSuccessMergeHero();
            ++merges;
        } else if (roll == 7 && !Factory()->IsMaxLayoutLevel() && next() % 8 == 0) {
            Factory()->OnSuccessUpLayout();
            ++ups;
        }
        for (int f = 0; f < 60; ++f) {
            app.Step(kFrame);
            watch.Sample(engine::Time::GameTime());
        }
        longest = std::max(longest, watch.LongestInPlay(engine::Time::GameTime()));
    }
    fmt::print("seed {} level {} balls {} summons {} merges {} ups {} longest {:.1f} hard {}\n", seed,
               Factory()->mLayoutLevel(), Factory()->mHeroNum(), summons, merges, ups, longest,
               log.Count(" Hit Ground"));
}
