#pragma once

#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/data/GameStatus.h"
#include "framework/pool/TextMap.h"
#include "framework/save/ValueCfgKeys.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

// What every game built on the framework keeps globally: the player's settings (sound, music,
// vibration, language), the guide level, diamonds, the resource folder prefix and the game
// status. The saved values exist from Init on; before it the settings read as their defaults.
// BaseDataMgr<T> adds the scene singleton of the concrete manager.
class BaseDataMgrBase : public engine::Component {
public:
    static constexpr int kMaxStatusHistory = 20;

    BaseDataMgrBase();
    ~BaseDataMgrBase() override;

    // The game's global data manager, for framework pieces that cannot name its class; null
    // before one exists.
    static BaseDataMgrBase* Active() { return sActive; }

    virtual void Init(std::string_view resDir);
    // Deletes every stored setting; the values in memory stay until the next start.
    virtual void ClearData();
    virtual void LogicUpdate() {}

    static constexpr const char* kSoundKey = "Global_Sound";
    static constexpr const char* kMusicKey = "Global_Music";
    static constexpr const char* kVibrationKey = "Global_Vibration";
    // The stored sound setting, for parts that may run before any data manager exists.
    static bool StoredSound();

    bool mSound() const;
    bool mMusic() const;
    bool mVibration() const;
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();

    std::string mLaungue() const;
    void SetmLaungue(std::string_view language);

    int32_t mGuideLevel() const;
    void TriggerGuide(int32_t conditionLevel);

    double mDiamond() const;
    void AddDiamond(double val);

    std::string ProjectResPath(std::string_view path) const;
    // Whether short cash texts keep two decimals; the game's data manager answers from its setting.
    virtual bool ShowDecimal() const { return false; }
    void PlaySound(std::string_view _name);
    void PlayMusic(std::string_view _name);
    void PlayVibrate();
    void LightImpact() { PlayVibrate(); }
    void MediumImpact() { PlayVibrate(); }
    void HeavyImpact() { PlayVibrate(); }

    GameMainStatus mStatus() const { return _mGameStatus; }
    GameSubStatus mSubStatus() const;
    void ChangeStatus(GameSubStatus subStatus);
    void PopStatus();

    // Performs a short vibration; the ad platform layer installs its limiter here.
    static inline std::function<void()> sVibrateShort;

    std::unique_ptr<BoolCfgKey> mKeySound;
    std::unique_ptr<BoolCfgKey> mKeyMusic;
    std::unique_ptr<BoolCfgKey> mKeyVibration;
    std::unique_ptr<StringCfgKey> mKeyLanguage;
    std::unique_ptr<IntCfgKey> mKeyGuideLevel;
    engine::Event<> OnDiamondChange0;
    std::unique_ptr<DoubleCfgKey> mKeyDiamond;
    std::string mProjectShortName;
    GameMainStatus _mGameStatus = GameMainStatus::Idle;
    std::stack<GameSubStatus> _mSubGameStatuses;
    engine::Event<const GameStatusData&> ActGameStatusChange;

private:
    void Toggle(BoolCfgKey* key);
    void SetMainStatus(GameMainStatus status, GameSubStatus subStatus, GameSubStatus oldSub);

    // Resource paths of sound names, made once per name: a sound can play every frame.
    TextMap<std::string> mResPaths;
    static inline BaseDataMgrBase* sActive = nullptr;
};

// The scene-singleton base of the game's global data manager: class DataMgr : public BaseDataMgr<DataMgr>.
template <class T>
class BaseDataMgr : public OrnSingletonMonoBehavior<T, BaseDataMgrBase> {};

}  // namespace Kestrel
