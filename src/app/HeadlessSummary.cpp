#include "app/HeadlessSummary.h"

#include "app/AutoPlayer.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryReport.h"
#include "kestrel/Version.h"
#include "ui/core/WindowMgr.h"

namespace kestrel {

void PrintHeadlessSummary(std::ostream& out, int64_t frames, double gameSeconds, double wallSeconds) {
    auto* launch = Kestrel::GameLaunch::IsEnabled() ? Kestrel::GameLaunch::Instance() : nullptr;
    auto* data = Kestrel::DataMgr::IsEnabled() ? Kestrel::DataMgr::Instance() : nullptr;
    fmt::print(out, "=== Kestrel Factory {} — headless run ===\n", kAppVersion);
    fmt::print(out, "game time      {:.1f} s in {} frames ({:.3f} s wall, {:.0f}x real time)\n", gameSeconds,
               frames, wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    fmt::print(out, "start-up       {}\n", launch && launch->inited ? "complete" : "not finished");
    fmt::print(out, "saves          {}\n", data ? data->SaveCount() : 0);
    std::string open;
    for (const auto& name : Kestrel::WindowMgr::Instance()->mOpenWinNames)
        open += (open.empty() ? "" : ", ") + name;
    fmt::print(out, "open windows   {}\n", open.empty() ? "none" : open);
    if (Kestrel::CoinMgr::HasInstance()) {
        Kestrel::CoinBean* cash = Kestrel::CoinMgr::Instance()->mCoinBean();
        fmt::print(out, "cash           {:.2f} (earned in all {:.2f})\n", cash->mCoin(), cash->mTotalCoin());
    }
    if (Kestrel::FactoryDataMgr::HasInstance())
        if (Kestrel::FactoryInfo* factory = Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo())
            fmt::print(out, "factory        {}\n", Kestrel::DescribeFactory(*factory));
    if (auto* player = engine::Scene::Active().FindObjectOfType<AutoPlayer>())
        fmt::print(out, "autoplay       {} summons, {} merges, {} enlargements, {} income raises\n",
                   player->mSummons, player->mMerges, player->mLayoutUps, player->mIncomeUps);
}

}  // namespace kestrel
