#pragma once

#include <map>
#include <memory>
#include <string>
#include "framework/util/FeatureSwitch.h"

#include "framework/events/GameEvents.h"
#include "framework/save/ListCfgKeys.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The play times at which one kind of game event happened, stored under its own key.
class ReportEventItem {
public:
    explicit ReportEventItem(std::string eventType);
    void AddRecordTime(int32_t secs);

    std::string mEventType;
    std::unique_ptr<IntListCfgKey> mDatas;
};

// A debug recorder of early play (created only with --debug): during the first hour of play time it
// stores the total cash earned and the income per second every ten seconds, and the play times of
// named game events.
class ReportMgr : public LogicSingleton<ReportMgr> {
public:
    static inline FeatureSwitch IsEnabled;
    static inline float RecoredSecs = 3600.0f;

    static inline const std::string ReportType_UnlockFloor = "UnlockFloor";
    static inline const std::string ReportType_UpgradeFloor = "UpgradeFloor";
    static inline const std::string ReportType_UpgradeIncome = "UpgradeIncome";
    static inline const std::string ReportType_AddHero = "AddHero";
    static inline const std::string ReportType_MergeHero = "MergeHero";

    void Init() override;
    bool IsEnableRecord() const;
    void OnPlayTimeChange(const LGPlayTimeChange& e);
    void OnReportEvent(const LGEventReportEvent& e);
    ReportEventItem* GetOrCreateReport(const std::string& eventType);
    // Logs both histories in short form; nothing in the game calls it.
    void DebugHistory() const;
    void LogicUpdate() {}
    void Clear() {}

    std::unique_ptr<DoubleListCfgKey> mHistoryCoins;
    std::unique_ptr<DoubleListCfgKey> mHistoryIncomes;
    std::unique_ptr<StrListCfgKey> mReportEventKeys;
    std::map<std::string, std::unique_ptr<ReportEventItem>> mReportEvents;
};

}  // namespace Kestrel
