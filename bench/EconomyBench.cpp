// The factory model's hot paths: the paid summon/merge cycle of a board, and the recomputation of
// income per second after an income raise. Both run on a factory of their own (id 50, a looped
// template) of the started game, so the shown board stays empty for the other figures.
#include <cstdio>
#include <vector>

#include "Bench.h"
#include "BenchGame.h"
#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"

using namespace Kestrel;

namespace {

constexpr int32_t kBenchFactory = 50;

FactoryInfo* BenchFactory() {
    bench::StartedGame();
    FactoryInfo* f = FactoryDataMgr::Instance()->FactoryOfID(kBenchFactory);
    if (!f->IsUnlock()) f->Init();
    f->mKeyLayoutLevel->SetVal(f->MaxLayoutLevel());
    f->ResetLayout();
    return f;
}

void ClearBoard(FactoryInfo* f) {
    const auto heroes = f->mHeros;
    for (const auto& hero : heroes)
        f->DeleteHero(hero);
    f->mKeyHeroIDs->Save();
}

void EnsureCash() {
    if (CoinMgr::Instance()->mCoin() < 1e200) CoinMgr::Instance()->AddCoin(1e300);
}

// Three paid summons, each ball coming to rest, then paid merges while three balls of a level rest
// on the board (a new level-2 ball may complete a trio of level 2, and so on). Returns the number of
// actions, or −1 when one was refused.
int SummonMergeCycles(FactoryInfo* f, int cycles) {
    int ops = 0;
    for (int c = 0; c < cycles; ++c) {
        for (int s = 0; s < 3; ++s) {
            if (!f->UpSummon()) return -1;
            f->mHeros.back()->mCanMerge = true;
            ++ops;
        }
        while (f->CheckMergeHeroNum() > 0) {
            if (!f->MergeHero()) return -1;
            f->mHeros.back()->mCanMerge = true;
            ++ops;
        }
    }
    return ops;
}

// Income per second with each ball's unit price evaluated in place: the same formula and inputs
// (base price, look, income multiplier, profit boost) that a ball's observable evaluates.
double PlainIncome(FactoryInfo* f) {
    const int32_t facID = f->RefFactoryID();
    const double layout = f->mLayoutLevel();
    double income = 0.0;
    for (const auto& hero : f->mHeros) {
        const int32_t level = hero->mLevel();
        double price = FactoryInfo::UnitPriceExpr(facID, level);
        switch (f->GetHeroLevelType(level)) {
            case HeroType::Rare:
                price *= 1.5;
                break;
            case HeroType::Legend:
                price *= 2.5;
                break;
            default:
                break;
        }
        price *= f->IncomeMul();
        if (BufferMgr::HasInstance()) price *= BufferMgr::Instance()->QueryProfitMulti();
        income += price * layout / 30.0;
    }
    return income;
}

}  // namespace

BENCH_FIGURE(
    "summon_merge_ops_per_s",
    "paid summons and merges per second on one board (check, pay, act, event), 3 summons per merge") {
    FactoryInfo* f = BenchFactory();
    // 1200 summons make balls of level 7 at most (3^6 = 729 level-1 balls per level-7 ball), and at
    // most two balls of each level rest between cycles: the 33-slot board never fills.
    constexpr int kCycles = 400;
    int ops = 0;
    double seconds = bench::MedianSeconds(9, [&] {
        ClearBoard(f);
        EnsureCash();
        ops = SummonMergeCycles(f, kCycles);
    });
    ClearBoard(f);
    if (ops < 0) {
        std::fprintf(stderr, "summon_merge_ops_per_s: an action was refused\n");
        return 0.0;
    }
    return ops / seconds;
}

BENCH_FIGURE(
    "income_recompute_ratio",
    "income per second of a full board after an income raise, against the same unit-price formula in a "
    "plain loop (at most 2)") {
    FactoryInfo* f = BenchFactory();
    ClearBoard(f);
    for (int32_t slot = 0; slot < f->mHeroMaxNum(); ++slot)
        f->SummonHero(1 + slot % 7);
    double sink = f->IncomeBasePerSec();  // first reads: every price observes its inputs from here on
    constexpr int kRaises = 2000;
    const double ratio = bench::MedianRatio(
        15,
        [&] {
            for (int i = 0; i < kRaises; ++i) {
                f->OnSuccessUpIncome();
                sink += f->IncomeBasePerSec();
            }
        },
        [&] {
            for (int i = 0; i < kRaises; ++i) {
                f->mKeyIncomeLV->_val += 1;  // the same input change, without telling anyone
                sink += PlainIncome(f);
            }
        });
    bench::DoNotOptimize(sink);
    ClearBoard(f);
    return ratio;
}
