#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/observable/Subject.h"
#include "framework/save/CfgKeys.h"
#include "framework/save/EnumCfgKey.h"
#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"
#include "framework/util/EnumNames.h"
#include "refdata/tables/RefAchievement.h"

namespace Kestrel {

struct LGEventAddProduct;

enum class AchievementState : int32_t { Doing = 1, Complete = 3 };

// One achievement of a factory: make a number of products (on one floor, or on any). Its state and
// count are saved; once collected it stays collected and adds its profit bonus to its factory.
class AchievementData {
public:
    explicit AchievementData(std::shared_ptr<const RefAchievement> row);

    int32_t mAchievementID() const { return mRefAchievement->Index; }
    // Products needed: Difficulty x Condition in single precision, cut toward zero.
    int32_t mCondition() const;
    float mProgress() const;
    bool mCanComplete() const;

    // Counts `add` products of floor `floorID`, while the achievement is still being worked on.
    void AddValue(int32_t floorID, int32_t add);
    // Collects a reached achievement; anything else is left as it is.
    void Complete();

    std::shared_ptr<const RefAchievement> mRefAchievement;
    std::unique_ptr<EnumCfgKey<AchievementState>> mState;  // "Achievement_{0}_State"
    std::unique_ptr<IntCfgKey> mCurValue;                  // "Achievement_{0}_CurValue"
};

// Per-factory achievements, one per achievement-table row. Progress comes from product notices
// (LGEventAddProduct); nothing in this game raises one and nothing reads the profit bonus, so the
// module is complete and inert as shipped. It exists only once a launcher has switched it on.
class AchievementMgr : public LogicSingleton<AchievementMgr> {
public:
    using DataList = std::vector<std::shared_ptr<AchievementData>>;

    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void InitDic();
    void OnAddProduct(const LGEventAddProduct& e);
    // The summed profit bonus of the factory's collected achievements.
    float GetProfit(int32_t facID) const;
    // The factory's achievements in table order; an empty list when it has none.
    DataList GetDataList(int32_t facID) const;
    int32_t GetCanCompleteCount(int32_t facID) const;
    void Clear() {}

    std::map<int32_t, DataList> mInfoDic;
    Subject mSubject;  // notified when an achievement is collected
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::AchievementState, {Kestrel::AchievementState::Doing, "Doing"},
                   {Kestrel::AchievementState::Complete, "Complete"});
