#pragma once

#include <array>

#include "framework/launch/Launch.h"

namespace Kestrel {

enum class HeroMaxLevelRelateType { Fixed = 0, ChangeBySize = 1, Unlimited = 2 };
enum class HeroSummonLevelRelateType { Fixed2One = 0, ChangeByHeroMax = 1, ChangeBySummonTimes = 2 };

// The game's launcher: switches its features on, adds its tables, creates the factory model, opens
// the main windows, starts the ball world, and holds the tuning values the economy and board read.
class GameLaunch : public Launch<GameLaunch> {
public:
    GameLaunch();

    double mBaseFacUnlockCost = 8000000;
    int mDefaultSizeLevel = 1;
    std::array<double, 8> mBaseLayoutUnlockCosts{1000, 8000, 36000, 144000, 432000, 1000000, 4000000, 0};
    HeroMaxLevelRelateType mHeroMaxLevelRelateType = HeroMaxLevelRelateType::ChangeBySize;
    HeroSummonLevelRelateType mHeroSummonLevelRelateType = HeroSummonLevelRelateType::Fixed2One;
    int mMaxHeroLevel = 10;
    std::array<double, 10> mBaseHeroPrice{4, 14, 48, 168, 588, 2058, 7200, 25200, 88200, 308000};
    float mMergeFlyTime = 0.3f;
    float mMergeRotationTime = 1.0f;
    float mMergeEffectTime = 0.5f;
    float mMergeRadius = 1.0f;
    float mRotationAngles = 1000.0f;
    bool mUseOldMode = true;

protected:
    void OnPreInit() override;
    void OnProcessRefDatas(std::vector<engine::Routine>& co_list) override;
    void OnInitLogic() override;
    void OnVersionInit(const std::string& ver) override;
    void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) override;
    void OnLogicUpdate() override;
};

}  // namespace Kestrel
