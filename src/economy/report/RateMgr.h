#pragma once

#include <memory>
#include "framework/util/FeatureSwitch.h"

#include "framework/save/ValueCfgKeys.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The store-rating prompt: opens the rating window once in the life of the save (or again when
// forced); the window's "yes" calls the platform's rating plug-in.
class RateMgr : public LogicSingleton<RateMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void TryShowRateWindow(bool force);
    // The platform's rating plug-in; a desktop run has none and only logs.
    void ShowRate();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    bool mIsShowRateWindow() const { return mKeyIsShowRateWindow && mKeyIsShowRateWindow->Val(); }

    std::unique_ptr<BoolCfgKey> mKeyIsShowRateWindow;
};

}  // namespace Kestrel
