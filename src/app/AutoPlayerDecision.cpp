/*
 * Works out a player's next step from a snapshot of prices and incomes. Read builds the PlayerView
 * of one factory and estimates what each buy adds to income per second; Decide compares the
 * options and returns one choice without touching the game. In between a caller can adjust the
 * view, as AutoPlayer::Act does with the video gap and the rule. Outside the cheapest-first rule,
 * cash buys other than the merge are ranked by payback time, cost divided by gain.
 */
#include "app/AutoPlayerDecision.h"

#include <algorithm>
#include <limits>

#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"

namespace kestrel {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}

// Seconds until a buy has earned its price: cost 300 for 10 per second gives 30. Without a gain it
// is infinity, which `weigh` drops.
double AutoPlayerDecision::Payback(const PlayerOption& option) {
    return option.gainPerSec > 0.0 ? option.cost / option.gainPerSec : kNever;
}

// With cash 100 and income 10, a cost of 300 is 20 seconds away.
double AutoPlayerDecision::WaitToAfford(const PlayerOption& option, double cash, double incomePerSec) {
    if (option.cost <= cash) return 0.0;
    return incomePerSec > 0.0 ? (option.cost - cash) / incomePerSec : kNever;
}

namespace {

// The cheapest action cash buys now, the merge and the next factory's unlock among them; nothing
// when none is affordable.
PlayerChoice CheapestChoice(const PlayerView& view, double mergeCost) {
    PlayerChoice choice;
    // Infinity lets any finite price win. The comparisons are strict, so on a tie the merge stays,
    // then the earlier option, and the unlock comes last.
    double cheapest = kNever;
    if (view.mergeState == ButtonState::Cash) {
        choice.kind = PlayerChoice::Kind::Pay;
        choice.action = MainAction::Merge;
        cheapest = mergeCost;
    }
    for (const PlayerOption& option : view.options)
        if (option.state == ButtonState::Cash && option.cost < cheapest) {
            choice.kind = PlayerChoice::Kind::Pay;
            choice.action = option.action;
            cheapest = option.cost;
        }
    if (view.unlock && view.unlock->state == ButtonState::Cash && view.unlock->cost < cheapest) {
        choice.kind = PlayerChoice::Kind::Unlock;
        choice.action = view.unlock->action;
    }
    return choice;
}

}  // namespace

PlayerChoice AutoPlayerDecision::Decide(const PlayerView& view) {
    PlayerChoice choice;
    // Taken without weighing: Read gives the merge a cost but no gain, so it has no payback to
    // compare.
    if (view.rule != ChoiceRule::Cheapest && view.mergeState == ButtonState::Cash) {
        choice.kind = PlayerChoice::Kind::Pay;
        choice.action = MainAction::Merge;
        return choice;
    }
    // A due video goes to the offered action that adds the most: it costs no cash, so the player
    // spends it where cash would take longest to reach.
    const bool videoDue =
        view.videoGapSecs && (!view.lastVideoAt || view.now - *view.lastVideoAt >= *view.videoGapSecs);
    const PlayerOption* video = nullptr;
    for (const PlayerOption& option : view.options)
        if (videoDue && option.state == ButtonState::Video && option.gainPerSec > 0.0 &&
            (!video || option.gainPerSec > video->gainPerSec))
            video = &option;
    if (video) {
        choice.kind = PlayerChoice::Kind::Video;
        choice.action = video->action;
        return choice;
    }
    if (view.rule == ChoiceRule::Cheapest) return CheapestChoice(view, view.mergeCost);
    // Holds out only when cash is what the merge lacks; otherwise the payback comparison below
    // goes ahead.
    if (view.rule == ChoiceRule::MergeFirst && view.mergeShortOfCash) {
        choice.action = MainAction::Merge;
        choice.savingFor = MainAction::Merge;
        return choice;
    }
    const PlayerOption* bestPayable = nullptr;  // soonest payback among what cash buys now
    const PlayerOption* best = nullptr;         // soonest payback among everything cash could buy
    // Options blocked by something other than cash are dropped, as saving would not open them.
    auto weigh = [&](const PlayerOption& option) {
        const bool payable = option.state == ButtonState::Cash;
        if ((!payable && !option.shortOfCash) || Payback(option) == kNever) return;
        if (payable && (!bestPayable || Payback(option) < Payback(*bestPayable))) bestPayable = &option;
        if (!best || Payback(option) < Payback(*best)) best = &option;
    };
    for (const PlayerOption& option : view.options)
        weigh(option);
    if (view.unlock) weigh(*view.unlock);
    if (!best) return choice;
    // The unlock is recognised by its address, because Read leaves its `action` unset.
    const bool bestIsUnlock = view.unlock && best == &*view.unlock;
    // Saving up pays when the better buy is within reach before the affordable one would even
    // have paid for itself.
    const bool saveUp =
        best != bestPayable &&
        (!bestPayable || WaitToAfford(*best, view.cash, view.incomePerSec) <= Payback(*bestPayable));
    // Say cash is 100, the affordable buy costs 100 for 1 per second (payback 100 s) and the
    // better one 300 for 10 (payback 30 s). At income 10 the wait is 20 s, so it saves; at income
    // 1 it is 200 s, so it buys. `bestPayable` can't be null in this branch, since without one
    // `saveUp` is true.
    if (!saveUp) {
        const bool unlock = view.unlock && bestPayable == &*view.unlock;
        choice.kind = unlock ? PlayerChoice::Kind::Unlock : PlayerChoice::Kind::Pay;
        choice.action = bestPayable->action;
        return choice;
    }
    choice.action = best->action;
    if (bestIsUnlock)
        choice.savingForUnlock = true;
    else
        choice.savingFor = best->action;
    choice.skippedAffordable = bestPayable != nullptr;
    return choice;
}

