/*
 * Runs the real game inside a test and gives tests the means to drive and observe it. Game time
 * moves only when a test steps the app, one sixtieth of a second per frame, so waiting means
 * stepping. Board() gives what is on screen and Factory() the data behind it; both are looked up
 * on each call, and a change made through the data may need some frames before the board shows it.
 * BoardWatch only reads the board, and builds its durations from the differences between
 * successive samples.
 */
#include "WorldGame.h"

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/physics/Collider.h"
#include "engine/store/SettingsStore.h"
#include "framework/launch/Init.h"
#include "world/BallCheckPoint.h"
#include "world/BallFactory.h"
#include "world/BallGameMgr.h"
#include "world/BallHero.h"
#include "world/BallLayout.h"
#include "world/WorldTags.h"

using namespace Kestrel;

namespace world_test {

void WorldGame::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Info);
    // Opened before the start-up hook and the first scene, so settings they read or write belong
    // to this test's own folder.
    engine::SettingsStore::Instance().Open(dir.Path());
    Init::OnBeforeSceneLoadRuntimeMethod();
    kestrel::CommandLine cmd;
    cmd.acceptPrivacy = true;  // a player who taps agree
    kestrel::BuildFirstScene(cmd);
    // Waits at most 600 frames, ten seconds of game time. If the game is not ready by then, the
    // assertion below fails and GoogleTest does not run the test body.
    for (int i = 0; i < 600 && !GameLaunch::Instance()->inited; ++i)
        app.Step(kFrame);
    ASSERT_TRUE(GameLaunch::Instance()->inited);
    ASSERT_NE(Board(), nullptr);
    // The first ball is summoned before the board exists; the first spawn step puts it on the board.
    Step(Board()->mBornInterval + 0.1);
}

// Runs before the fixture's members are destroyed, so the store is closed while its temporary
// folder still exists.
void WorldGame::TearDown() {
    engine::SettingsStore::Instance().Close();
}

void WorldGame::Step(double seconds) {
    // Adding a half rounds to the nearest frame: 0.31 seconds is 18.6 frames and becomes 19, where
    // plain truncation would give 18.
    StepFrames(int(seconds * 60.0 + 0.5));
}

void WorldGame::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        app.Step(kFrame);
}

BallFactory* WorldGame::Board() {
    return BallGameMgr::Instance()->mCurFacView;
}

FactoryInfo* WorldGame::Factory() {
    return FactoryDataMgr::Instance()->CurFactoryInfo();
}

double WorldGame::Cash() {
    return CoinMgr::Instance()->mCoin();
}

// Only ever enlarges: a board already at this level or above keeps its layout. The level must be
// one the factory can reach, because the loop ends only when the level gets there. The 0.2 seconds
// pass in either case.
void WorldGame::SetLayoutLevel(int32_t level) {
    while (Factory()->mLayoutLevel() < level)
        Factory()->OnSuccessUpLayout();
    Step(0.2);
}

// The target includes balls already owned, so Summon(3) with one ball adds two. A refused summon
// ends the loop, which is what lets FillBoard ask for a count far beyond the board's room.
void WorldGame::Summon(int count) {
    while (Factory()->mHeroNum() < count && Factory()->OnSuccessUpSummon(0, false))
        StepFrames(1);
}

// The state is tested before each step, so a ball already there costs no frames, and once more
// after the last step, so a state reached in the final frame still counts.
bool WorldGame::StepUntilState(BallHero* ball, int state, double seconds) {
    for (int i = 0; i < int(seconds * 60.0); ++i) {
        if (int(ball->State()) == state) return true;
        app.Step(kFrame);
    }
    return int(ball->State()) == state;
}

// Moves in straight steps with a game frame after each, so triggers along the way see the ball
// pass. The last step lands exactly on the target: 0.5 units at 0.2 a frame go 0.2, 0.2, 0.1.
// perFrame must be above zero or the loop would not end.
void WorldGame::Carry(BallHero* ball, const glm::vec3& to, float perFrame) {
    if (ball->State() != HeroState::None) ball->ChangeState(HeroState::None);
    glm::vec3 p = ball->transform()->Position();
    while (glm::distance(p, to) > 1e-4f) {
        const glm::vec3 d = to - p;
        const float length = glm::length(d);
        p = length <= perFrame ? to : p + d / length * perFrame;
        ball->transform()->SetPosition(p);
        app.Step(kFrame);
    }
}

