/*
 * Models the four main buttons so that a press can be judged and carried out without the screen.
 * ViewAction() asks the factory for the check and the cost and reduces them to one state.
 * PressAction() takes a fresh view, then either runs the paid action at once or starts a rewarded
 * video whose completion runs the free form. The name lookups walk kMainActions, so a new action
 * needs an entry there as well as a case in each switch over actions.
 */
#include "app/MainActions.h"

#include "adplatform/PlatformManager.h"
#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/noad/NoAdMgr.h"

namespace kestrel {

using Kestrel::CheckStatus;

// ActionOfName() matches against these texts, and the readout builds on them for names such as
// "merge.state", so changing one changes what scripts can ask for.
const char* ActionName(MainAction action) {
    switch (action) {
        case MainAction::Summon:
            return "summon";
        case MainAction::Merge:
            return "merge";
        case MainAction::Layout:
            return "layout";
        case MainAction::Income:
            return "income";
    }
    return "?";
}

std::optional<MainAction> ActionOfName(std::string_view name) {
    // The comparison is exact, including case: "merge" is found and "Merge" gives nullopt.
    for (MainAction action : kMainActions)
        if (name == ActionName(action)) return action;
    return std::nullopt;
}

const char* StateName(ButtonState state) {
    switch (state) {
        case ButtonState::Cash:
            return "cash";
        case ButtonState::Video:
            return "video";
        case ButtonState::Disabled:
            return "disabled";
        case ButtonState::Max:
            return "max";
        case ButtonState::Hidden:
            return "hidden";
    }
    return "?";
}

const char* ButtonFieldOf(MainAction action) {
    switch (action) {
        case MainAction::Summon:
            return "mFreeRunner";
        case MainAction::Merge:
            return "mFreeMerge";
        case MainAction::Layout:
            return "mFreeLayout";
        case MainAction::Income:
            return "mFreeIncome";
    }
    return "?";
}

// The reverse of ButtonFieldOf(); a field that holds none of the four buttons gives nullopt.
std::optional<MainAction> ActionOfButtonField(std::string_view field) {
    for (MainAction action : kMainActions)
        if (field == ButtonFieldOf(action)) return action;
    return std::nullopt;
}

// The limit check, the video request and the limit count all take their kind from here. They have
// to agree, or a watched video would count against another button's limit.
Kestrel::CommonAdType VideoKindOf(MainAction action) {
    switch (action) {
        case MainAction::Summon:
            return Kestrel::CommonAdType::CommonAD_Runner;
        case MainAction::Merge:
            return Kestrel::CommonAdType::CommonAD_Merge;
        case MainAction::Layout:
            return Kestrel::CommonAdType::CommonAD_Size;
        case MainAction::Income:
            return Kestrel::CommonAdType::CommonAD_Income;
    }
    return Kestrel::CommonAdType::CommonAD_Runner;
}

namespace {

// The daily limit is looked at before readiness, so a kind that has reached it is not offered even
// when a video is ready. Without a NoAdMgr no limit applies, and without a data manager nothing is
// offered.
bool VideoOffered(MainAction action) {
    if (!Kestrel::DataMgr::IsEnabled()) return false;
    Kestrel::DataMgr* data = Kestrel::DataMgr::Instance();
    const Kestrel::CommonAdType kind = VideoKindOf(action);
    if (Kestrel::NoAdMgr::HasInstance() &&
        Kestrel::NoAdMgr::Instance()->IsLimiteForMax(kind, data->CommonAD2LimitCount(kind)))
        return false;
    return data->IsRewardADReady();
}

// Calls the factory's success steps directly, where RunPaid() goes through the methods that can
// refuse.
void RunFree(Kestrel::FactoryInfo& factory, MainAction action) {
    switch (action) {
        case MainAction::Summon:
            factory.OnSuccessUpSummon(0, true);
            break;
        case MainAction::Merge:
            factory.OnSuccessMergeHero();
            break;
        case MainAction::Layout:
            factory.OnSuccessUpLayout();
            break;
        case MainAction::Income:
            factory.OnSuccessUpIncome();
            break;
    }
}

// The result tells whether the factory carried the action out; PressAction() turns false into a
// refusal message.
bool RunPaid(Kestrel::FactoryInfo& factory, MainAction action) {
    switch (action) {
        case MainAction::Summon:
            return factory.UpSummon();
        case MainAction::Merge:
            return factory.MergeHero();
        case MainAction::Layout:
            return factory.UpLayout();
        case MainAction::Income:
            return factory.UpIncome();
    }
    return false;
}

}  // namespace

ActionView ViewAction(Kestrel::FactoryInfo& factory, MainAction action) {
    ActionView view;
    view.action = action;
    switch (action) {
        // The cost is filled in whatever the check says, so a button that cannot be pressed still
        // has its price in the view.
        case MainAction::Summon:
            view.check = factory.CanSummonUp();
            view.cost = factory.SummonTimesUpCost();
            break;
        case MainAction::Merge:
            view.check = factory.CanMergeHero();
            view.cost = factory.MergeHeroCost();
            break;
        case MainAction::Layout:
            view.check = factory.CanUpLayout();
            view.cost = factory.UpLayoutCost();
            break;
        case MainAction::Income:
            view.check = factory.CanIncomeUp();
            view.cost = factory.IncomeUpCost();
            break;
    }
    // The order of the tests matters. Hiding wins over everything else, and an invalid condition
    // hides only the merge button; for the other actions it ends as Disabled. Too little cash
    // gives Video when one is offered and Disabled when not, so a summon short of cash with its
    // video limit reached is Disabled.
    const CheckStatus status = view.check.mCheckStatus;
    if (status == CheckStatus::Fail_Locked ||
        (action == MainAction::Merge && status == CheckStatus::Fail_InvalidCondition))
        view.state = ButtonState::Hidden;
    else if (view.check.mSuccess)
        view.state = ButtonState::Cash;
    else if (status == CheckStatus::Fail_MAX)
        view.state = ButtonState::Max;
    else if (status == CheckStatus::Fail_CoinNotEnough && VideoOffered(action))
        view.state = ButtonState::Video;
    else
        view.state = ButtonState::Disabled;
    return view;
}

namespace {
// Every press that reaches the button counts for the click trigger; only a paid action counts
// for the ad layer's click ads (a video earned it otherwise).
void CountPress() {
    // Both are needed: the feature has to be switched on, and its manager has to exist already,
    // since a press should not create it.
    if (Kestrel::AdTriggerMgr::IsEnabled && Kestrel::AdTriggerMgr::HasInstance())
        Kestrel::AdTriggerMgr::Instance()->IncClickCount();
}

void CountPaidAction() {
    Kestrel::PlatformManager::Instance()->addClickTimes();
}
}  // namespace

std::optional<std::string> PressAction(Kestrel::FactoryInfo& factory, MainAction action) {
    // The state is worked out again at the moment of the press, so a view the caller took earlier
    // cannot decide what happens.
    const ActionView view = ViewAction(factory, action);
    // Counted before the action runs, so a refused action or a video that is not finished still
    // counts as a press, while hidden, MAX and disabled buttons do not.
    if (view.state == ButtonState::Cash || view.state == ButtonState::Video) CountPress();
    switch (view.state) {
        case ButtonState::Hidden:
            return std::string("the button is not shown");
        case ButtonState::Max:
            return std::string("the button shows MAX and is not clickable");
        case ButtonState::Disabled:
            return std::string("the button is not clickable (too little cash, no video)");
        case ButtonState::Cash: {
            const bool done = RunPaid(factory, action);
            CountPaidAction();
            if (!done) return std::string("the action was refused");
            return std::nullopt;
        }
        case ButtonState::Video: {
            const Kestrel::CommonAdType kind = VideoKindOf(action);
            Kestrel::FactoryInfo* target = &factory;
            // The empty result below means that the video was asked for, not that the action has
            // happened: that follows in the callback. The callback holds a plain pointer, so the
            // factory has to exist until the video completes.
            Kestrel::DataMgr::Instance()->ShowRewardAD(kind, [target, action, kind] {
                // The limit goes up only on completion, so a video that is broken off does not use
                // up one of the day's.
                if (Kestrel::NoAdMgr::HasInstance()) Kestrel::NoAdMgr::Instance()->IncLimitCount(kind, 1);
                RunFree(*target, action);
            });
            return std::nullopt;
        }
    }
    return std::string("unknown button state");
}

}  // namespace kestrel
