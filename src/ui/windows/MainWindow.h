#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/BroadcastCallBack.h"
#include "framework/timing/CountDown.h"
#include "ui/core/BaseWindowWrapper.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class FactoryInfo;
class FreeBtn;
class TipTray;
class MergeMainArtWin;
class TimeBtnArtView;
class TimeProgressArtView;
struct LGEventProfitOpen;
struct LGEventShowFlyBtn;
struct LGEventNoAdChange;

// The game's control panel over the board: the four paid actions, the flying-bonus buttons, the
// boost bars and the factory arrows. Open for the whole game; it refreshes every 0.5 s.
class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    MainWindow();
    ~MainWindow() override;

    void InitCtrl() override;
    void LogicUpdate() override;
    void OnPreOpen() override;
    void OnPreClose() override {}
    void InitMsg() override;
    void ClearMsg() override {}

    void FixedLogicUpdate();
    void RefreshSpeedBuff();
    void RefreshProfitBuff();
    void RefreshFlyBtns();
    void RefreshAddHeroByAD();
    void RefreshSpecialHero();
    void RefreshWorldBtn();
    void RefreshIncomePerSec();
    void RefreshIncome();
    void RefreshLayout();
    void RefreshRunner();
    void RefreshMerge();
    void RefreshBannerLayout();
    // Centres the shown action buttons in their row (MERGE is hidden while nothing can merge).
    void ArrangeActions();
    // The pointing hand (`mGuide`): over BALL until the first summon, over MERGE until the first
    // merge, then never again.
    void RefreshGuide();

    void OnIncome(bool isAD);
    void OnLayout(bool isAD);
    void OnRunner(bool isAD);
    void OnMerge(bool isAD);

    MergeMainArtWin* mMergeMainArtWin = nullptr;
    std::unique_ptr<FreeBtn> mFreeIncome;
    std::unique_ptr<FreeBtn> mFreeLayout;
    std::unique_ptr<FreeBtn> mFreeRunner;
    std::unique_ptr<FreeBtn> mFreeMerge;
    int32_t mMaxHeroLVOfAdBtn = 0;
    engine::GameObject* mHeroModelOfAdBtn = nullptr;
    engine::GameObject* mSpecialHeroModelOfAdBtn = nullptr;
    CountDown mCountDown;
    std::unique_ptr<TipTray> mTipTray;      // the offered tips, when the template has their column
    std::vector<float> mActionSlotX;        // the template's x of each action button, left to right
    std::optional<double> mShownIncomeMul;  // the multiplier the income button shows
    std::optional<float> mGuideRestY;       // the template's height of the guide's hand
    float mBannerRoom = -1.0f;              // the banner's room the bottom row was last raised by

private:
    void OnProfitBuffChange(const LGEventProfitOpen& e);
    void OnShowFlyBtn(const LGEventShowFlyBtn& e);
    void OnNoAdChange(const LGEventNoAdChange& e);
    void OnFactoryChange(SendArgs objs);
    void OnSettings();
    void OnCoinsBtn();
    void OnBoostBtn();
    void OnAddHeroBtn();
    void OnProfitBtn();
    void OnBalls();
    void OnPre();
    void OnNext();
    void OnUnlockFac();
    void RefreshTimeBar(TimeProgressArtView* view, bool shown, float left, float max);

    // Everything the four action buttons and their row show is drawn from these: a frame where
    // none of them changed leaves the row as it is.
    struct ActionInputs {
        const FactoryInfo* factory = nullptr;
        bool unlocked = false;
        int32_t incomeLevel = 0, summonCount = 0, mergeCount = 0, layoutLevel = 0, balls = 0;
        int32_t mergeLevel = 0;      // the level three balls would merge from, 0 for none
        bool layoutWaiting = false;  // within the pause after the board grew
        uint8_t cashCovers = 0;      // a bit per action whose price the cash covers
        uint8_t videoLimited = 0;    // a bit per cash-short action whose videos are used up today
        bool videoReady = false;     // asked only while an action is short of cash
        bool decimals = false;
        bool operator==(const ActionInputs&) const = default;
    };
    ActionInputs ReadActionInputs();
    // The four prices of the factory's levels as last read, and those levels.
    struct ActionPrices {
        const FactoryInfo* factory = nullptr;
        std::array<int32_t, 4> levels{};
        std::array<double, 4> prices{};
    };
    ActionPrices mPrices;
    std::optional<ActionInputs> mShownInputs;  // what the row was last refreshed from
    bool mSubscribed = false;
};

}  // namespace Kestrel
