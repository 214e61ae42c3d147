/*
 * Defines the payloads that travel over the EventManager, one struct per kind of event, with no
 * behaviour beyond storing what the constructor is given. A raiser fills a record and passes it to
 * EventManager::Broadcast, which picks the listeners by the record's concrete class, so two
 * records with identical fields still reach different listeners. Each record derives directly from
 * GameEvent, the base that the bus demands at compile time. Records with fields can be built empty
 * and filled later, or filled at once; records without fields say only that something happened,
 * and listeners fetch any details elsewhere.
 */
#pragma once

// The event records of the game. Records whose names begin with LG are raised by the logic, those
// beginning with UIEvent by windows. Fields are public; the constructor takes them in declaration
// order. A raiser may reuse one record for every broadcast, so listeners read the fields during the
// call and keep no reference.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/CommonAdType.h"
#include "framework/events/CurrencyType.h"
#include "framework/events/FlyRewardType.h"
#include "framework/events/GameEvent.h"
#include "framework/events/LGFactoryLoopType.h"

namespace Kestrel {

// An achievement of the factory can now be completed.
struct LGAchievementCanComplete : GameEvent {
    int32_t mFactoryID = 0;

    // GameEvent has a virtual destructor, so a record is no aggregate and cannot be brace-filled
    // field by field; it needs the constructor below. Declaring that one removes the implicit
    // default constructor, which is restored here so that a record can be kept as a member and
    // filled later.
    LGAchievementCanComplete() = default;
    // Explicit, so that a bare number does not silently turn into a record.
    explicit LGAchievementCanComplete(int32_t factoryID) : mFactoryID(factoryID) {}
};

// An achievement was completed.
struct LGAchievementCompleted : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mAchievementID = 0;

    LGAchievementCompleted() = default;
    LGAchievementCompleted(int32_t factoryID, int32_t achievementID)
        : mFactoryID(factoryID), mAchievementID(achievementID) {}
};

// Every change of the cash balance; the cash model reuses one record.
struct LGCoinChange : GameEvent {
    // The new value comes before the old one: LGCoinChange(120, 100, 20) sets mNewVal to 120 and
    // mOldVal to 100. The change is stored as passed, not computed from the other two, so the
    // raiser keeps the three consistent.
    double mNewVal = 0.0;
    double mOldVal = 0.0;
    double mChangeVal = 0.0;

    LGCoinChange() = default;
    LGCoinChange(double newVal, double oldVal, double changeVal)
        : mNewVal(newVal), mOldVal(oldVal), mChangeVal(changeVal) {}
};

// The cash changed since the last notice; at most once per 0.2 s.
struct LGCoinOptChange : GameEvent {};

// A collected reward flies to the currency display.
struct LGCoinFly : GameEvent {
    static constexpr float kDefaultRadius = 0.75f;

    CurrencyType mCurrencyType = CurrencyType::Cash;
    glm::vec3 mStart{0.0f};
    float mRadius = kDefaultRadius;
    int32_t mCount = 0;

    LGCoinFly() = default;
    LGCoinFly(CurrencyType currencyType, const glm::vec3& start, float radius, int32_t count)
        : mCurrencyType(currencyType), mStart(start), mRadius(radius), mCount(count) {}
    // Without a radius the reward spreads over the default radius.
    LGCoinFly(CurrencyType currencyType, const glm::vec3& start, int32_t count)
        : LGCoinFly(currencyType, start, kDefaultRadius, count) {}
};

// The diamond balance changed.
struct LGDiamondChange : GameEvent {};

// Names a factory and a product but no floor; LGEventAddProduct is the separate record that
// carries the floor as well.
struct LGEventAddFacProduct : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mProductID = 0;

    LGEventAddFacProduct() = default;
    LGEventAddFacProduct(int32_t factoryID, int32_t productID)
        : mFactoryID(factoryID), mProductID(productID) {}
};

