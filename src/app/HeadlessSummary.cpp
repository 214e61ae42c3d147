#include "app/HeadlessSummary.h"

#include <map>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "adplatform/AdReadout.h"
#include "app/AutoPlayer.h"
#include "app/GameReadout.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryReport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "framework/numbers/FrameworkUtil.h"
#include "kestrel/Version.h"
#include "ui/core/WindowMgr.h"

namespace kestrel {

namespace {

std::string Clock(double seconds) {
    const auto total = int64_t(seconds + 0.5);
    if (total >= 3600) return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

std::string Short(double value) {
    return Kestrel::FrameworkUtil::ShortStr(value);
}

const char* Label(MainAction action) {
    switch (action) {
        case MainAction::Summon:
            return "summon";
        case MainAction::Merge:
            return "merge";
        case MainAction::Layout:
            return "board size";
        case MainAction::Income:
            return "income";
    }
    return "?";
}

std::string Times(int n) {
    return n == 1 ? "once" : fmt::format("{} times", n);
}

void PrintBoard(std::ostream& out, Kestrel::FactoryInfo& factory) {
    fmt::print(out, "board          factory {}, board size {} of {}, {} of {} slots taken\n",
               factory.RefFactoryID(), factory.mLayoutLevel(), factory.MaxLayoutLevel(), factory.mHeroNum(),
               factory.mHeroMaxNum());
    std::map<int32_t, int> byLevel;
    for (const auto& hero : factory.mHeros)
        ++byLevel[hero->mLevel()];
    std::string levels;
    for (const auto& [level, count] : byLevel)
        levels += fmt::format("{}{} at level {}", levels.empty() ? "" : ", ", count, level);
    fmt::print(out, "balls          {}\n", levels.empty() ? "none" : levels);
}

void PrintPlayer(std::ostream& out, const AutoPlayer& player) {
    std::string actions, spent, saved;
    for (MainAction action : kMainActions) {
        const AutoPlayer::ActionCount& c = player.Count(action);
        const std::string sep = actions.empty() ? "" : ", ";
        actions += fmt::format("{}{} {} ({} paid, {} by video)", sep, Label(action), c.paid + c.byVideo,
                               c.paid, c.byVideo);
        spent += fmt::format("{}{} {}", sep, Label(action), Short(c.spent));
        if (c.savedUpFor > 0)
            saved += fmt::format("{}{} {}", saved.empty() ? "" : ", ", Label(action), Times(c.savedUpFor));
    }
    fmt::print(out, "player's taps  {}\n", actions);
    fmt::print(out, "cash spent on  {}\n", spent);
    if (saved.empty())
        fmt::print(out, "saved up for   nothing yet (always bought what paid back soonest at once)\n");
    else
        fmt::print(out, "saved up for   {}, passing over cheaper buys; longest wait {}\n", saved,
                   Clock(player.LongestSaveSecs()));
    if (auto goal = player.SavingFor())
        fmt::print(out, "saving now for {} (for {})\n", Label(*goal),
                   Clock(player.PlaySeconds() - player.SavingSince()));
    if (player.ScreenTaps() > 0)
        fmt::print(out, "other taps     {} on notices, bonuses and offline income ({} of them videos)\n",
                   player.ScreenTaps(), player.BonusVideos());
    if (player.FactoriesEntered() > 0)
        fmt::print(
            out,
            "new factories  {} unlocked and entered, the last at {} of play; {} moves between factories\n",
            player.FactoriesEntered(), Clock(player.LastEnteredAt().value_or(0.0)), player.FactoryMoves());
}

}  // namespace

void PrintHeadlessSummary(std::ostream& out, int64_t frames, double gameSeconds, double wallSeconds) {
    auto* launch = Kestrel::GameLaunch::IsEnabled() ? Kestrel::GameLaunch::Instance() : nullptr;
    auto* data = Kestrel::DataMgr::IsEnabled() ? Kestrel::DataMgr::Instance() : nullptr;
    fmt::print(out, "=== Kestrel Factory {}: headless run ===\n", kAppVersion);
    fmt::print(out,
               "time played    {} ({:.1f} s of game time in {} frames, {:.3f} s wall, {:.0f}x real time)\n",
               Clock(gameSeconds), gameSeconds, frames, wallSeconds,
               wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    fmt::print(out, "start-up       {}\n", launch && launch->inited ? "complete" : "not finished");
    if (Kestrel::CoinMgr::HasInstance()) {
        Kestrel::CoinBean* cash = Kestrel::CoinMgr::Instance()->mCoinBean();
        fmt::print(out, "cash now       {} ({:.2f})\n", Short(cash->mCoin()), cash->mCoin());
        fmt::print(out, "cash earned    {} in all ({:.2f})\n", Short(cash->mTotalCoin()), cash->mTotalCoin());
    }
    Kestrel::FactoryInfo* factory = Kestrel::FactoryDataMgr::HasInstance()
                                        ? Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo()
                                        : nullptr;
    if (factory) {
        fmt::print(out, "income shown   {}/s\n", Short(factory->IncomeBasePerSec()));
        PrintBoard(out, *factory);
    }
    if (auto* player = engine::Scene::Active().FindObjectOfType<AutoPlayer>()) PrintPlayer(out, *player);
    fmt::print(out, "videos watched {}\n", GameReadout::VideosWatched());
    const std::string sounds = GameReadout::SoundsPlayed();
    fmt::print(out, "sounds played  {} ({})\n", sounds.empty() ? "none" : sounds,
               engine::Audio::IsNull() ? "silent: no sound device" : engine::Audio::DeviceName());
    for (const std::string& line : Kestrel::AdReadout::SummaryLines())
        fmt::print(out, "{}\n", line);
    std::string open;
    for (const auto& name : Kestrel::WindowMgr::Instance()->mOpenWinNames)
        open += (open.empty() ? "" : ", ") + name;
    fmt::print(out, "windows open   {}\n", open.empty() ? "none" : open);
    fmt::print(out, "saves          {} written, {} failed\n", data ? data->SaveCount() : 0,
               data ? data->FailedSaveCount() : 0);
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (!store.RestoredFrom().empty())
        fmt::print(out, "store          restored from {}\n", store.RestoredFrom());
    if (!store.SaveProblem().empty()) fmt::print(out, "store          NOT SAVED: {}\n", store.SaveProblem());
    if (factory) fmt::print(out, "factory        {}\n", Kestrel::DescribeFactory(*factory));
}

}  // namespace kestrel
