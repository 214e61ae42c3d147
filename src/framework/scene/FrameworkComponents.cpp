#include "framework/scene/FrameworkComponents.h"

#include "economy/data/DataMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/TemplateRegistry.h"
#include "framework/launch/GameLaunch.h"
#include "framework/scene/ComponentFields.h"
#include "framework/sound/MainSound.h"
#include "framework/sound/SoundMgr.h"

namespace Kestrel {
namespace {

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
        {"mBaseFacUnlockCost", &GameLaunch::mBaseFacUnlockCost},
        {"mDefaultSizeLevel", &GameLaunch::mDefaultSizeLevel},
        {"mBaseLayoutUnlockCosts", &GameLaunch::mBaseLayoutUnlockCosts},
        {"mHeroMaxLevelRelateType", &GameLaunch::mHeroMaxLevelRelateType},
        {"mHeroSummonLevelRelateType", &GameLaunch::mHeroSummonLevelRelateType},
        {"mMaxHeroLevel", &GameLaunch::mMaxHeroLevel},
        {"mBaseHeroPrice", &GameLaunch::mBaseHeroPrice},
        {"mMergeFlyTime", &GameLaunch::mMergeFlyTime},
        {"mMergeRotationTime", &GameLaunch::mMergeRotationTime},
        {"mMergeEffectTime", &GameLaunch::mMergeEffectTime},
        {"mMergeRadius", &GameLaunch::mMergeRadius},
        {"mRotationAngles", &GameLaunch::mRotationAngles},
        {"mUseOldMode", &GameLaunch::mUseOldMode},
    };
    return fields;
}

const engine::FieldList& DataMgrFields() {
    static const engine::FieldList fields{{"mShowDecimal", &DataMgr::mShowDecimal}};
    return fields;
}

}  // namespace

void RegisterFrameworkComponents() {
    engine::RegisterAudioComponents();
    engine::ComponentRegistry::Register<GameLaunch>("GameLaunch", GameLaunchFields());
    engine::ComponentRegistry::Register<DataMgr>("DataMgr", DataMgrFields());
    engine::ComponentRegistry::Register<SoundMgr>("SoundMgr");
    engine::ComponentRegistry::Register<MainSound>("MainSound");
}

}  // namespace Kestrel
