#pragma once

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
    bool mSubscribed = false;
};

}  // namespace Kestrel
