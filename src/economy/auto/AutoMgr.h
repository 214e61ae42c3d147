#pragma once

#include <vector>
#include "framework/util/FeatureSwitch.h"

#include "economy/auto/AutoActionItem.h"
#include "framework/singleton/LogicSingleton.h"
#include "framework/timing/CountDown.h"

namespace Kestrel {

// A runner of registered automatic actions: while running, once a second, it runs every action
// whose test passes, in the order they were added.
class AutoMgr : public LogicSingleton<AutoMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void AddAction(DelegateCanRun canRun, DelegateRun run);
    bool mIsRunning() const { return _mIsRunning; }
    void SetmIsRunning(bool running) { _mIsRunning = running; }
    void ToggleRunning() { _mIsRunning = !_mIsRunning; }
    void LogicUpdate();
    void FixedLogicUpdate();
    void Clear();

    std::vector<AutoActionItem> mAutoActionItems;
    CountDown mRunProcess;

private:
    bool _mIsRunning = false;
};

}  // namespace Kestrel
