#pragma once

#include <memory>
#include <string>

#include "framework/data/BaseDataMgr.h"
#include "framework/timing/CountDown.h"

namespace Kestrel {

struct LGEventGameSave;
struct LGEventFactoryUnlock;
struct LGEventFactoryUpLevel;
struct LGEventFloorUnlock;

// The global data manager: flushes the stored settings every 60 seconds and whenever the game asks
// for a save. The economy settings and the ad gate grow on it.
class DataMgr : public BaseDataMgr<DataMgr> {
public:
    static constexpr float kSaveIntervalSecs = 60.0f;

    void Init(std::string_view resDir) override;
    void LogicUpdate() override;
    void SaveData();

    const std::string& ResDir() const { return mResDir; }
    int SaveCount() const { return mSaveCount; }

    // Cash texts below 1000 show two decimals instead of rounding up (set by the scene).
    bool mShowDecimal = false;

private:
    void OnGameSave(const LGEventGameSave&) { SaveData(); }
    void OnFactoryUnlock(const LGEventFactoryUnlock&) { SaveData(); }
    void OnFactoryUpLevel(const LGEventFactoryUpLevel&) { SaveData(); }
    void OnFloorUnlock(const LGEventFloorUnlock&) { SaveData(); }

    std::string mResDir;
    std::unique_ptr<CountDown> mSaveCountDown;
    int mSaveCount = 0;
    bool mInited = false;
};

}  // namespace Kestrel
