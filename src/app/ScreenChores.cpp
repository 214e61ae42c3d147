#include "app/ScreenChores.h"

#include <algorithm>
#include <initializer_list>

namespace kestrel {

namespace {

struct WindowChore {
    const char* window;
    const char* withVideo;  // the tap when a video is due (nullptr: the same as without)
    const char* withoutVideo;
    bool bonus;  // a flying bonus's offer (else a notice's)
};

// The windows that wait for the player, and the button the player answers each with.
constexpr WindowChore kChores[] = {
    {"NewFloorWindow", nullptr, "NewFloorWindow.btnOK", false},
    {"AdHintWindow", nullptr, "AdHintWindow.mBtnClaim", false},
    {"RateWindow", nullptr, "RateWindow.btnNo", false},
    {"OfflineWindow", "OfflineWindow.btnAD", "OfflineWindow.btnClose", false},
    {"FlyRewardWindow", "FlyRewardWindow.btnSumit", "FlyRewardWindow.btnClose", true},
    {"NewWorldWindow", nullptr, "NewWorldWindow.mBtnEnter", false},
};

const WindowChore* ChoreOf(const std::string& window) {
    for (const WindowChore& chore : kChores)
        if (window == chore.window) return &chore;
    return nullptr;
}

}  // namespace

std::vector<ScreenChore> ScreenChores(const std::vector<std::string>& openWindows, bool videoDue) {
    return ScreenChores(openWindows, videoDue, videoDue);
}

std::vector<ScreenChore> ScreenChores(const std::vector<std::string>& openWindows, bool noticeVideoDue,
                                      bool bonusVideoDue) {
    std::vector<ScreenChore> chores;
    for (auto it = openWindows.rbegin(); it != openWindows.rend(); ++it) {
        const WindowChore* chore = ChoreOf(*it);
        if (!chore) continue;
        if ((chore->bonus ? bonusVideoDue : noticeVideoDue) && chore->withVideo)
            chores.push_back({chore->withVideo, true});
        else
            chores.push_back({chore->withoutVideo, false});
        return chores;  // a window over the others takes the tap first
    }
    if (!bonusVideoDue) return chores;
    if (std::find(openWindows.begin(), openWindows.end(), "FlyWrapperWindow") != openWindows.end())
        chores.push_back({"FlyWrapperWindow.btnReward", false});
    if (std::find(openWindows.begin(), openWindows.end(), "MainWindow") != openWindows.end())
        for (const char* bonus :
             {"MainWindow.btnCoins", "MainWindow.btnBoost", "MainWindow.btnAddHero", "MainWindow.btnProfit"})
            chores.push_back({bonus, false});
    return chores;
}

}  // namespace kestrel
