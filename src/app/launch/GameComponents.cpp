/*
 * Binds the value names found in scene templates to C++ members, so that the launcher and DataMgr
 * can be filled from template data. Each field table pairs a name with a pointer to member and is
 * a function-local static, so the registry can be handed a reference that stays valid.
 * RegisterGameComponents joins each table to a component name and type, after the framework's own
 * components. The name strings are the contract with the templates: a member can be renamed freely
 * as long as its string stays as it is.
 */
#include "app/launch/GameComponents.h"

#include "app/launch/GameLaunch.h"
#include "economy/data/DataMgr.h"
#include "engine/resources/TemplateRegistry.h"
#include "framework/scene/ComponentFields.h"
#include "framework/scene/FrameworkComponents.h"
#include "world/ProjectorShadow.h"
#include "world/SafeAdapt.h"

namespace Kestrel {
namespace {

// The tuning values sit in the launcher's FactoryTuning and BallMergeTuning bases.
template <class M, class Record>
M GameLaunch::*LaunchTuning(M Record::*member) {
    // A pointer to a base's member converts implicitly to a pointer to the derived class's member,
    // with the base's position inside GameLaunch worked in. Written alone,
    // &FactoryTuning::mMaxHeroLevel has FactoryTuning as its class and could not be applied
    // directly to a GameLaunch field list. The conversion compiles only while the tuning records
    // are accessible, unambiguous and non-virtual bases of GameLaunch.
    return member;
}

// The launcher's scene values: the resource prefix, the update switches and the tuning values.
const engine::FieldList& GameLaunchFields() {
    // Built on the first call and shared by later ones. The compiler checks neither the spelling
    // of a name nor its pairing with a member: swapping two members of the same type still
    // compiles, but loads each value into the other's place.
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
        {"mMergeFlyTime", LaunchTuning(&BallMergeTuning::mMergeFlyTime)},
        {"mMergeRotationTime", LaunchTuning(&BallMergeTuning::mMergeRotationTime)},
        {"mMergeEffectTime", LaunchTuning(&BallMergeTuning::mMergeEffectTime)},
        {"mMergeRadius", LaunchTuning(&BallMergeTuning::mMergeRadius)},
        {"mRotationAngles", LaunchTuning(&BallMergeTuning::mRotationAngles)},
        {"mUseOldMode", LaunchTuning(&FactoryTuning::mUseOldMode)},
    };
    // Returning a reference is valid because the static list outlives the call; a plain local list
    // here would leave the caller with a dangling reference.
    return fields;
}

// Here the members are named directly through DataMgr, so no conversion such as LaunchTuning is
// needed. To make another DataMgr value settable by name, add its pair to this list; declaring the
// member alone does not expose it.
const engine::FieldList& DataMgrFields() {
    // The strings follow the members' mixed spelling, such as MAX_BOOST_TIME beside mTouchAcc, and
    // have to be kept letter for letter.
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

// Has to run before a scene template that names these components is built.
void RegisterGameComponents() {
    RegisterFrameworkComponents();
    // The string is the component name a template uses, while the template argument picks the C++
    // type, so the two may differ. The field list must describe that same type.
    engine::ComponentRegistry::Register<GameLaunch>("GameLaunch", GameLaunchFields());
    engine::ComponentRegistry::Register<DataMgr>("DataMgr", DataMgrFields());
    // The game scene's shadow comes with the first scene, before the ball world registers its parts.
    engine::ComponentRegistry::Register<ProjectorShadow>("ProjectorShadow", ProjectorShadow::Fields());
    // Window templates may put it on the elements that must clear a notch.
    engine::ComponentRegistry::Register<SafeAdapt>("SafeAdapt", SafeAdapt::Fields());
}

}  // namespace Kestrel
