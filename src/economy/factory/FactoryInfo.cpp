#include "economy/factory/FactoryInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryKeys.h"
#include "economy/rules/ActionPrices.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/save/LoadedValue.h"
#include "framework/save/LocalSave.h"
#include "framework/save/SaveText.h"

namespace Kestrel {

FactoryInfo::FactoryInfo(std::shared_ptr<const RefFactory> refFactory)
    : mRefFactory(std::move(refFactory)),
      mUseOldMode(FactoryTuning::Current().mUseOldMode),
      mFacID(mRefFactory ? mRefFactory->Index : 0) {
    // The names of the saved values depend on both the key mode and the factory id, so these two
    // are settled before any value is created. A missing table row gives id 0.
    const FactoryKeySet& keys = FactoryKeySet::For(mUseOldMode);
    mKeyUnlocked = std::make_unique<BoolCfgKey>(FactoryKeySet::Format(keys.unlocked, mFacID), false);
    mKeyHeroIDs =
        std::make_unique<IntListCfgKey>(FactoryKeySet::Format(keys.heroIDs, mFacID), std::vector<int32_t>{});
    mCoinBean = std::make_unique<CoinBean>(FactoryKeys::Coin(mFacID), 0.0);
    mKeyIncomeLV = std::make_unique<IntCfgKey>(FactoryKeySet::Format(keys.income, mFacID), 1);
    mKeySummonLV = std::make_unique<IntCfgKey>(FactoryKeySet::Format(keys.summon, mFacID), 0);
    mKeyMergeTimes = std::make_unique<IntCfgKey>(FactoryKeySet::Format(keys.merge, mFacID), 0);
    mKeyLayoutLevel = std::make_unique<IntCfgKey>(FactoryKeySet::Format(keys.layout, mFacID), 1);
    CheckLoadedValues();
    // The balls come after the values that say how many the board holds.
    LoadHeros();
    ResetLayout();
    ResetSummonLV();
}

FactoryInfo::~FactoryInfo() {
    // Balls still held elsewhere must not keep observing values that go away with the factory.
    for (auto& hero : mHeros)
        hero->Dispose();
}

// The cash this factory's counters could have been bought with: the lifetime totals, and the start's
// cash that no total counts.
double FactoryInfo::CashEverHeld() const {
    double paid = std::max(mCoinBean->mTotalCoin(), 0.0) + kStartCashAllowance;
    if (CoinMgr::HasInstance() && CoinMgr::Instance()->mGlobalCoinBean)
        paid += std::max(CoinMgr::Instance()->mGlobalCoinBean->mTotalCoin(), 0.0);
    return paid;
}

// A ball list that does not read (pieces that are not ids), or an empty one on a factory that was
// unlocked, while the balls' own levels are stored: the balls exist, so the list is rebuilt from
// their level keys rather than dropping them.
void FactoryInfo::CheckHeroIDs() {
    const std::string& key = mKeyHeroIDs->Key();
    const std::string text = LocalSave::GetString(key, "");
    size_t pieces = 0;
    for (size_t from = 0; from <= text.size() && !IsBlankText(text);) {
        const size_t comma = std::min(text.find(',', from), text.size());
        ++pieces;
        from = comma + 1;
    }
    const bool malformed = LocalSave::HasKey(key) && pieces != mKeyHeroIDs->Val().size();
    const bool emptied = mKeyHeroIDs->Val().empty() && LocalSave::HasKey(mKeyUnlocked->Key());
    if (!malformed && !emptied) return;
    const std::string prefix = fmt::format("Fac_{}_Hero_", mFacID);
    std::vector<int32_t> ids;
    for (const auto& entry : engine::SettingsStore::Instance().Entries()) {
        if (entry.key.rfind(prefix, 0) != 0 || entry.key.size() < prefix.size() + 4 ||
            entry.key.compare(entry.key.size() - 3, 3, "_lv") != 0)
            continue;
        int32_t id = 0;
        if (ParseInt32(
                std::string_view(entry.key).substr(prefix.size(), entry.key.size() - prefix.size() - 3), id))
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    if (!malformed && ids.empty()) return;  // an unlocked factory whose balls are gone: nothing to rebuild
    LoadedValue::LogRepair(key, text.empty() ? "\"\"" : text, JoinIntList(ids), "the balls' saved levels");
    mKeyHeroIDs->SetVal(ids);
}

void FactoryInfo::CheckLoadedValues() {
    constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();
    CheckHeroIDs();
    const double paid = CashEverHeld();
    LoadedValue::Within(*mKeySummonLV, 0, ActionPrices::SummonCountReach(paid));
    LoadedValue::Within(*mKeyMergeTimes, 0, kMaxCount);
    LoadedValue::Within(*mKeyIncomeLV, 1, ActionPrices::IncomeLevelReach(paid));
    CheckLayoutLevel();
    CheckUnlocked();
}

// The smallest board that holds every listed ball: a repair must not drop a ball that exists.
int32_t FactoryInfo::LayoutLevelForBalls(int32_t highest) const {
    int64_t lastSlot = -1;
    for (const int32_t id : mKeyHeroIDs->Val()) {
        const int32_t slot = mUseOldMode ? id : LocalSave::GetInt(FactoryKeys::HeroPos(mFacID, id), 0);
        lastSlot = std::max<int64_t>(lastSlot, slot);
    }
    // 3 × level + 9 slots: slot s needs level ⌈(s + 1 − 9) ÷ 3⌉.
    const int64_t needed = lastSlot < 9 ? 1 : (lastSlot + 1 - 9 + 2) / 3;
    return int32_t(std::clamp<int64_t>(needed, 1, highest));
}

void FactoryInfo::CheckLayoutLevel() {
    const int32_t maxLayout = MaxLayoutLevel();
    const int32_t highest = maxLayout >= 1 ? maxLayout : std::numeric_limits<int32_t>::max();
    // The board the player bought, from the newest backup that holds one the balls fit on; else the
    // smallest board that holds every listed ball.
    const int32_t level = mKeyLayoutLevel->Val();
    if (LoadedValue::StoredEntryReadable(mKeyLayoutLevel->Key(), engine::EntryType::Int,
                                         LoadedValue::NumberText::None) &&
        level >= 1 && level <= highest)
        return;
    const int32_t needed = LayoutLevelForBalls(highest);
    LoadedValue::RepairFromBackups(
        *mKeyLayoutLevel, [highest, needed](int32_t v) { return v >= needed && v <= highest; }, needed,
        "the balls on the board");
}

// Factory 1 is unlocked in every played game, and a factory whose balls are listed was unlocked; a
// stored flag that says otherwise (or is neither 0 nor 1) is repaired, keeping the balls and board.
void FactoryInfo::CheckUnlocked() {
    const std::string& key = mKeyUnlocked->Key();
    const bool stored = LocalSave::HasKey(key);
    const bool hasBalls = !mKeyHeroIDs->Val().empty();
    const bool mustBeUnlocked = hasBalls || (mFacID == 1 && stored);
    const int32_t raw = LocalSave::GetInt(key, 0);
    LoadedValue::CheckAgainst(
        *mKeyUnlocked, [&](bool v) { return (!stored || raw == 0 || raw == 1) && (v || !mustBeUnlocked); },
        mustBeUnlocked || raw == 1, "the rest of the save");
}

void FactoryInfo::LoadHeros() {
    // Keeps each ball whose slot is on the board and free: in the old key mode the id is the slot,
    // in the new mode the stored slot is read. Repeats, negative slots and slots at or beyond the
    // board's size are dropped and the list is stored again. Linear in the length of the list.
    std::vector<int32_t>& ids = mKeyHeroIDs->_val;
    const int32_t slots = mHeroMaxNum();
    std::unordered_set<int32_t> seenIds;
    std::unordered_set<int32_t> takenSlots;
    std::vector<int32_t> kept;
    // Limited by the length of the list as well, because the slot count alone can be as large as
    // the int32 maximum.
    kept.reserve(std::min(ids.size(), size_t(std::max(slots, 0))));
    std::string dropped;
    size_t droppedCount = 0;
    for (const int32_t id : ids) {
        const bool repeat = !seenIds.insert(id).second;
        const int32_t slot = mUseOldMode ? id : LocalSave::GetInt(FactoryKeys::HeroPos(mFacID, id), 0);
        // The slot is claimed in the last test, so a ball rejected by an earlier one does not
        // occupy it. In the new key mode with 12 slots, ids 7, 8 and 9 stored in slots 3, 3 and 12
        // leave only 7: slot 3 is taken when 8 comes, and 12 is past the last slot, 11.
        if (repeat || slot < 0 || slot >= slots || !takenSlots.insert(slot).second) {
            // The log names the first five dropped ids at most, while the count goes on, so a long
            // damaged list cannot flood it.
            if (++droppedCount <= 5) dropped += fmt::format("{}{}", dropped.empty() ? "" : ", ", id);
            continue;
        }
        kept.push_back(id);
    }
    if (droppedCount > 0) {
        engine::Log::Error(
            "saved value {} lists {} balls the board of {} slots cannot hold (repeats or slots "
            "outside 0 .. {}: {}{}); they are dropped",
            mKeyHeroIDs->Key(), droppedCount, slots, slots - 1, dropped, droppedCount > 5 ? ", ..." : "");
        // ids refers to the saved value's own list, so this assignment replaces the list that
        // SaveHeroIDs is then called for.
        ids = std::move(kept);
        SaveHeroIDs();
    }
    for (const int32_t id : ids)
        mHeros.push_back(std::make_shared<HeroInfo>(this, id));
}

std::string FactoryInfo::FacPrefabName() const {
    return mRefFactory ? mRefFactory->PrefabName : std::string();
}

std::string FactoryInfo::mLayoutPrefabName() const {
    return mRefLayout ? mRefLayout->PrefabName : std::string();
}

int32_t FactoryInfo::MaxLayoutLevel() const {
    return RefLayout::MaxRefLayoutLevel();
}

bool FactoryInfo::IsCurrntChooseFactory() const {
    return FactoryDataMgr::HasInstance() && FactoryDataMgr::Instance()->CurFacID() == mFacID;
}

int32_t FactoryInfo::mHeroMaxNum() const {
    // Level 1 gives 12 slots and each further level adds 3. The product is made in 64 bits and
    // then clamped, because a very high level would overflow int32.
    const int64_t slots = int64_t(mLayoutLevel()) * 3 + 9;
    return int32_t(std::clamp<int64_t>(slots, 0, std::numeric_limits<int32_t>::max()));
}

int32_t FactoryInfo::CurMaxHeroLevel() const {
    if (mHeros.empty()) return 1;
    int32_t level = mHeros.front()->mLevel();
    for (const auto& hero : mHeros)
        level = std::max(level, hero->mLevel());
    return level;
}

std::shared_ptr<HeroInfo> FactoryInfo::HeroOfID(int32_t heroID) const {
    for (const auto& hero : mHeros)
        if (hero->mHeroID == heroID) return hero;
    return nullptr;
}

// Gives the rank of a ball by id, whatever its place in the list: among ids 12, 4 and 9, ball 9
// has order 1. An id that is not on the board gives 0, the same as the lowest ball.
int32_t FactoryInfo::OrderOfHero(int32_t heroID) const {
    if (!HeroOfID(heroID)) return 0;
    int32_t order = 0;
    for (const auto& hero : mHeros)
        if (hero->mHeroID < heroID) ++order;
    return order;
}

int32_t FactoryInfo::HeroCountOfLevel(int32_t level) const {
    int32_t count = 0;
    for (const auto& hero : mHeros)
        if (hero->mLevel() == level) ++count;
    return count;
}

// Finds the lowest free slot by sorting the taken ones and raising a candidate past each match.
// With 0, 1 and 3 taken the candidate climbs to 2, and 3 lies above it, so 2 is free. A full board
// gives -1, which SummonHero turns into null.
int32_t FactoryInfo::TakeHeroPos() const {
    std::vector<int32_t> taken;
    taken.reserve(mHeros.size());
    for (const auto& hero : mHeros)
        taken.push_back(hero->mHeroPos());
    std::sort(taken.begin(), taken.end());
    int32_t slot = 0;
    for (int32_t pos : taken) {
        if (pos < slot) continue;  // below the candidate, or a repeat
        if (pos > slot) break;     // the candidate is free
        ++slot;
    }
    return slot < mHeroMaxNum() ? slot : -1;
}

std::shared_ptr<HeroInfo> FactoryInfo::SummonHero(int32_t level) {
    const int32_t slot = TakeHeroPos();
    if (slot < 0) return nullptr;
    // In the old key mode the slot doubles as the id, which is how LoadHeros reads it back;
    // otherwise the id is drawn from the game-wide counter and the slot is stored separately.
    const int32_t heroID = mUseOldMode ? slot : DataMgr::Instance()->NewItemID();
    auto hero = std::make_shared<HeroInfo>(this, heroID);
    // Level and slot are set before the ball joins mHeros, so code that walks the list, such as
    // CurMaxHeroLevel and TakeHeroPos, finds it complete.
    hero->SetLevel(level);
    hero->SetHeroPos(slot);
    mHeros.push_back(hero);
    mKeyHeroIDs->_val.push_back(heroID);
    SaveHeroIDs();
    return hero;
}

void FactoryInfo::DeleteHero(const std::shared_ptr<HeroInfo>& hero) {
    if (!hero) return;
    auto it = std::find(mHeros.begin(), mHeros.end(), hero);
    // A ball that is not on this board is ignored, so a second call for the same ball clears
    // nothing again.
    if (it == mHeros.end()) return;
    std::shared_ptr<HeroInfo> keep = hero;  // the caller's reference may be the list's own
    mHeros.erase(it);
    keep->ClearData();
    std::vector<int32_t>& ids = mKeyHeroIDs->_val;
    auto id = std::find(ids.begin(), ids.end(), keep->mHeroID);
    if (id != ids.end()) ids.erase(id);
}

double FactoryInfo::IncomeMul() const {
    return ActionPrices::IncomeMul(mKeyIncomeLV->Val());
}

// Each ball adds its unit price times the layout level, divided by 30. Two balls priced 60 and 30
// on layout level 2 add 4 and 2, giving 6 per second; an empty board gives 0.
double FactoryInfo::IncomeBasePerSec() {
    const double layout = mLayoutLevel();
    double income = 0.0;
    for (const auto& hero : mHeros)
        income += hero->UnitPrice() * layout / 30.0;
    return income;
}

double FactoryInfo::UnitPriceExpr(int32_t facID, int32_t level) {
    return ActionPrices::UnitPriceExpr(FactoryTuning::Current().mBaseHeroPrice, facID, level);
}

// The saved value of a level is made the first time it is asked for and then kept, so the
// reference is to the same object on each call.
BoolCfgKey& FactoryInfo::HeroLevel2RewardKey(int32_t level) {
    auto& key = mHeroLevel2Rewarded[level];
    if (!key) key = std::make_unique<BoolCfgKey>(FactoryKeys::LevelRewarded(mFacID, level), false);
    return *key;
}

IntCfgKey& FactoryInfo::HeroLevel2TypeKey(int32_t level) {
    auto& key = mHeroLevel2Types[level];
    if (!key)
        key = std::make_unique<IntCfgKey>(FactoryKeys::LevelType(mFacID, level), int32_t(HeroType::Normal));
    return *key;
}

HeroType FactoryInfo::GetHeroLevelType(int32_t level) {
    return HeroType(HeroLevel2TypeKey(level).Val());
}

void FactoryInfo::SetHeroLevelType(int32_t level, HeroType heroType) {
    HeroLevel2TypeKey(level).SetVal(int32_t(heroType));
    // Observers are told after the value is stored, so reading the type again gives the new one.
    // They are also told when the same type is chosen again.
    mHeroLevel2TypeSubject.Notify();
}

std::string FactoryInfo::ProjectHeroPath(const std::shared_ptr<const RefHero>& row, bool showPrefab) const {
    // A level without a table row gives an empty path instead of a folder name alone.
    if (!row) return std::string();
    return DataMgr::Instance()->ProjectResPath("Hero/" + (showPrefab ? row->ShowPrefab : row->PrefabName));
}

std::string FactoryInfo::HeroLevel2Prefab(int32_t level) const {
    return ProjectHeroPath(RefHero::GetByKeys(mFacID, level), false);
}

std::string FactoryInfo::HeroLevel2ShowPrefab(int32_t level) const {
    return ProjectHeroPath(RefHero::GetByKeys(mFacID, level), true);
}

void FactoryInfo::Init() {
    mKeyUnlocked->SetVal(true);
    // A locked factory has no balls; any a damaged save lists are cleared with their stored levels,
    // so the new first ball cannot inherit one.
    for (auto& hero : mHeros)
        hero->ClearData();
    mHeros.clear();
    mKeyHeroIDs->SetVal({});
    // The level has to be set before ResetLayout, which uses it to look up the layout row.
    mKeyLayoutLevel->SetVal(FactoryTuning::Current().mDefaultSizeLevel);
    ResetLayout();
    // The first ball comes last, when the board is empty and its size is known.
    OnSuccessUpSummon(0, false);
}

void FactoryInfo::ResetLayout() {
    // Call this after each change of the layout level. The row is replaced before the broadcast,
    // so a listener that reads mLayoutPrefabName gets the new name.
    mRefLayout = RefLayout::GetByKeys(mFacID, mLayoutLevel());
    EventManager::Broadcast(LGEventReloadLayout(mFacID));
}

}  // namespace Kestrel