// A ball was summoned into the factory.
struct LGEventAddHero : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mHeroID = 0;

    LGEventAddHero() = default;
    LGEventAddHero(int32_t factoryID, int32_t heroID) : mFactoryID(factoryID), mHeroID(heroID) {}
};

// The floor sits between factory and product. All three are int32_t, so arguments in the wrong
// order still compile.
struct LGEventAddProduct : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mFloorID = 0;
    int32_t mProductID = 0;

    LGEventAddProduct() = default;
    LGEventAddProduct(int32_t factoryID, int32_t floorID, int32_t productID)
        : mFactoryID(factoryID), mFloorID(floorID), mProductID(productID) {}
};

// The auto-collect boost turned on or off.
struct LGEventAutoCollectOpen : GameEvent {
    bool mIsOpen = false;

    LGEventAutoCollectOpen() = default;
    explicit LGEventAutoCollectOpen(bool isOpen) : mIsOpen(isOpen) {}
};

// Without fields the class itself is the whole message, so one shared instance could serve every
// broadcast.
struct LGEventAutoCollectTrigger : GameEvent {};

// A window was closed (its class name).
struct LGEventCloseWindow : GameEvent {
    std::string mName;

    LGEventCloseWindow() = default;
    // Taken by value and moved into place: a temporary string is not copied, a named one is copied
    // once, and the record owns its text either way.
    explicit LGEventCloseWindow(std::string name) : mName(std::move(name)) {}
};

struct LGEventCollectForViewTrigger : GameEvent {};

// The amount is a double, like the balance in LGCoinChange. LGEventSpendCoin carries an amount
// alone, without a factory or target.
struct LGEventEarnCoin : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mTargetID = 0;
    double mCoin = 0.0;

    LGEventEarnCoin() = default;
    LGEventEarnCoin(int32_t factoryID, int32_t targetID, double coin)
        : mFactoryID(factoryID), mTargetID(targetID), mCoin(coin) {}
};

struct LGEventFactoryLoop : GameEvent {
    int32_t mFactoryID = 0;
    // A default record already reads as Start, so a raiser that fills the fields later must set
    // the loop type as well as the factory.
    LGFactoryLoopType mLGFactoryLoopType = LGFactoryLoopType::Start;

    LGEventFactoryLoop() = default;
    LGEventFactoryLoop(int32_t factoryID, LGFactoryLoopType loopType)
        : mFactoryID(factoryID), mLGFactoryLoopType(loopType) {}
};

struct LGEventFactoryUnlock : GameEvent {
    int32_t mFactoryID = 0;

    LGEventFactoryUnlock() = default;
    explicit LGEventFactoryUnlock(int32_t factoryID) : mFactoryID(factoryID) {}
};

struct LGEventFactoryUpLevel : GameEvent {
    int32_t mFactoryID = 0;

    LGEventFactoryUpLevel() = default;
    explicit LGEventFactoryUpLevel(int32_t factoryID) : mFactoryID(factoryID) {}
};

// This record, LGEventFloorUnlock, LGEventFloorUpgrade and LGEventPrestigeUpgrade share the same
// two fields but stay separate classes, because the bus tells events apart by class alone. Merging
// them, or deriving one from another, would not let one listener hear them all.
struct LGEventFloorStateChange : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mFloorID = 0;

    LGEventFloorStateChange() = default;
    LGEventFloorStateChange(int32_t factoryID, int32_t floorID) : mFactoryID(factoryID), mFloorID(floorID) {}
};

struct LGEventFloorUnlock : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mFloorID = 0;

    LGEventFloorUnlock() = default;
    LGEventFloorUnlock(int32_t factoryID, int32_t floorID) : mFactoryID(factoryID), mFloorID(floorID) {}
};

struct LGEventFloorUpgrade : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mFloorID = 0;

    LGEventFloorUpgrade() = default;
    LGEventFloorUpgrade(int32_t factoryID, int32_t floorID) : mFactoryID(factoryID), mFloorID(floorID) {}
};

// Asks the global data manager to flush the stored settings.
struct LGEventGameSave : GameEvent {};

