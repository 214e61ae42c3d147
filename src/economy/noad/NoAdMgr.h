#pragma once

#include <memory>

#include "framework/save/CfgKeys.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Ad removal, permanent or for a time, and the daily free uses per ad place.
class NoAdMgr : public LogicSingleton<NoAdMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    // Drops stale ad-removal data when the game loses focus.
    void ClearNoUsedData();

    bool IsNoAdForever() const { return mNoAd && mNoAd->Val(); }
    // The player owns ad removal (the permanent one; the timed one comes with the shop).
    bool IsNoAd() const { return IsNoAdForever(); }
    // The banner shows when the game wants one and the player has not removed ads.
    bool mIsShowBanner() const;

    std::unique_ptr<BoolCfgKey> mNoAd;  // "Global_NoAd"
};

}  // namespace Kestrel
