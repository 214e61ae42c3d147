/*
 * Prints the closing report of a headless run, reading the managers, the auto player and
 * GameReadout as they stand at that moment. The public function writes the general lines itself
 * and hands the board, the player's actions and the ads to helpers, all on the same stream, so the
 * order of calls is the order of the report. Most parts depend on a manager or object being there,
 * and are left out or shown as zero when it isn't. It has to run while the game's objects still
 * exist, since few of the figures come in with the run record.
 */
#include "app/HeadlessSummary.h"

#include <cstring>
#include <map>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "adplatform/AdReadout.h"
#include "adplatform/PlatformManager.h"
#include "app/AutoPlayer.h"
#include "app/GameReadout.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryReport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "framework/numbers/FrameworkUtil.h"
#include "kestrel/Version.h"
#include "ui/core/WindowMgr.h"

namespace kestrel {

namespace {

// Rounds to whole seconds before splitting, so the carry reaches the minutes: 59.6 becomes 60 and
// prints "1:00". Hours appear only from 3600 up, so 3725 prints "1:02:05" and 125 prints "2:05".
std::string Clock(double seconds) {
    const auto total = int64_t(seconds + 0.5);
    if (total >= 3600) return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

std::string Short(double value) {
    return Kestrel::FrameworkUtil::ShortStr(value);
}

const char* Label(MainAction action) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when an action is added; until it has a case it prints as "?".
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
    fmt::print(out,
               "board          factory {}, board size {} of {} (balls up to level {}), {} of {} slots "
               "taken, income level {}\n",
               factory.RefFactoryID(), factory.mLayoutLevel(), factory.MaxLayoutLevel(),
               factory.MaxSummonHeroLevel(), factory.mHeroNum(), factory.mHeroMaxNum(),
               factory.mKeyIncomeLV->Val());
    // Grouping in an ordered map lists the levels from low to high: balls of level 3, 1 and 1
    // print as "2 at level 1, 1 at level 3".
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
        // Taken before anything is appended in this round, and shared by `actions` and `spent`
        // because both gain one entry per action. `saved` skips some actions, so it works out its
        // own separator.
        const std::string sep = actions.empty() ? "" : ", ";
        // The leading number is the sum of both ways to act: 5 paid and 2 by video print "summon 7
        // (5 paid, 2 by video)".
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
    // The start of saving is subtracted from the player's own play time: begun at 555 s with 600 s
    // played prints "0:45".
    if (auto goal = player.SavingFor())
        fmt::print(out, "saving now for {} (for {})\n", Label(*goal),
                   Clock(player.PlaySeconds() - player.SavingSince()));
    // This line and the two blocks after it appear only when there is something to count, so a
    // short run doesn't end in rows of zeros.
    if (player.ScreenTaps() > 0)
        fmt::print(out,
                   "other taps     {} on notices, bonuses and offline income ({} of them on a video offer)\n",
                   player.ScreenTaps(), player.BonusVideos());
    if (player.FactoriesEntered() > 0)
        fmt::print(
            out,
            "new factories  {} unlocked and entered, the last at {} of play; {} moves between factories\n",
            player.FactoriesEntered(), Clock(player.LastEnteredAt().value_or(0.0)), player.FactoryMoves());
    const ModulePlayer& modules = player.Modules();
    if (modules.GuidesFollowed() > 0)
        fmt::print(
            out,
            "modules        {} guides followed, {} missions claimed, research bought {} common + {} epic, "
            "{} wheel spins\n",
            modules.GuidesFollowed(), modules.MissionsClaimed(), modules.CommonUpgrades(),
            modules.EpicUpgrades(), modules.Spins());
}

// The ad layer's own lines that the short block keeps: the agreement, how its start-up went, and why
// requests were not completed.
bool InShortBlock(const std::string& line) {
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // The prefixes must stay in step with the wording of AdReadout::SummaryLines: a line whose
    // opening changes drops out of the short block and shows up only among the details.
    return line.rfind("privacy", 0) == 0 || line.rfind("ad start-up", 0) == 0 ||
           line.rfind("ads not done", 0) == 0;
}

// The ad layer in a short block; its per-kind counters follow when the log shows info lines.
void PrintAds(std::ostream& out, const std::string& adSimSummary) {
    // Without the ad platform the whole block is left out, the hint about the log level included.
    if (!Kestrel::PlatformManager::IsEnabled()) return;
    const Kestrel::PlatformManager* ads = Kestrel::PlatformManager::Instance();
    const auto rewarded = ads->mAds.Of(Kestrel::AdKind::Rewarded);
    const auto interstitial = ads->mAds.Of(Kestrel::AdKind::Interstitial);
    const auto custom = ads->mAds.Of(Kestrel::AdKind::Custom);
    fmt::print(out,
               "ads asked      rewarded videos {} ({} shown, {} watched to the end), interstitials {} ({} "
               "shown), native ads {} ({} shown), banners shown {} times\n",
               rewarded.requested, rewarded.shown, rewarded.rewarded, interstitial.requested,
               interstitial.shown, custom.requested, custom.shown, ads->mAds.mBannerShows);
    // Adds up how often each scene ran, not how many different scenes there were: one run 2 times
    // and another 5 times give 7.
    int64_t scenes = 0;
    for (const auto& [scene, times] : ads->mScenesPlayed)
        scenes += times;
    fmt::print(out,
               "ad scenes      {} run by the ad strategy at its moments (a scene asks for an ad only where "
               "its block names one)\n",
               scenes);
    // A level above Info is one that hides info lines; the details then shrink to a hint on how to
    // get them.
    if (engine::Log::Level() > engine::LogLevel::Info) {
        fmt::print(out, "ad details     with --log-level info\n");
        return;
    }
    // Takes exactly the lines that PrintHeadlessSummary leaves out when it prints the short block,
    // so each appears once between the two places.
    for (const std::string& line : Kestrel::AdReadout::SummaryLines())
        if (!InShortBlock(line)) fmt::print(out, "  {}\n", line);
    fmt::print(out, "  ad SDK (sim)   {}\n", adSimSummary);
}

}  // namespace

// Both pointers may be null when the run ended before these parts of the game were up; the lines
// that use them fall back to "not finished" or to zero counts.
void PrintHeadlessSummary(std::ostream& out, const HeadlessRun& run) {
    auto* launch = Kestrel::GameLaunch::IsEnabled() ? Kestrel::GameLaunch::Instance() : nullptr;
    auto* data = Kestrel::DataMgr::IsEnabled() ? Kestrel::DataMgr::Instance() : nullptr;
    fmt::print(out, "=== Kestrel Factory {}: headless run ===\n", kAppVersion);
    fmt::print(out, "time played    {} of game time ({:.1f} s, {} frames)\n", Clock(run.gameSeconds),
               run.gameSeconds, run.frames);
    // 600 s of game time in 4 s of wall time print as 150 times faster. A wall time of zero gives
    // 0 instead of a division by zero.
    fmt::print(out, "machine        took {:.1f} s of wall time for it, {:.0f} times faster than real time\n",
               run.wallSeconds, run.wallSeconds > 0 ? run.gameSeconds / run.wallSeconds : 0.0);
    // sigabbrev_np gives the name without its prefix, "TERM" for SIGTERM, hence the "SIG" put in
    // front. It returns null for a number it doesn't know, and the bare number is printed then.
    if (run.quitSignal != 0)
        fmt::print(out, "ended early    on {}: saved, then this summary\n",
                   sigabbrev_np(run.quitSignal) ? std::string("SIG") + sigabbrev_np(run.quitSignal)
                                                : std::to_string(run.quitSignal));
    const auto startedAt = GameReadout::StartupDoneAt();
    if (launch && launch->inited)
        fmt::print(out, "start-up       complete after {:.1f} s of game time\n", startedAt.value_or(0.0));
    else
        fmt::print(out, "start-up       not finished\n");
    // Null without factory data or a current factory. The income, board and "as saved" lines all
    // depend on it.
    Kestrel::FactoryInfo* factory = Kestrel::FactoryDataMgr::HasInstance()
                                        ? Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo()
                                        : nullptr;
    if (Kestrel::CoinMgr::HasInstance()) {
        Kestrel::CoinBean* cash = Kestrel::CoinMgr::Instance()->mCoinBean();
        const double earnedNow = GameReadout::EarnedSinceStartup();
        fmt::print(out, "cash now       {} ({:.2f})\n", Short(cash->mCoin()), cash->mCoin());
        fmt::print(out, "cash earned    {} in all ({:.2f}), {} of it in this run\n",
                   Short(cash->mTotalCoin()), cash->mTotalCoin(), Short(earnedNow));
        // The average covers only the time after start-up, to match earnings that count from the
        // same point: 610 s played, start-up done at 10 s and 1200 earned give 1200 / 600 = 2/s.
        // If start-up never ended, `played` is 0 and the average prints as 0 without dividing.
        const double played = startedAt ? run.gameSeconds - *startedAt : 0.0;
        if (factory)
            fmt::print(out,
                       "income         {}/s shown on the main screen now; {}/s earned on average this run\n",
                       Short(factory->IncomeBasePerSec()), Short(played > 0 ? earnedNow / played : 0.0));
    }
    if (factory) PrintBoard(out, *factory);
    if (auto* player = engine::Scene::Active().FindObjectOfType<AutoPlayer>()) PrintPlayer(out, *player);
    // The two video numbers come from different sources: this one is the ad layer's count of
    // requests, the watched one is GameReadout's count of reward events. The second stays 0 unless
    // StartCounting was called.
    const int64_t videosAsked =
        Kestrel::PlatformManager::IsEnabled()
            ? Kestrel::PlatformManager::Instance()->mAds.Of(Kestrel::AdKind::Rewarded).requested
            : 0;
    fmt::print(out, "videos watched {} to the end, of {} asked of the ad SDK{}\n",
               GameReadout::VideosWatched(), videosAsked,
               Kestrel::DataMgr::sRewardVideosOff ? " (--no-videos: none is ever ready)" : "");
    const std::string sounds = GameReadout::SoundsPlayed();
    fmt::print(out, "sounds played  {} ({})\n", sounds.empty() ? "none" : sounds,
               engine::Audio::IsNull() ? "silent: no sound device" : engine::Audio::DeviceName());
    // These lines come before PrintAds so that the agreement and the ad start-up are shown at any
    // log level, ahead of the counters.
    if (Kestrel::PlatformManager::IsEnabled()) {
        for (const std::string& line : Kestrel::AdReadout::SummaryLines())
            if (InShortBlock(line)) fmt::print(out, "{}\n", line);
    }
    PrintAds(out, run.adSimSummary);
    std::string open;
    for (const auto& name : Kestrel::WindowMgr::Instance()->mOpenWinNames)
        open += (open.empty() ? "" : ", ") + name;
    fmt::print(out, "windows open   {}\n", open.empty() ? "none" : open);
    // Failed saves are shown next to the written ones, and both read 0 when the data manager isn't
    // enabled.
    fmt::print(out, "saves          {} written, {} failed\n", data ? data->SaveCount() : 0,
               data ? data->FailedSaveCount() : 0);
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    // Both store lines are exceptions to the usual report: an empty text means nothing was
    // restored or no problem was noted, and the line is then left out.
    if (!store.RestoredFrom().empty())
        fmt::print(out, "store          restored from {}\n", store.RestoredFrom());
    if (!store.SaveProblem().empty()) fmt::print(out, "store          NOT SAVED: {}\n", store.SaveProblem());
    // Comes last because it is the compact form of the board printed further up, with each ball
    // listed by itself instead of grouped by level.
    if (factory)
        fmt::print(out, "as saved       factory {} (balls taken/slots, then each ball as id@slot:level)\n",
                   Kestrel::DescribeFactory(*factory));
}

}  // namespace kestrel
