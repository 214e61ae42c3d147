/*
 * Sets up the game-wide saved counters and decides when the settings store is flushed and backed
 * up. Init creates the counters and the two countdowns and subscribes to the events that force a
 * save. LogicUpdate then ticks the countdowns, and every save goes through SaveData, which counts
 * successes and failures. Id allocation and character widths for the earn text are independent
 * helpers.
 */
#include "economy/data/DataMgr.h"

#include <algorithm>
#include <limits>

#include "adplatform/PlatformManager.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

void DataMgr::Init(std::string_view resDir) {
    // A second call would register the listeners again and save twice for one event.
    if (mInited) return;
    mInited = true;
    BaseDataMgr::Init(resDir);
    mResDir = std::string(resDir);
    mKeyMaxItemID = std::make_unique<IntCfgKey>("Global_MaxItemID", 0);
    mKeyAdRewardCount = std::make_unique<IntCfgKey>("Global_AdRewardCount", 0);
    mKeyAdInterCount = std::make_unique<IntCfgKey>("Global_AdInterCount", 0);
    mSaveCountDown = std::make_unique<CountDown>(
        kSaveIntervalSecs, [this] { SaveData(); }, "DataMgr.Save");
    // Damage found at the next launch then costs at most these ten minutes.
    mPlayBackupCountDown = std::make_unique<CountDown>(
        kPlayBackupIntervalSecs,
        [this] {
            // Flushing first lets the backup include the changes made since the last save.
            SaveData();
            TakePlayBackup();
        },
        "DataMgr.PlayBackup");
    // These events save at once, so an unlock or an upgrade does not wait for the next timed
    // flush.
    EventManager::AddListener<LGEventFactoryUnlock>(this, &DataMgr::OnFactoryUnlock);
    EventManager::AddListener<LGEventFactoryUpLevel>(this, &DataMgr::OnFactoryUpLevel);
    EventManager::AddListener<LGEventFloorUnlock>(this, &DataMgr::OnFloorUnlock);
    EventManager::AddListener<LGEventGameSave>(this, &DataMgr::OnGameSave);
    PlatformManager::Instance()->onInterstitialEnd = [this] { IntertitialAdEnd(); };
}

void DataMgr::LogicUpdate() {
    UpdateTouchSpeed();
    if (mSaveCountDown) mSaveCountDown->Tick();
    if (mPlayBackupCountDown) mPlayBackupCountDown->Tick();
}

void DataMgr::TakePlayBackup() {
    engine::SettingsStore::Instance().TakeBackup(engine::SettingsStore::BackupKind::Play);
}

void DataMgr::TakeLaunchBackup() {
    SaveData();
    engine::SettingsStore::Instance().TakeBackup(engine::SettingsStore::BackupKind::Launch);
}

void DataMgr::SaveData() {
    engine::Log::Info("DataMgr SaveData");
    // The store says once, plainly, when progress stops being saved; each failed save is counted.
    if (engine::SettingsStore::Instance().Flush())
        ++mSaveCount;
    else
        ++mFailedSaveCount;
}

// Saves the new highest id before returning it: a stored 5 becomes 6 and 6 is returned. 0 means
// that no id could be given.
int32_t DataMgr::NewItemID() {
    if (!mKeyMaxItemID) {
        engine::Log::Error("DataMgr NewItemID before Init");
        return 0;
    }
    int32_t next =
        mKeyMaxItemID->Val() + (mKeyMaxItemID->Val() < std::numeric_limits<int32_t>::max() ? 1 : 0);
    // The sum above adds 0 at the largest int32, so an unchanged value signals that the ids are
    // used up.
    if (next == mKeyMaxItemID->Val()) {
        // Two billion items: start again at 1 rather than overflow into negative ids.
        engine::Log::Error("DataMgr NewItemID ran out of ids; starting again at 1");
        next = 1;
    }
    mKeyMaxItemID->SetVal(next);
    return next;
}

int32_t DataMgr::NewDynamicID() {
    const int32_t id = _mDynamicID;
    // Wraps one step before the int32 limit, so the increment cannot overflow.
    _mDynamicID = id >= std::numeric_limits<int32_t>::max() - 1 ? 0 : id + 1;
    return id;
}

int32_t DataMgr::CommonAD2LimitCount(CommonAdType adType) const {
    auto found = mCommonAd2CountDict.find(adType);
    return found != mCommonAd2CountDict.end() ? found->second : mDefaultAdLimitCount;
}

namespace {
// Encodes one code point as UTF-8, because the width lists hold UTF-8 texts. For example, U+00E9
// takes the two-byte branch and becomes C3 A9.
std::string Utf8Of(char32_t ch) {
    std::string text;
    if (ch < 0x80) {
        text += char(ch);
    } else if (ch < 0x800) {
        text += char(0xC0 | (ch >> 6));
        text += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        text += char(0xE0 | (ch >> 12));
        text += char(0x80 | ((ch >> 6) & 0x3F));
        text += char(0x80 | (ch & 0x3F));
    } else {
        text += char(0xF0 | (ch >> 18));
        text += char(0x80 | ((ch >> 12) & 0x3F));
        text += char(0x80 | ((ch >> 6) & 0x3F));
        text += char(0x80 | (ch & 0x3F));
    }
    return text;
}
}  // namespace

// The half list is searched first and wins if a character is in both. With the default settings
// "." is 1 wide, "1" is 2.75 and "7", which is in neither list, is 3.
float DataMgr::GetSpace(char32_t ch) const {
    const std::string text = Utf8Of(ch);
    if (std::find(mHalfStr.begin(), mHalfStr.end(), text) != mHalfStr.end()) return mHalfWidth;
    if (std::find(mFullStr.begin(), mFullStr.end(), text) != mFullStr.end()) return mFullWidth;
    return mDoubleWidth;
}

}  // namespace Kestrel