struct LGEventGuideLVChange : GameEvent {
    int32_t mGuideLevel = 0;

    LGEventGuideLVChange() = default;
    explicit LGEventGuideLVChange(int32_t guideLevel) : mGuideLevel(guideLevel) {}
};

// Not a special case of LGEventKillEnemy: a listener of that record does not hear this one and has
// to register for both.
struct LGEventKillBoss : GameEvent {};

struct LGEventKillEnemy : GameEvent {
    int32_t mNum = 0;

    LGEventKillEnemy() = default;
    explicit LGEventKillEnemy(int32_t num) : mNum(num) {}
};

// Three balls were merged; mDelHeroIds are the merged-away balls.
struct LGEventMergeHero : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mNewHeroID = 0;
    // The record holds its own list of ids, moved in by the constructor, so it does not depend on
    // the raiser's vector staying alive.
    std::vector<int32_t> mDelHeroIds;

    LGEventMergeHero() = default;
    LGEventMergeHero(int32_t factoryID, int32_t newHeroID, std::vector<int32_t> delHeroIds)
        : mFactoryID(factoryID), mNewHeroID(newHeroID), mDelHeroIds(std::move(delHeroIds)) {}
};

struct LGEventNoAdChange : GameEvent {
    bool mIsNoAd = false;

    LGEventNoAdChange() = default;
    explicit LGEventNoAdChange(bool isNoAd) : mIsNoAd(isNoAd) {}
};

// A window was opened (its class name).
struct LGEventOpenWindow : GameEvent {
    std::string mName;

    LGEventOpenWindow() = default;
    explicit LGEventOpenWindow(std::string name) : mName(std::move(name)) {}
};

// UIEventPrestigeUpgrade has the same fields but is another event. Broadcasting one does not reach
// the listeners of the other.
struct LGEventPrestigeUpgrade : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mFloorID = 0;

    LGEventPrestigeUpgrade() = default;
    LGEventPrestigeUpgrade(int32_t factoryID, int32_t floorID) : mFactoryID(factoryID), mFloorID(floorID) {}
};

// The double-profit boost turned on or off.
struct LGEventProfitOpen : GameEvent {
    bool mIsOpen = false;

    LGEventProfitOpen() = default;
    explicit LGEventProfitOpen(bool isOpen) : mIsOpen(isOpen) {}
};

struct LGEventReloadHero : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mHeroID = 0;
    bool mIsCreate = false;

    LGEventReloadHero() = default;
    LGEventReloadHero(int32_t factoryID, int32_t heroID, bool isCreate)
        : mFactoryID(factoryID), mHeroID(heroID), mIsCreate(isCreate) {}
};

struct LGEventReloadLayout : GameEvent {
    int32_t mFactoryID = 0;

    LGEventReloadLayout() = default;
    explicit LGEventReloadLayout(int32_t factoryID) : mFactoryID(factoryID) {}
};

struct LGEventReportEvent : GameEvent {
    std::string mReportType;

    LGEventReportEvent() = default;
    explicit LGEventReportEvent(std::string reportType) : mReportType(std::move(reportType)) {}
};

struct LGEventResearchRefresh : GameEvent {};

// mSettingType is the stored key of the setting that changed.
struct LGEventSettingChange : GameEvent {
    // Only the key travels, not the new value, so a listener compares the text with the keys it
    // cares about and reads the value elsewhere.
    std::string mSettingType;

    LGEventSettingChange() = default;
    explicit LGEventSettingChange(std::string settingType) : mSettingType(std::move(settingType)) {}
};

struct LGEventShowFlyBtn : GameEvent {
    // The default is a valid reward, so a raiser that sets only mIsOpen announces AddHero.
    FlyRewardType mFlyRewardType = FlyRewardType::AddHero;
    bool mIsOpen = false;

    LGEventShowFlyBtn() = default;
    LGEventShowFlyBtn(FlyRewardType flyRewardType, bool isOpen)
        : mFlyRewardType(flyRewardType), mIsOpen(isOpen) {}
};

