#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/events/CommonAdType.h"
#include "refdata/CheckResult.h"

namespace Kestrel {
class FactoryInfo;
}

namespace kestrel {

// The four action buttons at the bottom of the main screen, as a player sees them.
enum class MainAction { Summon, Merge, Layout, Income };
inline constexpr MainAction kMainActions[] = {MainAction::Summon, MainAction::Merge, MainAction::Layout,
                                              MainAction::Income};

// What a button shows: payable with cash, offering a video in place of too little cash, shown but
// not clickable, "MAX", or not shown at all.
enum class ButtonState { Cash, Video, Disabled, Max, Hidden };

struct ActionView {
    MainAction action = MainAction::Summon;
    ButtonState state = ButtonState::Hidden;
    double cost = 0.0;
    Kestrel::CheckResult check;
};

const char* ActionName(MainAction action);  // "summon", "merge", "layout", "income"
std::optional<MainAction> ActionOfName(std::string_view name);
const char* StateName(ButtonState state);  // "cash", "video", "disabled", "max", "hidden"
// The art-record field of the main window that holds the action's button ("mFreeRunner", …).
const char* ButtonFieldOf(MainAction action);
std::optional<MainAction> ActionOfButtonField(std::string_view field);
Kestrel::CommonAdType VideoKindOf(MainAction action);

// The button of `action` for `factory` by the cost buttons' rules: a locked factory hides it, the
// merge button hides while nothing can merge, "MAX" at the limit, a video in place of too little
// cash while one is ready and the kind's daily limit is not reached, else clickable exactly when
// the check passes.
ActionView ViewAction(Kestrel::FactoryInfo& factory, MainAction action);

// A tap on the button: the paid form when its check passes, the video (and on completion the free
// form) when it offers one. Empty when the tap acted; otherwise why it did nothing.
std::optional<std::string> PressAction(Kestrel::FactoryInfo& factory, MainAction action);

}  // namespace kestrel
