/*
 * Answers a name with the matching piece of game state as text, and keeps a small tally of its
 * own: videos watched, and when start-up ended with how much had been earned by then. A request
 * first passes the known-name check, then goes to the ad and module readouts, then to the branches
 * here, and last to the current factory. An unknown name gives nullopt, while a known name whose
 * source isn't there yet gives an empty text. The tally is file-level state that stays at zero
 * until StartCounting and NoteStartupDone are called, and it is cleared when the game ends.
 */
#include "app/GameReadout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "adplatform/AdReadout.h"
#include "app/MainActions.h"
#include "app/ModuleReadout.h"
#include "app/launch/LaunchModules.h"
#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "engine/core/Teardown.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/sound/SoundMgr.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/MsgTipWindow.h"

namespace kestrel {

namespace {

int sVideos = 0;
// True once the video listener has been added; StartCounting tests it so that a repeated call
// doesn't add it again.
bool sCounting = false;
// Doubles as the "start-up is over" flag: while it is empty, `time` reads as empty text and the
// run's earnings as 0.
std::optional<double> sStartupDoneAt;
// The all-time total at the moment start-up ended, subtracted later to get this run's share.
double sEarnedBeforeStartup = 0.0;

// What the readout counted belongs to the game it watched: the next game counts from zero.
void ForgetAtGameEnd() {
    static engine::TeardownOnce atEnd;
    // The four are cleared together because the two flags gate the numbers: with sStartupDoneAt
    // empty the next NoteStartupDone takes effect again, and with sCounting false the next
    // StartCounting adds its listener again.
    atEnd.Touch("GameReadout", [] {
        sVideos = 0;
        sCounting = false;
        sStartupDoneAt.reset();
        sEarnedBeforeStartup = 0.0;
    });
}

double TotalEarned() {
    return Kestrel::CoinMgr::HasInstance() ? Kestrel::CoinMgr::Instance()->mCoinBean()->mTotalCoin() : 0.0;
}

void OnVideoWatched(const Kestrel::LGRVRewardUser&) {
    ++sVideos;
}

// Null while no factory data exists; callers test the result before using it.
Kestrel::FactoryInfo* CurrentFactory() {
    if (!Kestrel::FactoryDataMgr::HasInstance()) return nullptr;
    return Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo();
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

// Handles the names that need a factory. The nullopt at the end means no branch matched, which
// Value turns into an empty text.
std::optional<std::string> FactoryValue(std::string_view name, Kestrel::FactoryInfo& factory) {
    if (name == "factory") return std::to_string(factory.RefFactoryID());
    if (name == "layout") return std::to_string(factory.mLayoutLevel());
    if (name == "balls") return std::to_string(factory.mHeroNum());
    if (name == "ball_levels") {
        std::vector<int32_t> levels;
        for (const auto& hero : factory.mHeros)
            levels.push_back(hero->mLevel());
        // Sorted as numbers before they become text, so 10, 2, 2 reads "2,2,10"; sorting the texts
        // would put "10" first.
        std::sort(levels.begin(), levels.end());
        std::vector<std::string> parts;
        for (int32_t level : levels)
            parts.push_back(std::to_string(level));
        return Joined(parts);
    }
    if (name == "summon_price") return NumberText(factory.SummonTimesUpCost());
    if (name == "merge_price") return NumberText(factory.MergeHeroCost());
    if (name == "layout_price") return NumberText(factory.UpLayoutCost());
    if (name == "income_price") return NumberText(factory.IncomeUpCost());
    if (name == "summons") return std::to_string(factory.mKeySummonLV->Val());
    if (name == "merges") return std::to_string(factory.mKeyMergeTimes->Val());
    // The 6 is the length of ".state": "summon.state" leaves "summon", which is looked up as an
    // action. A prefix that names no action falls through to nullopt.
    if (name.ends_with(".state"))
        if (auto action = ActionOfName(name.substr(0, name.size() - 6)))
            return std::string(StateName(ViewAction(factory, *action).state));
    return std::nullopt;
}

// Every row of the research table as "index:level", bought or not; empty with the module off.
std::string UpgradeLevels() {
    if (!Kestrel::UpgradeMgr::HasInstance()) return {};
    std::vector<std::string> parts;
    for (const auto& info : Kestrel::UpgradeMgr::Instance()->AllInfos())
        parts.push_back(fmt::format("{}:{}", info->mRefUpgrade->Index, info->Level()));
    return Joined(parts);
}

// The mission slots as "id:progress/target:state" (id 0 for a drawn mission; state Null for an empty
// slot, Complete once claimable, else Doing); empty with the module off.
std::string MissionSlots() {
    if (!Kestrel::MissionMgr::HasInstance()) return {};
    std::vector<std::string> parts;
    for (const auto& info : Kestrel::MissionMgr::Instance()->mCurMissionList) {
        const bool empty = info->mMissionType() == Kestrel::MissionType::Null;
        // The empty test comes first, so an empty slot is reported as Null without being asked
        // whether it can be completed.
        const char* state = empty ? "Null" : info->CanComplete().mSuccess ? "Complete" : "Doing";
        parts.push_back(fmt::format("{}:{}/{}:{}", info->mMissionID->Val(), NumberText(info->mData->Val()),
                                    NumberText(info->mTarget->Val()), state));
    }
    return Joined(parts);
}

// Factories unlock one after the other, so the unlocked ones are 1 .. n.
std::string FactoriesUnlocked() {
    if (!Kestrel::FactoryDataMgr::HasInstance()) return std::string();
    Kestrel::FactoryDataMgr* factories = Kestrel::FactoryDataMgr::Instance();
    int32_t count = 0;
    // count + 1 is always the next id to look at: with 1 and 2 unlocked and 3 locked, the loop
    // stops at 3 with count 2. A missing factory ends it as well, and the cap bounds the loop
    // should the lookup keep returning unlocked ones.
    for (Kestrel::FactoryInfo* f = factories->FactoryOfID(1); f && f->IsUnlock() && count < 1000000;
         f = factories->FactoryOfID(count + 1))
        ++count;
    return std::to_string(count);
}

// The running boosts with their whole seconds left, "speed:42,profit:3581".
std::string RunningBoosts() {
    if (!Kestrel::BufferMgr::HasInstance()) return std::string();
    const Kestrel::BufferMgr* boosts = Kestrel::BufferMgr::Instance();
    std::vector<std::string> parts;
    auto add = [&](const char* name, double left) {
        // Rounds down, so 42.9 seconds reads 42, and a time just below zero reads 0 instead of -1.
        // A boost still flagged as open is therefore listed even with 0 seconds left.
        parts.push_back(fmt::format("{}:{}", name, int64_t(std::max(0.0, std::floor(left)))));
    };
    if (boosts->BoostOpen) add("speed", boosts->GetBoostTime());
    if (boosts->ProfitOpen()) add("profit", boosts->QueryProfitMultiTime());
    if (boosts->AutoCollectOpen) add("auto", boosts->GetAutoCollectTime());
    return Joined(parts);
}

}  // namespace

std::string NumberText(double value) {
    return fmt::format("{}", value);
}

// A new name has to be added both here and as a branch in Value or FactoryValue. Without the entry
// here IsName refuses it; without the branch it reads as an empty text. The ad and module names
// are kept by their own readouts and aren't in this list.
const std::vector<std::string>& GameReadout::Names() {
    static const std::vector<std::string> names{
        "cash",         "earned",       "videos",       "diamonds",     "income_per_s",
        "factory",      "layout",       "balls",        "ball_levels",  "summon_price",
        "merge_price",  "layout_price", "income_price", "open_windows", "last_tip",
        "summon.state", "merge.state",  "layout.state", "income.state", "sounds",
        "modules",      "time",         "merges",       "summons",      "factories_unlocked",
        "boosts",       "upgrades",     "missions"};
    return names;
}

bool GameReadout::IsName(std::string_view name) {
    if (Kestrel::AdReadout::IsName(name) || ModuleReadout::IsName(name)) return true;
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::string> GameReadout::Value(std::string_view name) {
    // Unknown names stop here, so whatever gets past this line is a known name, and the later
    // fallbacks may return an empty text without hiding a misspelt one.
    if (!IsName(name)) return std::nullopt;
    if (auto ad = Kestrel::AdReadout::Value(name)) return ad;
    if (auto module = ModuleReadout::Value(name)) return module;
    if (name == "videos") return std::to_string(VideosWatched());
    if (name == "last_tip") return Kestrel::MsgTipWindow::LastTip();
    if (name == "open_windows") return Joined(Kestrel::WindowMgr::Instance()->mOpenWinNames);
    if (name == "sounds") return SoundsPlayed();
    if (name == "time") {
        if (!sStartupDoneAt) return std::string();
        // Rounded to milliseconds: start-up done at 2.0 and a clock of 12.34567 give 10.34567,
        // printed as 10.346.
        return NumberText(std::round((engine::Time::GameTime() - *sStartupDoneAt) * 1000.0) / 1000.0);
    }
    if (name == "factories_unlocked") return FactoriesUnlocked();
    if (name == "boosts") return RunningBoosts();
    if (name == "modules") return Joined(Kestrel::SwitchedOnModules());
    if (name == "upgrades") return UpgradeLevels();
    if (name == "missions") return MissionSlots();
    if (name == "cash" || name == "earned") {
        if (!Kestrel::CoinMgr::HasInstance()) return std::string();
        Kestrel::CoinBean* cash = Kestrel::CoinMgr::Instance()->mCoinBean();
        return NumberText(name == "cash" ? cash->mCoin() : cash->mTotalCoin());
    }
    if (name == "diamonds")
        return Kestrel::DataMgr::IsEnabled() ? NumberText(Kestrel::DataMgr::Instance()->mDiamond()) : "";
    if (name == "income_per_s")
        return CurrentFactory() ? NumberText(Kestrel::FactoryMgr::Instance()->IncomeBasePerSec()) : "";
    // Only names that need a factory are left by now, so one test for a current factory covers
    // them all.
    Kestrel::FactoryInfo* factory = CurrentFactory();
    if (!factory) return std::string();
    return FactoryValue(name, *factory).value_or("");
}

std::string GameReadout::SoundsPlayed() {
    if (!Kestrel::SoundMgr::IsEnabled()) return std::string();
    std::map<std::string, uint64_t> byClip;  // sorted, so a run prints the same way each time
    // Folders are cut off and counts of equal file names are added up, so a/click played 2 times
    // and b/click played 1 time give "click:3". A path without a slash is kept whole, because npos
    // + 1 wraps round to 0.
    for (const auto& [path, count] : Kestrel::SoundMgr::Instance()->playCount)
        byClip[path.substr(path.rfind('/') + 1)] += count;
    std::vector<std::string> parts;
    for (const auto& [clip, count] : byClip)
        parts.push_back(fmt::format("{}:{}", clip, count));
    return Joined(parts);
}

void GameReadout::NoteStartupDone() {
    // A later call must not move the starting point, or `time` and the run's earnings would start
    // over in the middle of a game.
    if (sStartupDoneAt) return;
    ForgetAtGameEnd();
    sStartupDoneAt = engine::Time::GameTime();
    sEarnedBeforeStartup = TotalEarned();
}

std::optional<double> GameReadout::StartupDoneAt() {
    return sStartupDoneAt;
}

// With 500 earned in all when start-up ended and 750 now, this gives 250.
double GameReadout::EarnedSinceStartup() {
    return sStartupDoneAt ? TotalEarned() - sEarnedBeforeStartup : 0.0;
}

int GameReadout::VideosWatched() {
    return sVideos;
}

// Has to run before the first video of interest: a video finished before the listener is added
// isn't counted.
void GameReadout::StartCounting() {
    if (sCounting) return;
    ForgetAtGameEnd();
    sCounting = true;
    Kestrel::EventManager::AddListener<Kestrel::LGRVRewardUser>(&OnVideoWatched);
}

}  // namespace kestrel
