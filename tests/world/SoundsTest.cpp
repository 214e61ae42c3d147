// What the board sounds like on a real game: a tick per score touch (one per interval however
// many touches come), a pop when a merge completes, a chime for a new highest level and for a
// larger board, and silence with the sound setting off.
#include <string>
#include <string_view>
#include <vector>

#include "WorldGame.h"
#include "app/launch/GameLaunch.h"
#include "economy/data/DataMgr.h"
#include "economy/data/GameSounds.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/audio/Audio.h"
#include "framework/sound/SoundMgr.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"

using namespace Kestrel;
using namespace world_test;

namespace {

constexpr float kHigh = 60.0f;  // far above the board: nothing of the board is near

class Sounds : public WorldGame {
protected:
    void SetUp() override {
        WorldGame::SetUp();
        ball = Ball(0);
        ASSERT_NE(ball, nullptr);
        price = ball->mHeroInfo->UnitPrice();
    }
    // How many times the game's effect of that name has started.
    static uint64_t Plays(std::string_view name) {
        const auto& counts = SoundMgr::Instance()->playCount;
        auto it = counts.find(DataMgr::Instance()->ProjectResPath(name));
        return it == counts.end() ? 0 : it->second;
    }
    // Holds the ball at `from`, then carries it to `to` at `perFrame` units a frame.
    void Route(const glm::vec3& from, const glm::vec3& to, float perFrame) {
        ball->ChangeState(HeroState::None);
        ball->transform()->SetPosition(from);
        StepFrames(3);
        Carry(ball, to, perFrame);
    }
    float MergeTime() const {
        return GameLaunch::Instance()->mMergeFlyTime + GameLaunch::Instance()->mMergeRotationTime;
    }
    // Summons level-1 balls up to `count` and waits until each is under physics (and may merge).
    void RestingBalls(int count) {
        Summon(count);
        std::vector<int32_t> ids;
        for (const auto& [id, hero] : Board()->mHeros)
            ids.push_back(id);
        for (int32_t id : ids) {
            BallHero* hero = Ball(id);
            ASSERT_NE(hero, nullptr) << "ball " << id;
            ASSERT_TRUE(StepUntilState(hero, int(HeroState::Physic), 3.0)) << "ball " << id;
        }
    }

    BallHero* ball = nullptr;
    double price = 0.0;
};

}  // namespace

TEST_F(Sounds, ACrowdOfScoreTouchesWithinTheIntervalTicksOnceAndALaterTouchAgain) {
    Summon(3);
    std::vector<BallHero*> balls;
    for (int32_t id = 0; id < 3; ++id) {
        for (int frame = 0; frame < 120 && !Ball(id); ++frame)
            StepFrames(1);
        ASSERT_NE(Ball(id), nullptr) << "ball " << id;
        balls.push_back(Ball(id));
    }
    // Each ball held above a score point of its own; a fourth point waits for a later touch.
    for (size_t i = 0; i < balls.size(); ++i) {
        MakeCheckPoint({3.0f * float(i), kHigh, 0.0f}, glm::vec3(1.0f));
        balls[i]->ChangeState(HeroState::None);
        balls[i]->transform()->SetPosition({3.0f * float(i), kHigh + 3.0f, 0.0f});
    }
    MakeCheckPoint({9.0f, kHigh, 0.0f}, glm::vec3(1.0f));
    StepFrames(10);  // past the interval of any tick the balls made on the board before
    const uint64_t ticks = Plays(GameSounds::kCoin);
    const double cash = Cash();

    for (size_t i = 0; i < balls.size(); ++i)  // all three touch at once, as on a crowded board
        balls[i]->transform()->SetPosition({3.0f * float(i), kHigh, 0.0f});
    StepFrames(4);
    ASSERT_DOUBLE_EQ(Cash() - cash, 3 * price) << "every touch still pays";
    EXPECT_EQ(Plays(GameSounds::kCoin), ticks + 1);

    StepFrames(7);  // past the interval
    balls[0]->transform()->SetPosition({9.0f, kHigh, 0.0f});
    StepFrames(4);
    EXPECT_DOUBLE_EQ(Cash() - cash, 4 * price);
    EXPECT_EQ(Plays(GameSounds::kCoin), ticks + 2);
}

TEST_F(Sounds, WithTheSoundSettingOffATouchPaysSilently) {
    MakeCheckPoint({0.0f, kHigh, 0.0f}, glm::vec3(1.0f));
    DataMgr::Instance()->ToggleSound();
    ASSERT_FALSE(DataMgr::Instance()->mSound());
    const uint64_t ticks = Plays(GameSounds::kCoin);
    const uint64_t plays = engine::Audio::PlayCount();
    const double cash = Cash();

    Route({-2.0f, kHigh, 0.0f}, {2.0f, kHigh, 0.0f}, 0.2f);
    EXPECT_DOUBLE_EQ(Cash() - cash, price);
    EXPECT_EQ(Plays(GameSounds::kCoin), ticks);
    EXPECT_EQ(engine::Audio::PlayCount(), plays) << "nothing at all plays";
}

TEST_F(Sounds, AMergePopsWhenItCompletesAndChimesOnlyForANewHighestLevel) {
    const uint64_t chimes = Plays(GameSounds::kLevelUp);
    SetLayoutLevel(2);
    EXPECT_EQ(Plays(GameSounds::kLevelUp), chimes + 1) << "the larger board chimes";
    RestingBalls(3);

    const uint64_t pops = Plays(GameSounds::kMerge);
    Factory()->OnSuccessMergeHero();
    EXPECT_EQ(Plays(GameSounds::kLevelUp), chimes + 2) << "level 2 is new: the notice chimes at once";
    EXPECT_EQ(Plays(GameSounds::kMerge), pops) << "the balls are still gathering";
    Step(MergeTime() - 0.1);
    EXPECT_EQ(Plays(GameSounds::kMerge), pops);
    Step(0.2);
    EXPECT_EQ(Plays(GameSounds::kMerge), pops + 1);

    RestingBalls(4);  // three more of level 1 beside the level-2 ball
    Factory()->OnSuccessMergeHero();
    Step(MergeTime() + 0.1);
    EXPECT_EQ(Plays(GameSounds::kMerge), pops + 2);
    EXPECT_EQ(Plays(GameSounds::kLevelUp), chimes + 2) << "a second ball of level 2 is no new level";
}
