#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenDriver.h"
#include "support/TempDir.h"
#include "world/BallHero.h"

namespace Kestrel {
class BallCheckPoint;
class BallFactory;
class BallHero;
class FactoryInfo;
}  // namespace Kestrel

namespace world_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The real game started in this process on a fresh data folder, with a physics world and a tween
// driver as the game binary makes them, stepped frame by frame. The board of factory 1 is on screen
// with its first ball (id 0) on it.
class WorldGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    void Step(double seconds);
    void StepFrames(int frames);
    Kestrel::BallFactory* Board();
    Kestrel::FactoryInfo* Factory();
    double Cash();
    // Enlarges the board up to `level` and waits until the new layout has its score points.
    void SetLayoutLevel(int32_t level);
    // Summons balls of level 1 until the board holds `count` (or is full).
    void Summon(int count);
    void FillBoard() { Summon(1 << 20); }
    // The ball on the board of a ball id, or null.
    Kestrel::BallHero* Ball(int32_t heroID);
    // Steps until the ball reaches `state` or `seconds` have passed; whether it did.
    bool StepUntilState(Kestrel::BallHero* ball, int state, double seconds);
    // Holds the ball in code (as a merge does) and carries it straight to `to`, `perFrame` units a frame.
    void Carry(Kestrel::BallHero* ball, const glm::vec3& to, float perFrame = 0.2f);
    // A checkpoint trigger of its own, far above the board: `size` a box, forward along +x.
    Kestrel::BallCheckPoint* MakeCheckPoint(const glm::vec3& position, const glm::vec3& size);

    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::App app;
    engine::PhysicsWorld physics{app};
    engine::TweenDriver tweens{app};
};

// Follows every ball of a board frame by frame: how long each trip lasts (from entering the
// queue to leaving the board), how long each ball has been under physics, and how many balls
// have run at all.
class BoardWatch {
public:
    explicit BoardWatch(Kestrel::BallFactory* board) : mBoard(board) {}
    void Sample(double now);

    // The longest time any ball has spent under physics without leaving the board.
    double LongestInPlay(double now) const;
    // The longest time a ball of the data has been off the board (left it, not yet queued again),
    // over the samples since the last ResetWaits.
    double LongestWaitOff() const { return mLongestWaitOff; }
    void ResetWaits() { mLongestWaitOff = 0.0; }
    // Queue to leaving the board, and queue to the next queue of the same ball.
    const std::vector<double>& Crossings() const { return mCrossings; }
    const std::vector<double>& Trips() const { return mTrips; }
    static double Mean(const std::vector<double>& values);

private:
    struct Seen {
        int state = 0;
        double queuedAt = -1;
        double physicAt = -1;
    };
    Kestrel::BallFactory* mBoard;
    std::map<int32_t, Seen> mSeen;          // by hero id, while on the board
    std::map<int32_t, double> mLastQueued;  // by hero id
    std::map<int32_t, double> mOffSince;    // by hero id, while off the board
    double mLongestWaitOff = 0.0;
    std::vector<double> mCrossings;
    std::vector<double> mTrips;
};

}  // namespace world_test

namespace Kestrel {
// Test output names the states.
void PrintTo(HeroState state, std::ostream* os);
}  // namespace Kestrel