// Takes income to grow with the factory number plus one: from 1 to 2 it becomes 3/2, so 100 per
// second promises 50 more.
double AutoPlayerDecision::UnlockGainPerSec(int32_t current, int32_t next, double incomePerSec) {
    if (current < 1 || next <= current) return 0.0;
    return incomePerSec * (double(next + 1) / double(current + 1) - 1.0);
}

// `factory` need not be the current one, as AutoPlayer also reads the next board before moving
// there.
PlayerView AutoPlayerDecision::Read(Kestrel::FactoryInfo& factory, double now,
                                    std::optional<double> lastVideoAt) {
    PlayerView view;
    view.now = now;
    view.lastVideoAt = lastVideoAt;
    view.cash = Kestrel::CoinMgr::HasInstance() ? Kestrel::CoinMgr::Instance()->mCoin() : 0.0;
    view.incomePerSec = factory.IncomeBasePerSec();
    const ActionView merge = ViewAction(factory, MainAction::Merge);
    view.mergeState = merge.state;
    view.mergeCost = merge.cost;
    view.mergeShortOfCash = merge.check.mCheckStatus == Kestrel::CheckStatus::Fail_CoinNotEnough;

    const int32_t facID = factory.RefFactoryID();
    const double layout = std::max(1, factory.mLayoutLevel());
    const double mul = factory.IncomeMul();
    auto perBall = [&](int32_t level, double atLayout) {
        return Kestrel::FactoryInfo::UnitPriceExpr(facID, level) * mul * atLayout / 30.0;
    };
    const double summonGain = perBall(factory.mSummonDefaultLV, layout);
    // A board size: every ball pays for one more layout level; three more slots; and the balls at
    // today's cap may merge into the next level, each merge paying a little more and freeing two
    // slots for new balls.
    const int32_t cap = factory.MaxSummonHeroLevel();
    // Whole merges only: 7 balls at the cap give 7 / 3 = 2, hence 3 + 2 × 2 = 7 slots.
    const int32_t mergesOpened = factory.HeroCountOfLevel(cap) / 3;
    const double slotsOpened = 3.0 + 2.0 * mergesOpened;
    double layoutGain =
        view.incomePerSec / layout + slotsOpened * perBall(factory.mSummonDefaultLV, layout + 1);
    layoutGain += mergesOpened * std::max(0.0, perBall(cap + 1, layout + 1) - 3.0 * perBall(cap, layout + 1));
    // Values the buy as 0.1 more on the multiplier: income 100 at multiplier 2 gains 5. The 1e-9
    // floor avoids dividing by zero.
    const double incomeGain = view.incomePerSec * 0.1 / std::max(mul, 1e-9);

    const std::pair<MainAction, double> gains[] = {
        {MainAction::Summon, summonGain}, {MainAction::Layout, layoutGain}, {MainAction::Income, incomeGain}};
    for (const auto& [action, gain] : gains) {
        const ActionView button = ViewAction(factory, action);
        PlayerOption option;
        option.action = action;
        option.state = button.state;
        option.cost = button.cost;
        option.gainPerSec = gain;
        option.shortOfCash = button.check.mCheckStatus == Kestrel::CheckStatus::Fail_CoinNotEnough;
        view.options.push_back(option);
    }
    if (Kestrel::FactoryDataMgr::HasInstance()) {
        Kestrel::FactoryDataMgr* factories = Kestrel::FactoryDataMgr::Instance();
        const int32_t next = facID + 1;
        Kestrel::FactoryInfo* nextInfo = factories->FactoryOfID(next);
        // Only the current factory gets an unlock option; a neighbour read ahead has none.
        if (factories->CurFacID() == facID && factories->IsShowNext() && nextInfo && !nextInfo->IsUnlock()) {
            const Kestrel::CheckResult check = factories->CanUnlockByGlobal(next);
            PlayerOption unlock;
            // Disabled with `shortOfCash` still lets Decide save up for the unlock; Disabled for
            // another reason rules it out.
            unlock.state = check.mSuccess ? ButtonState::Cash : ButtonState::Disabled;
            unlock.shortOfCash = check.mCheckStatus == Kestrel::CheckStatus::Fail_CoinNotEnough;
            unlock.cost = factories->UnlockCost(next);
            unlock.gainPerSec = UnlockGainPerSec(facID, next, view.incomePerSec);
            view.unlock = unlock;
        }
    }
    return view;
}

}  // namespace kestrel
