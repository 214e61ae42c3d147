#include <fmt/format.h>

#include <cstdlib>

#include "WorldGame.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/Time.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"
#include "engine/physics/Rigidbody.h"

using namespace Kestrel;
using namespace world_test;

class Tuning : public WorldGame {};

TEST_F(Tuning, DISABLED_Report) {
    const int level = std::atoi(std::getenv("LEVEL") ? std::getenv("LEVEL") : "1");
    const int balls = std::atoi(std::getenv("BALLS") ? std::getenv("BALLS") : "100");
    SetLayoutLevel(level);
    if (std::getenv("MIXED")) {
        for (int i = 0; i < balls && Factory()->OnSuccessUpSummon(1 + i % 8, false); ++i)
            StepFrames(1);
    } else {
        Summon(balls);
    }
    BoardWatch watch(Board());
    double t0 = engine::Time::GameTime();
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
        longest = std::max(longest, watch.LongestInPlay(engine::Time::GameTime()));
    }
    const double perMin = (Cash() - cash0) / 5.0;
    fmt::print("hard landings {}\n", log.Count(" Hit Ground"));
    fmt::print("level {} balls {} cash/min {:.1f} promised {:.1f} ratio {:.2f} crossing {:.1f} trip {:.1f} longest {:.1f}\n",
               level, Factory()->mHeroNum(), perMin, promise * 60, perMin / (promise * 60),
               BoardWatch::Mean(watch.Crossings()), BoardWatch::Mean(watch.Trips()), longest);
    (void)t0;
    for (const auto& [id, hero] : Board()->mHeros) {
        auto p = hero->transform()->Position();
        fmt::print("  ball {} state {} at {:.2f} {:.2f} v {:.2f}\n", id, int(hero->State()), p.x, p.y,
                   hero->mRigidbody ? glm::length(hero->mRigidbody->Velocity()) : -1.0f);
    }
}

TEST_F(Tuning, DISABLED_Trace) {
    const int level = std::atoi(std::getenv("LEVEL") ? std::getenv("LEVEL") : "8");
    engine::Log::SetLevel(engine::LogLevel::Warn);
    SetLayoutLevel(level);
    for (int i = 0; i < 60 * 45; ++i) {
        app.Step(kFrame);
        if (i % 30 == 0)
            for (const auto& [id, hero] : Board()->mHeros) {
                auto p = hero->transform()->Position();
                auto v = hero->mRigidbody->Velocity();
                fmt::print("t {:.1f} state {} at {:.2f} {:.2f} v {:.2f} {:.2f}\n", i / 60.0, int(hero->State()), p.x,
                           p.y, v.x, v.y);
            }
    }
}

#include "engine/physics/Collider.h"
#include "framework/pool/ObjectPool.h"
TEST_F(Tuning, DISABLED_Ladder) {
    for (const char* tag : {"Ground", "Ladder"}) {
        auto* ramp = engine::GameObject::Create(tag);
        ramp->SetTag(tag);
        ramp->transform().SetPosition({0, -20, 0});
        ramp->transform().SetLocalEulerAngles({0, 90, 3});
        ramp->AddComponent<engine::BoxCollider>()->mSize = {1.2f, 0.2f, 60.0f};
        auto* ball = ObjectPool::Instance()->Get("Kestrel/Hero/Ball_Lv1");
        auto* hero = ball->GetComponent<BallHero>();
        hero->ChangeState(HeroState::Physic);
        ball->transform().SetPosition({-25, -19.3f, 0});
        hero->mRigidbody->SetPosition({-25, -19.3f, 0});
        for (int i = 0; i < 60 * 6; ++i) {
            app.Step(kFrame);
            if (i % 60 == 0) {
                auto v = hero->mRigidbody->Velocity();
                fmt::print("{} t {} pos {:.2f} {:.2f} v {:.2f} {:.2f} fwd {:.2f} {:.2f}\n", tag, i / 60, ball->transform().Position().x,
                           ball->transform().Position().y, v.x, v.y, ramp->transform().Forward().x, ramp->transform().Forward().y);
            }
        }
        hero->ClearData(false);
        ramp->SetActive(false);
    }
}
