#include "economy/data/DataMgr.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

void DataMgr::Init(std::string_view resDir) {
    if (mInited) return;
    mInited = true;
    BaseDataMgr::Init(resDir);
    mResDir = std::string(resDir);
    mSaveCountDown = std::make_unique<CountDown>(
        kSaveIntervalSecs, [this] { SaveData(); }, "DataMgr.Save");
    EventManager::AddListener<LGEventFactoryUnlock>(this, &DataMgr::OnFactoryUnlock);
    EventManager::AddListener<LGEventFactoryUpLevel>(this, &DataMgr::OnFactoryUpLevel);
    EventManager::AddListener<LGEventFloorUnlock>(this, &DataMgr::OnFloorUnlock);
    EventManager::AddListener<LGEventGameSave>(this, &DataMgr::OnGameSave);
}

void DataMgr::LogicUpdate() {
    if (mSaveCountDown) mSaveCountDown->Tick();
}

void DataMgr::SaveData() {
    engine::Log::Info("DataMgr SaveData");
    ++mSaveCount;
    if (!engine::SettingsStore::Instance().Flush())
        engine::Log::Error("DataMgr SaveData: the store was not written");
}

}  // namespace Kestrel
