#include "framework/data/BaseDataMgr.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/data/RuntimeLanguage.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/save/LoadedValue.h"
#include "framework/save/LocalSave.h"
#include "framework/sound/SoundMgr.h"

namespace Kestrel {

BaseDataMgrBase::BaseDataMgrBase() {
    sActive = this;
}

BaseDataMgrBase::~BaseDataMgrBase() {
    if (sActive == this) sActive = nullptr;
}

void BaseDataMgrBase::Init(std::string_view resDir) {
    mProjectShortName = std::string(resDir);
    // Made once: a second Init must not register the keys again.
    if (!mKeySound) {
        mKeySound = std::make_unique<BoolCfgKey>(kSoundKey, true);
        mKeyMusic = std::make_unique<BoolCfgKey>(kMusicKey, true);
        mKeyVibration = std::make_unique<BoolCfgKey>(kVibrationKey, true);
        mKeyLanguage = std::make_unique<StringCfgKey>("Global_Lauguage", RuntimeLanguage());
    }
    // The runtime's language wins at every start: the stored one is overwritten with it. Without
    // terms there is no runtime language, and the player's stored one stays for the next start.
    if (RuntimeHasLanguages())
        SetmLaungue(RuntimeLanguage());
    else
        engine::Log::Error("DataMgr: no language is loaded; the stored language \"{}\" is kept",
                           mKeyLanguage->Val());
    if (!mKeyDiamond) {
        mKeyDiamond = std::make_unique<DoubleCfgKey>("Global_Diamond", 0.0);
        LoadedValue::Amount(*mKeyDiamond);
        mKeyGuideLevel = std::make_unique<IntCfgKey>("Global_GuideLevel", 1);
    }
}

void BaseDataMgrBase::ClearData() {
    engine::SettingsStore::Instance().DeleteAll();
}

// Before Init the settings read what is stored (with the same defaults), so a part that starts
// earlier, such as the background loop, follows the player's choice from the first frame.
bool BaseDataMgrBase::StoredSound() {
    return LocalSave::GetBool(kSoundKey, true);
}
bool BaseDataMgrBase::mSound() const {
    return mKeySound ? mKeySound->Val() : StoredSound();
}
bool BaseDataMgrBase::mMusic() const {
    return mKeyMusic ? mKeyMusic->Val() : LocalSave::GetBool(kMusicKey, true);
}
bool BaseDataMgrBase::mVibration() const {
    return mKeyVibration ? mKeyVibration->Val() : LocalSave::GetBool(kVibrationKey, true);
}

void BaseDataMgrBase::Toggle(BoolCfgKey* key) {
    if (!key) {
        engine::Log::Error("DataMgr setting toggled before Init");
        return;
    }
    key->SetVal(!key->Val());
    EventManager::Broadcast(LGEventSettingChange(key->Key()));
}

void BaseDataMgrBase::ToggleSound() {
    if (!mKeySound) return Toggle(nullptr);
    Toggle(mKeySound.get());
    EventManager::Broadcast(LGSoundChange());
}

void BaseDataMgrBase::ToggleMusic() {
    Toggle(mKeyMusic.get());
}

void BaseDataMgrBase::ToggleVibration() {
    Toggle(mKeyVibration.get());
}

std::string BaseDataMgrBase::mLaungue() const {
    return mKeyLanguage ? mKeyLanguage->Val() : RuntimeLanguage();
}

void BaseDataMgrBase::SetmLaungue(std::string_view language) {
    // A language the runtime does not offer is neither stored nor announced.
    if (!SetRuntimeLanguage(language)) {
        engine::Log::Error("DataMgr mLaungue: \"{}\" is not an offered language; keeping \"{}\"", language,
                           RuntimeLanguage());
        return;
    }
    if (mKeyLanguage) mKeyLanguage->SetVal(RuntimeLanguage());  // the offered spelling
    EventManager::Broadcast(LGEventSettingChange("Global_Lauguage"));
}

int32_t BaseDataMgrBase::mGuideLevel() const {
    return mKeyGuideLevel ? mKeyGuideLevel->Val() : LocalSave::GetInt("Global_GuideLevel", 1);
}

void BaseDataMgrBase::TriggerGuide(int32_t conditionLevel) {
    if (!mKeyGuideLevel || mKeyGuideLevel->Val() != conditionLevel) return;
    mKeyGuideLevel->SetVal(conditionLevel + 1);
    EventManager::Broadcast(LGEventGuideLVChange(mKeyGuideLevel->Val()));
}

double BaseDataMgrBase::mDiamond() const {
    return mKeyDiamond ? mKeyDiamond->Val() : 0.0;
}

void BaseDataMgrBase::AddDiamond(double val) {
    if (!mKeyDiamond) {
        engine::Log::Error("DataMgr AddDiamond before Init");
        return;
    }
    mKeyDiamond->SetVal(mKeyDiamond->Val() + val);
    OnDiamondChange0.Invoke();
    EventManager::Broadcast(LGDiamondChange());
}

std::string BaseDataMgrBase::ProjectResPath(std::string_view path) const {
    std::string full = mProjectShortName;
    full += '/';
    full += path;
    return full;
}

void BaseDataMgrBase::PlaySound(std::string_view _name) {
    if (!mSound()) return;
    auto it = mResPaths.find(_name);
    if (it == mResPaths.end()) it = mResPaths.emplace(std::string(_name), ProjectResPath(_name)).first;
    SoundMgr::Instance()->PlaySound(it->second);
}

void BaseDataMgrBase::PlayMusic(std::string_view _name) {
    if (!mMusic()) return;
    SoundMgr::Instance()->PlayMusic(ProjectResPath(_name));
}

void BaseDataMgrBase::PlayVibrate() {
    if (mVibration() && sVibrateShort) sVibrateShort();
}

GameSubStatus BaseDataMgrBase::mSubStatus() const {
    return _mSubGameStatuses.empty() ? GameSubStatus::Idle : _mSubGameStatuses.top();
}

void BaseDataMgrBase::SetMainStatus(GameMainStatus status, GameSubStatus subStatus, GameSubStatus oldSub) {
    engine::Log::Info("DataMgr ChangeStatus {}=>{} {}=>{}", EnumToString(_mGameStatus), EnumToString(status),
                      EnumToString(oldSub), EnumToString(subStatus));
    GameStatusData data{_mGameStatus, status, subStatus};
    _mGameStatus = status;
    ActGameStatusChange.Invoke(data);
}

void BaseDataMgrBase::ChangeStatus(GameSubStatus subStatus) {
    const GameSubStatus oldSub = mSubStatus();
    if (subStatus == oldSub) return;
    _mSubGameStatuses.push(subStatus);
    if (_mSubGameStatuses.size() > size_t(kMaxStatusHistory)) {
        _mSubGameStatuses = {};
        _mSubGameStatuses.push(subStatus);
    }
    SetMainStatus(GameStatusExtension::ToGameStatus(subStatus), subStatus, oldSub);
}

void BaseDataMgrBase::PopStatus() {
    const GameSubStatus popped = mSubStatus();
    if (!_mSubGameStatuses.empty()) _mSubGameStatuses.pop();
    if (_mSubGameStatuses.empty()) return ChangeStatus(GameSubStatus::Ready);
    // Back to an earlier sub status: the main status follows it (it is already the top, so
    // ChangeStatus alone would leave the main status of the one just popped).
    const GameSubStatus top = _mSubGameStatuses.top();
    const GameMainStatus main = GameStatusExtension::ToGameStatus(top);
    if (main != _mGameStatus) SetMainStatus(main, top, popped);
}

}  // namespace Kestrel