BallCheckPoint* WorldGame::MakeCheckPoint(const glm::vec3& position, const glm::vec3& size) {
    engine::GameObject* object = engine::GameObject::Create("TestCheckPoint");
    object->SetTag(Tags::CheckPoint);
    object->transform().SetPosition(position);
    object->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // forward along +x
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->mSize = size;
    box->mIsTrigger = true;
    engine::GameObject::Create("Visual", object);
    // Added last, when the tag, the trigger box and the child are already in place.
    return object->AddComponent<BallCheckPoint>();
}

BallHero* WorldGame::Ball(int32_t heroID) {
    return Board() ? Board()->GetHeroViewWithID(heroID) : nullptr;
}

// Each sample first marks all known balls as gone, then restores those found on the board;
// whatever is still marked at the end has left.
void BoardWatch::Sample(double now) {
    for (auto& [id, seen] : mSeen)
        seen.state = -1;  // not on the board unless found below
    for (const auto& [id, hero] : mBoard->mHeros) {
        Seen& seen = mSeen[id];
        const int state = int(hero->State());
        // Only the first sample in the queue sets the time. mLastQueued outlives the ball's stay
        // on the board, so a ball queued at 10 and again at 34 gives a trip of 24.
        if (state == int(HeroState::Queue) && seen.queuedAt < 0) {
            seen.queuedAt = now;
            if (auto last = mLastQueued.find(id); last != mLastQueued.end())
                mTrips.push_back(now - last->second);
            mLastQueued[id] = now;
        }
        // Time under physics counts from entering it; anything else (a merge, a reload) restarts it.
        if (state != int(HeroState::Physic)) seen.physicAt = -1;
        if (state == int(HeroState::Physic) && seen.physicAt < 0) seen.physicAt = now;
        // A ball that goes through another state, such as being held in code, loses its queue
        // time, so its departure does not count as a crossing.
        if (state != int(HeroState::Queue) && state != int(HeroState::Physic)) seen.queuedAt = -1;
        seen.state = state;
    }
    if (FactoryInfo* data = mBoard->mFacInfo()) {
        for (const auto& hero : data->mHeros) {
            const bool off = mBoard->mHeros.find(hero->mHeroID) == mBoard->mHeros.end();
            auto it = mOffSince.find(hero->mHeroID);
            if (off && it == mOffSince.end()) it = mOffSince.emplace(hero->mHeroID, now).first;
            if (it == mOffSince.end()) continue;
            // Measured before the entry is erased, so the sample in which the ball returns is
            // included: away at 5.0 and back at 7.5 gives 2.5.
            mLongestWaitOff = std::max(mLongestWaitOff, now - it->second);
            if (!off) mOffSince.erase(it);
        }
    }
    for (auto it = mSeen.begin(); it != mSeen.end();) {
        if (it->second.state == -1) {
            if (it->second.queuedAt >= 0) mCrossings.push_back(now - it->second.queuedAt);
            it = mSeen.erase(it);
        } else {
            ++it;
        }
    }
}

double BoardWatch::LongestInPlay(double now) const {
    double longest = 0;
    for (const auto& [id, seen] : mSeen)
        if (seen.physicAt >= 0) longest = std::max(longest, now - seen.physicAt);
    return longest;
}

double BoardWatch::Mean(const std::vector<double>& values) {
    // An empty list gives 0 instead of a division by zero.
    if (values.empty()) return 0;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / double(values.size());
}

}  // namespace world_test

namespace Kestrel {
// It lives in the namespace of HeroState because GoogleTest finds PrintTo through the namespace of
// the printed type.
void PrintTo(HeroState state, std::ostream* os) {
    *os << EnumToString(state);
}
}  // namespace Kestrel
