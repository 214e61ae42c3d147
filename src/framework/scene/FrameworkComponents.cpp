#include "framework/scene/FrameworkComponents.h"

#include "economy/data/DataMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/Animation.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/spline/Spline.h"
#include "framework/launch/GameLaunch.h"
#include "framework/scene/ComponentFields.h"
#include "framework/sound/MainSound.h"
#include "framework/sound/SoundMgr.h"

namespace Kestrel {
namespace {

// The factory model's tuning values sit in the launcher's FactoryTuning base.
template <class M>
M GameLaunch::*LaunchTuning(M FactoryTuning::*member) {
    return member;
}

// The launcher's scene values: the resource prefix, the update switches and the tuning values.
const engine::FieldList& GameLaunchFields() {
    static const engine::FieldList fields{
        {"mProjectShortName", &LaunchBase::mProjectShortName},
        {"mUIPrefabs", &LaunchBase::mUIPrefabs},
        {"mIsUpdateDataMgr", &LaunchBase::mIsUpdateDataMgr},
        {"mIsUpdateOtherMgr", &LaunchBase::mIsUpdateOtherMgr},
        {"mIsUpdateCameraMgr", &LaunchBase::mIsUpdateCameraMgr},
        {"mIsUpdateGameLogic", &LaunchBase::mIsUpdateGameLogic},
        {"mIsUpdateFactoryDataMgr", &LaunchBase::mIsUpdateFactoryDataMgr},
        {"mIsUpdateFactoryViewMgr", &LaunchBase::mIsUpdateFactoryViewMgr},
        {"mBaseFacUnlockCost", LaunchTuning(&FactoryTuning::mBaseFacUnlockCost)},
        {"mDefaultSizeLevel", LaunchTuning(&FactoryTuning::mDefaultSizeLevel)},
        {"mBaseLayoutUnlockCosts", LaunchTuning(&FactoryTuning::mBaseLayoutUnlockCosts)},
        {"mHeroMaxLevelRelateType", LaunchTuning(&FactoryTuning::mHeroMaxLevelRelateType)},
        {"mHeroSummonLevelRelateType", LaunchTuning(&FactoryTuning::mHeroSummonLevelRelateType)},
        {"mMaxHeroLevel", LaunchTuning(&FactoryTuning::mMaxHeroLevel)},
        {"mBaseHeroPrice", LaunchTuning(&FactoryTuning::mBaseHeroPrice)},
        {"mMergeFlyTime", &GameLaunch::mMergeFlyTime},
        {"mMergeRotationTime", &GameLaunch::mMergeRotationTime},
        {"mMergeEffectTime", &GameLaunch::mMergeEffectTime},
        {"mMergeRadius", &GameLaunch::mMergeRadius},
        {"mRotationAngles", &GameLaunch::mRotationAngles},
        {"mUseOldMode", LaunchTuning(&FactoryTuning::mUseOldMode)},
    };
    return fields;
}

const engine::FieldList& DataMgrFields() {
    static const engine::FieldList fields{
        {"MaxShowFlyTime", &DataMgr::MaxShowFlyTime},
        {"MaxAdBtnSecs", &DataMgr::MaxAdBtnSecs},
        {"FlyRewardTypes", &DataMgr::FlyRewardTypes},
        {"FlyCashRewardMinSeconds", &DataMgr::FlyCashRewardMinSeconds},
        {"FlyCashRewardMaxSeconds", &DataMgr::FlyCashRewardMaxSeconds},
        {"GoldCashRewardMinSeconds", &DataMgr::GoldCashRewardMinSeconds},
        {"GoldCashRewardMaxSeconds", &DataMgr::GoldCashRewardMaxSeconds},
        {"mIsShowBanner", &DataMgr::mIsShowBanner},
        {"TriggerAdAfterSecs", &DataMgr::TriggerAdAfterSecs},
        {"TriggerAdAfterClickCount", &DataMgr::TriggerAdAfterClickCount},
        {"OfflineRewardMinSeconds", &DataMgr::OfflineRewardMinSeconds},
        {"OfflineRewardMaxSeconds", &DataMgr::OfflineRewardMaxSeconds},
        {"OfflineRewardDefaultMulti", &DataMgr::OfflineRewardDefaultMulti},
        {"MaxAutoCollectSecs", &DataMgr::MaxAutoCollectSecs},
        {"IntervalOfAutoCollectSecs", &DataMgr::IntervalOfAutoCollectSecs},
        {"MaxProfitSecs", &DataMgr::MaxProfitSecs},
        {"MAX_BOOST_TIME", &DataMgr::MAX_BOOST_TIME},
        {"mIsShowFlyTxt", &DataMgr::mIsShowFlyTxt},
        {"FlyEarnTxtOffset", &DataMgr::FlyEarnTxtOffset},
        {"FlyEarnTxtRandom", &DataMgr::FlyEarnTxtRandom},
        {"FlyTxtBaseScale", &DataMgr::FlyTxtBaseScale},
        {"FlyTxtMultiByLevel", &DataMgr::FlyTxtMultiByLevel},
        {"mHalfStr", &DataMgr::mHalfStr},
        {"mHalfWidth", &DataMgr::mHalfWidth},
        {"mFullStr", &DataMgr::mFullStr},
        {"mFullWidth", &DataMgr::mFullWidth},
        {"mDoubleWidth", &DataMgr::mDoubleWidth},
        {"mShowDecimal", &DataMgr::mShowDecimal},
        {"Sprite_Coin", &DataMgr::Sprite_Coin},
        {"Sprite_Silver", &DataMgr::Sprite_Silver},
        {"Sprite_Diamond", &DataMgr::Sprite_Diamond},
        {"mDefaultAdLimitCount", &DataMgr::mDefaultAdLimitCount},
        {"mCommonAd2CountDict", &DataMgr::mCommonAd2CountDict},
        {"mEnableScaleScene", &DataMgr::mEnableScaleScene},
        {"mTouchSpeed", &DataMgr::mTouchSpeed},
        {"Touch_MaxSpeed", &DataMgr::Touch_MaxSpeed},
        {"Touch_MinAcc", &DataMgr::Touch_MinAcc},
        {"mTouchAcc", &DataMgr::mTouchAcc},
        {"Touch_MaxAcc", &DataMgr::Touch_MaxAcc},
    };
    return fields;
}

}  // namespace

void RegisterFrameworkComponents() {
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterSplineComponents();
    engine::RegisterEffectComponents();
    engine::ComponentRegistry::Register<GameLaunch>("GameLaunch", GameLaunchFields());
    engine::ComponentRegistry::Register<DataMgr>("DataMgr", DataMgrFields());
    engine::ComponentRegistry::Register<SoundMgr>("SoundMgr");
    engine::ComponentRegistry::Register<MainSound>("MainSound");
}

}  // namespace Kestrel
