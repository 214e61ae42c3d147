#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/util/FeatureSwitch.h"

#include "economy/fly/FlyBtnLogic.h"
#include "framework/events/FlyRewardType.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Whether a ball can be added now; given by the factory data.
using FuncCheckAddHero = std::function<bool()>;

// Decides when a flying bonus crosses the screen (MaxShowFlyTime seconds after the game starts and
// after the previous one left), and keeps one bonus-button logic per reward type.
class FlyMgr : public LogicSingleton<FlyMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void LogicUpdate();

    void OpenFly();
    // False only for AddHero while the add-ball test exists and fails.
    bool IsFlyTypeEnable(FlyRewardType type) const;
    void OpenFlyBtn(FlyRewardType type);
    void CloseFlyBtn(FlyRewardType type);
    // The button logic of a type; nullptr (logged) for a value outside the enumeration.
    FlyBtnLogic* FlyBtnLogicOf(FlyRewardType type);

    bool IsShowFly = false;
    float curShowFlyTime = 0.0f;
    // One per reward type, at the type's value: walked every frame.
    std::vector<std::unique_ptr<FlyBtnLogic>> mFlyBtnLogics;
    FuncCheckAddHero mFuncCheckAddHero;

private:
    void UpdateFlyTime();
};

}  // namespace Kestrel