struct LGEventShowFlyReward : GameEvent {};

struct LGEventShowTip : GameEvent {
    int32_t mTipID = 0;

    LGEventShowTip() = default;
    explicit LGEventShowTip(int32_t tipID) : mTipID(tipID) {}
};

// One class serves both switching on and switching off, as with the auto-collect and profit
// boosts; listeners must check mIsOpen and not treat the event itself as a start.
struct LGEventSpeedBoostOpen : GameEvent {
    bool mIsOpen = false;

    LGEventSpeedBoostOpen() = default;
    explicit LGEventSpeedBoostOpen(bool isOpen) : mIsOpen(isOpen) {}
};

struct LGEventSpendCoin : GameEvent {
    double mCoin = 0.0;

    LGEventSpendCoin() = default;
    explicit LGEventSpendCoin(double coin) : mCoin(coin) {}
};

struct LGEventUpgradeAttr : GameEvent {};

struct LGFlashTxt : GameEvent {
    std::string mFlashTxt;
    bool mIsShow = false;
    float mSecs = 0.0f;

    LGFlashTxt() = default;
    LGFlashTxt(std::string flashTxt, bool isShow, float secs)
        : mFlashTxt(std::move(flashTxt)), mIsShow(isShow), mSecs(secs) {}
};

// An interstitial ad has ended.
struct LGInterShown : GameEvent {};

// Has the same single field as LGMissionReward, so the index alone does not tell a listener which
// of the two events it handles.
struct LGMissionChange : GameEvent {
    int32_t mMissionIndex = 0;

    LGMissionChange() = default;
    explicit LGMissionChange(int32_t missionIndex) : mMissionIndex(missionIndex) {}
};

struct LGMissionHint : GameEvent {
    int32_t mNum = 0;

    LGMissionHint() = default;
    explicit LGMissionHint(int32_t num) : mNum(num) {}
};

struct LGMissionReward : GameEvent {
    int32_t mMissionIndex = 0;

    LGMissionReward() = default;
    explicit LGMissionReward(int32_t missionIndex) : mMissionIndex(missionIndex) {}
};

// Unlike LGCoinChange this carries no old value, only the new one and the change.
struct LGPlayTimeChange : GameEvent {
    double mNewVal = 0.0;
    double mChangeVal = 0.0;

    LGPlayTimeChange() = default;
    LGPlayTimeChange(double newVal, double changeVal) : mNewVal(newVal), mChangeVal(changeVal) {}
};

struct LGRVLoadSucceed : GameEvent {};

// A rewarded video has paid out; mRewardType is the place that asked for it.
struct LGRVRewardUser : GameEvent {
    // The braces give 0, which lies below the first CommonAdType value, 88. A record whose type
    // was not filled in therefore matches no place instead of passing for a real one.
    CommonAdType mRewardType{};

    LGRVRewardUser() = default;
    explicit LGRVRewardUser(CommonAdType rewardType) : mRewardType(rewardType) {}
};

struct LGSoundChange : GameEvent {};

struct UIEventEnterNextWorld : GameEvent {};

// Level comes first, then index. Both are int32_t, so a swapped call compiles and selects by the
// wrong pair.
struct UIEventHeroSelected : GameEvent {
    int32_t mLevel = 0;
    int32_t mIndex = 0;

    UIEventHeroSelected() = default;
    UIEventHeroSelected(int32_t level, int32_t index) : mLevel(level), mIndex(index) {}
};

struct UIEventPrestigeUpgrade : GameEvent {
    int32_t mFactoryID = 0;
    int32_t mFloorID = 0;

    UIEventPrestigeUpgrade() = default;
    UIEventPrestigeUpgrade(int32_t factoryID, int32_t floorID) : mFactoryID(factoryID), mFloorID(floorID) {}
};

// Carries neither a hero id nor an ad place, so a listener has to know from its own state which
// hero is meant.
struct UIEventSpecialHeroByAD : GameEvent {};

struct UIEventSummonHeroByAD : GameEvent {};

}  // namespace Kestrel
