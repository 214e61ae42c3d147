#include "app/GameReadout.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "adplatform/AdReadout.h"
#include "app/MainActions.h"
#include "app/ModuleReadout.h"
#include "app/launch/LaunchModules.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/sound/SoundMgr.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/MsgTipWindow.h"

namespace kestrel {

namespace {

int sVideos = 0;
bool sCounting = false;

void OnVideoWatched(const Kestrel::LGRVRewardUser&) {
    ++sVideos;
}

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

std::optional<std::string> FactoryValue(std::string_view name, Kestrel::FactoryInfo& factory) {
    if (name == "factory") return std::to_string(factory.RefFactoryID());
    if (name == "layout") return std::to_string(factory.mLayoutLevel());
    if (name == "balls") return std::to_string(factory.mHeroNum());
    if (name == "ball_levels") {
        std::vector<int32_t> levels;
        for (const auto& hero : factory.mHeros)
            levels.push_back(hero->mLevel());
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
    if (name.ends_with(".state"))
        if (auto action = ActionOfName(name.substr(0, name.size() - 6)))
            return std::string(StateName(ViewAction(factory, *action).state));
    return std::nullopt;
}

}  // namespace

std::string NumberText(double value) {
    return fmt::format("{}", value);
}

const std::vector<std::string>& GameReadout::Names() {
    static const std::vector<std::string> names{
        "cash",         "earned",       "videos",      "diamonds",     "income_per_s", "factory",
        "layout",       "balls",        "ball_levels", "summon_price", "merge_price",  "layout_price",
        "income_price", "open_windows", "last_tip",    "summon.state", "merge.state",  "layout.state",
        "income.state", "sounds",       "modules"};
    return names;
}

bool GameReadout::IsName(std::string_view name) {
    if (Kestrel::AdReadout::IsName(name) || ModuleReadout::IsName(name)) return true;
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::string> GameReadout::Value(std::string_view name) {
    if (!IsName(name)) return std::nullopt;
    if (auto ad = Kestrel::AdReadout::Value(name)) return ad;
    if (auto module = ModuleReadout::Value(name)) return module;
    if (name == "videos") return std::to_string(VideosWatched());
    if (name == "last_tip") return Kestrel::MsgTipWindow::LastTip();
    if (name == "open_windows") return Joined(Kestrel::WindowMgr::Instance()->mOpenWinNames);
    if (name == "sounds") return SoundsPlayed();
    if (name == "modules") return Joined(Kestrel::SwitchedOnModules());
    if (name == "cash" || name == "earned") {
        if (!Kestrel::CoinMgr::HasInstance()) return std::string();
        Kestrel::CoinBean* cash = Kestrel::CoinMgr::Instance()->mCoinBean();
        return NumberText(name == "cash" ? cash->mCoin() : cash->mTotalCoin());
    }
    if (name == "diamonds")
        return Kestrel::DataMgr::IsEnabled() ? NumberText(Kestrel::DataMgr::Instance()->mDiamond()) : "";
    if (name == "income_per_s")
        return CurrentFactory() ? NumberText(Kestrel::FactoryMgr::Instance()->IncomeBasePerSec()) : "";
    Kestrel::FactoryInfo* factory = CurrentFactory();
    if (!factory) return std::string();
    return FactoryValue(name, *factory).value_or("");
}

std::string GameReadout::SoundsPlayed() {
    if (!Kestrel::SoundMgr::IsEnabled()) return std::string();
    std::map<std::string, uint64_t> byClip;  // sorted, so a run prints the same way each time
    for (const auto& [path, count] : Kestrel::SoundMgr::Instance()->playCount)
        byClip[path.substr(path.rfind('/') + 1)] += count;
    std::vector<std::string> parts;
    for (const auto& [clip, count] : byClip)
        parts.push_back(fmt::format("{}:{}", clip, count));
    return Joined(parts);
}

int GameReadout::VideosWatched() {
    return sVideos;
}

void GameReadout::StartCounting() {
    if (sCounting) return;
    sCounting = true;
    Kestrel::EventManager::AddListener<Kestrel::LGRVRewardUser>(&OnVideoWatched);
}

}  // namespace kestrel
