#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include "framework/util/FeatureSwitch.h"

#include "economy/modules/TipInfo.h"
#include "framework/singleton/LogicSingleton.h"
#include "framework/timing/CountDown.h"

namespace Kestrel {

// The small offers of the main screen: cash and gold gifts, guide notes pointing at other features
// and news notes, each kind on its own timer. An offer stays listed until the window it opens closes.
// The game keeps the module off; it is created only once something has switched it on.
class TipMgr : public LogicSingleton<TipMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void LogicUpdate();
    void Clear() {}

    std::shared_ptr<TipInfo> TipInfoOfID(int32_t id) const;
    // Drops a tip from the offered list (its window closed); false when it was not listed.
    bool ReleaseTipInfo(const std::shared_ptr<TipInfo>& info);

    bool mIsGiftFull() const { return CountOf(TipType::Gift) >= 2; }
    bool mIsGuideFull() const { return CountOf(TipType::Guide) >= 2; }
    bool mIsNewsFull() const { return CountOf(TipType::News) >= 1; }
    bool CanShowNews() const { return CountOf(TipType::Guide) == 0 && CountOf(TipType::Gift) == 0; }
    bool CanGuideShow(const RefTipGuide& row) const;
    void UseGuide(const RefTipGuide& row);
    // A fresh draw of the cash a gift is worth now; the gift windows read it when they open.
    double mGiftReward() const;

    void RandomGift();
    void RandomGold();
    void RandomGuide();
    void RandomNews();

    std::vector<std::shared_ptr<TipInfo>> mShowInfos;
    float baseGiftTime = 120.0f;
    float baseGoldTime = 180.0f;
    bool firstGift = true;
    float randomGuideTime = 120.0f;
    float spawnTime = 180.0f;
    CountDown mGiftCountDown;
    CountDown mGoldCountDown;
    CountDown mGuideCountDown;
    CountDown mNewsCD;
    std::map<TipGuideType, float> mGuideShowTimes;  // game time a guide of each type was last added

private:
    int32_t CountOf(TipType type) const;
    void AddTip(TipType type, const std::string& icon, TipInfo::Row row);
};

}  // namespace Kestrel
