#pragma once

#include <optional>
#include <vector>

#include "app/MainActions.h"
#include "app/sim/PlayerProfile.h"

namespace Kestrel {
class FactoryInfo;
}

namespace kestrel {

// What the built-in player weighs about one action button: what the screen shows (state, cost)
// and what the player expects the action to add to the income per second.
struct PlayerOption {
    MainAction action = MainAction::Summon;
    ButtonState state = ButtonState::Hidden;
    double cost = 0.0;
    double gainPerSec = 0.0;
    bool shortOfCash = false;  // the only thing in the way is cash
};

struct PlayerView {
    double cash = 0.0;
    double incomePerSec = 0.0;
    ButtonState mergeState = ButtonState::Hidden;
    double mergeCost = 0.0;
    bool mergeShortOfCash = false;      // three balls wait to merge; only cash is missing
    std::vector<PlayerOption> options;  // summon, layout, income
    double now = 0.0;                   // seconds of play
    std::optional<double> lastVideoAt;  // when the player last watched a video
    // The player's habits: at most one video per this many seconds (empty: never one) and how it
    // chooses among what cash buys.
    std::optional<double> videoGapSecs = 180.0;
    ChoiceRule rule = ChoiceRule::Payback;
    // The next factory, while it is locked and shown: its price, and what its board will add to
    // the income per second once it is built up as this one is (its balls pay more per touch).
    std::optional<PlayerOption> unlock;
};

struct PlayerChoice {
    enum class Kind { Wait, Pay, Video, Unlock };
    Kind kind = Kind::Wait;
    MainAction action = MainAction::Summon;
    // While waiting: the buy the player saves up for; and whether it passed over something it
    // could have paid now.
    std::optional<MainAction> savingFor;
    bool savingForUnlock = false;
    bool skippedAffordable = false;
};

// The patient player's choice. It merges whenever the merge button takes cash. Every three
// minutes at most, a video buys the offered action that adds the most (it costs no cash, so it
// goes where cash would take longest). Otherwise it weighs each action by its payback (cost ÷ the
// income per second it adds): it buys the affordable one that pays back soonest, unless a better
// one is within reach before that one would have paid for itself; then it saves up for that. The
// next factory's unlock is weighed the same way, for the income its board will give.
// A player of another habit (a profile's `choice`) buys the cheapest affordable action, a merge
// among them, never saving up; or merges first, saving up for a merge it cannot pay yet before
// anything else, and otherwise chooses by payback.
class AutoPlayerDecision {
public:
    static constexpr double kVideoGapSecs = 180.0;

    static PlayerChoice Decide(const PlayerView& view);
    // Seconds the option takes to pay for itself once bought; infinite when it adds nothing.
    static double Payback(const PlayerOption& option);
    // Seconds until the current income reaches its cost; infinite without income.
    static double WaitToAfford(const PlayerOption& option, double cash, double incomePerSec);

    // The view of the current factory: its buttons as the screen shows them and the player's
    // estimate of each action's gain — a summon adds a ball of the summon level; a raise adds a
    // tenth of the base income; a board size raises every ball's pay by one layout level and
    // counts the three slots and the merge into the next level it opens.
    static PlayerView Read(Kestrel::FactoryInfo& factory, double now, std::optional<double> lastVideoAt);
    // What unlocking factory `next` adds, seen from `factory` earning `incomePerSec`: its board,
    // built up as this one, pays (next + 1) / (this + 1) as much per touch.
    static double UnlockGainPerSec(int32_t current, int32_t next, double incomePerSec);
};

}  // namespace kestrel
