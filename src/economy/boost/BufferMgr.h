#pragma once

#include <cstdint>
#include <memory>
#include "framework/util/FeatureSwitch.h"

#include "economy/boost/BuffInfo.h"
#include "framework/observable/Subject.h"
#include "framework/singleton/LogicSingleton.h"
#include "framework/timing/CountDown.h"

namespace Kestrel {

// The boosts: double profit (on a saved wall-clock end time, so it runs on while the game is
// closed), and the speed boost and auto collect (in-memory timers of game time).
class BufferMgr : public LogicSingleton<BufferMgr> {
public:
    static inline FeatureSwitch IsEnabled;
    static constexpr float Boost_Mul = 2.0f;

    void Init() override;
    void LogicUpdate();

    // -1 runs it for MaxProfitSecs; a running boost is extended.
    void OpenProfitBuff(int64_t secs);
    bool ProfitOpen() const;
    // The profit multiplier every ball's unit price includes: 2 while the profit boost runs, else 1.
    float QueryProfitMulti() const;
    float QueryProfitMultiTime() const;  // seconds left, 0 when not running
    float mRealMaxProfitSecs() const;

    // Opening a running speed boost or auto collect restarts it at its full length.
    void OpenBoost();
    float GetBoostTime() const;
    float GetBoostSpeedMul() const;
    void OpenAutoCollect();
    float GetAutoCollectTime() const;
    // Length := the setting + addSecs (upgrades pass their bonus seconds).
    void ResetMaxBoostTimeByAdd(float addSecs);
    void ResetMaxAutoCollectTimeByAdd(float addSecs);

    std::unique_ptr<BuffInfo> mProfitBuff;
    // Notified whenever the profit boost starts or ends; ball unit prices observe it.
    Subject mProfitSubject;
    bool BoostOpen = false;
    float boostTime = 0.0f;
    float mRealMaxBoostTime = 0.0f;
    bool AutoCollectOpen = false;
    float mAutoCollectTime = 0.0f;
    float mRealMaxAutoCollectTime = 0.0f;
    CountDown mAutoCountDown;

private:
    void UpdateBoost();
    void UpdateAutoCollect();
};

}  // namespace Kestrel
