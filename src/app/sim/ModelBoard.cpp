#include "app/sim/ModelBoard.h"

#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/core/Time.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/NoticeWindows.h"

namespace kestrel {

void ModelBoard::ShowLockState(Kestrel::FactoryInfo& factory) {
    // As the board does: a locked factory on screen offers its unlock; once unlocked the offer goes.
    Kestrel::WindowMgr* windows = Kestrel::WindowMgr::Instance();
    if (factory.IsUnlock()) {
        if (windows->IsOpen("NewWorldWindow")) windows->CloseWindow("NewWorldWindow");
        return;
    }
    Kestrel::NewWorldWindow::OpenWindow(
        Kestrel::FactoryDataMgr::Instance()->UnlockCost(factory.RefFactoryID()));
}

void ModelBoard::Show(Kestrel::FactoryInfo* factory) {
    if (factory) ShowLockState(*factory);
    if (factory == mFactory) return;  // a refresh of the board on screen
    for (const auto& [id, ball] : mBalls)
        if (mFactory)
            if (auto hero = mFactory->HeroOfID(id)) hero->mCanMerge = false;
    mBalls.clear();
    mFactory = factory;
    if (!factory) return;
    // The board is built empty and the spawn step brings its balls in one by one.
    double wait = 0.0;
    for (const auto& hero : factory->mHeros) {
        wait += mCalibration.spawnIntervalSecs;
        Enter(hero->mHeroID, wait + mCalibration.summonToBoardSecs,
              wait + mCalibration.summonToFirstTouchSecs);
    }
}

void ModelBoard::Enter(int32_t heroID, double toBoard, double toFirstTouch) {
    Ball& ball = mBalls[heroID];
    ball = Ball{};
    ball.untilBoard = toBoard;
    ball.untilFirstTouch = toFirstTouch;
    if (mFactory)
        if (auto hero = mFactory->HeroOfID(heroID)) hero->mCanMerge = false;
}

void ModelBoard::AddHero(int32_t heroID) {
    Enter(heroID, mCalibration.summonToBoardSecs, mCalibration.summonToFirstTouchSecs);
}

void ModelBoard::MergeHero(int32_t newHeroID, const std::vector<int32_t>& dels) {
    for (int32_t id : dels)
        mBalls.erase(id);
    // The merged ball flies back to the born line and runs it as a summoned ball does.
    const double merge = mCalibration.mergeToFirstTouchSecs;
    const double toBoard = merge - (mCalibration.summonToFirstTouchSecs - mCalibration.summonToBoardSecs);
    Enter(newHeroID, toBoard > 0.0 ? toBoard : 0.0, merge);
}

void ModelBoard::ReloadHero(int32_t heroID, bool isCreate) {
    mBalls.erase(heroID);
    if (isCreate) AddHero(heroID);
}

void ModelBoard::LogicUpdate() {
    if (!mFactory || mBalls.empty()) return;
    const double dt = engine::Time::DeltaTime();
    const double rate = mCalibration.TouchRate(mFactory->mLayoutLevel(), int(mBalls.size()));
    for (auto& [id, ball] : mBalls) {
        if (ball.untilBoard > 0.0) {
            ball.untilBoard -= dt;
            if (ball.untilBoard <= 0.0)
                if (auto hero = mFactory->HeroOfID(id)) hero->mCanMerge = true;
        }
        if (!ball.started) {
            ball.untilFirstTouch -= dt;
            if (ball.untilFirstTouch > 0.0) continue;
            ball.started = true;
            // The first touch, and what the rest of the frame after it owes.
            ball.touchDebt = 1.0 - ball.untilFirstTouch * rate;
        } else {
            ball.touchDebt += rate * dt;
        }
        if (ball.touchDebt < 1.0) continue;
        auto hero = mFactory->HeroOfID(id);
        if (!hero) continue;
        while (ball.touchDebt >= 1.0) {
            ball.touchDebt -= 1.0;
            hero->TriggerAddCoin();
        }
    }
}

}  // namespace kestrel
