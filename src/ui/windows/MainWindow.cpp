#include "ui/windows/MainWindow.h"

#include <array>
#include <cmath>

#include "adplatform/PlatformManager.h"
#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/factory/FactoryTuning.h"
#include "economy/fly/FlyMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenDriver.h"
#include "framework/data/BaseDataMgr.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/events/Send.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/numbers/Util.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"
#include "ui/art/WindowArt.h"
#include "ui/buttons/FreeBtn.h"
#include "ui/core/UiElements.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/ModelSpin.h"
#include "ui/windows/TipTray.h"

namespace Kestrel {

namespace {

// The guide's levels: a fresh save is at the first (point at BALL), the first summon raises it to
// the second (point at MERGE once three balls can merge), the first merge ends it.
constexpr int32_t kGuideSummon = 1;
constexpr int32_t kGuideMerge = 2;
// How far left of a button's middle the hand points.
constexpr float kGuideHandShift = 28.0f;
// Balls a factory has before its first summon.
constexpr size_t kFreshBalls = 1;

FactoryInfo* CurrentFactory() {
    return FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
}

}  // namespace

// Defined here, where FreeBtn and TipTray are complete types: the header only declares them, and
// unique_ptr needs the full type to delete them.
MainWindow::MainWindow() = default;
MainWindow::~MainWindow() = default;

void MainWindow::InitCtrl() {
    mMergeMainArtWin = gameObject()->GetComponent<MergeMainArtWin>();
    if (!mMergeMainArtWin) {
        engine::Log::Error("MainWindow template has no MergeMainArtWin");
        return;
    }
    MergeMainArtWin* art = mMergeMainArtWin;
    mFreeIncome = std::make_unique<FreeBtn>(art->mFreeIncome);
    mFreeLayout = std::make_unique<FreeBtn>(art->mFreeLayout);
    mFreeRunner = std::make_unique<FreeBtn>(art->mFreeRunner);
    mFreeMerge = std::make_unique<FreeBtn>(art->mFreeMerge);
    // Hidden until RefreshWorldBtn finds that the next factory is on offer.
    Ui::SetShown(art->mBtnUnlock, false);
    Ui::SetShown(art->btnSpecialHero, false);
    Ui::SetShown(art->btnBalls, true);
    // Records the template's positions before ArrangeActions moves anything. A button without a
    // game object adds no entry, which leaves fewer than four and turns the arranging off.
    for (FreeBtn* action : {mFreeIncome.get(), mFreeLayout.get(), mFreeRunner.get(), mFreeMerge.get()})
        if (action->gameObject)
            mActionSlotX.push_back(
                Ui::AnchoredPosition(action->gameObject->GetComponent<engine::RectTransform>()).x);
    mTipTray = std::make_unique<TipTray>(gameObject()->Find("Tips"));
    // Only LogicUpdate ticks this countdown, so the slow refresh runs from inside the frame
    // update.
    mCountDown = CountDown(
        0.5f, [this] { FixedLogicUpdate(); }, "MainWindow");
    RefreshBannerLayout();
}

void MainWindow::InitMsg() {
    // The flag is set only once the template record exists, so a call made without it does not use
    // up the single subscription. With the record present, InitCtrl has also built the four
    // FreeBtn objects used below without a test.
    if (mSubscribed || !mMergeMainArtWin) return;
    mSubscribed = true;  // the window stays open for the whole game: one subscription serves it
    MergeMainArtWin* art = mMergeMainArtWin;
    EventManager::AddListener<LGEventProfitOpen>(this, &MainWindow::OnProfitBuffChange);
    EventManager::AddListener<LGEventShowFlyBtn>(this, &MainWindow::OnShowFlyBtn);
    EventManager::AddListener<LGEventNoAdChange>(this, &MainWindow::OnNoAdChange);
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(this, &MainWindow::OnFactoryChange));
    Ui::OnClick(art->btnSttings, this, &MainWindow::OnSettings);
    if (art->btnCoins) Ui::OnClick(art->btnCoins->btnMain, this, &MainWindow::OnCoinsBtn);
    if (art->btnBoost) Ui::OnClick(art->btnBoost->btnMain, this, &MainWindow::OnBoostBtn);
    if (art->btnAddHero) Ui::OnClick(art->btnAddHero->btnMain, this, &MainWindow::OnAddHeroBtn);
    if (art->btnProfit) Ui::OnClick(art->btnProfit->btnMain, this, &MainWindow::OnProfitBtn);
    Ui::OnClick(art->btnBalls, this, &MainWindow::OnBalls);
    Ui::OnClick(art->btnPre, this, &MainWindow::OnPre);
    Ui::OnClick(art->btnNext, this, &MainWindow::OnNext);
    // The mode is read once, at subscription. In the old mode the unlock button gets no handler,
    // and RefreshWorldBtn does not show it there either.
    if (!FactoryTuning::Current().mUseOldMode) Ui::OnClick(art->mBtnUnlock, this, &MainWindow::OnUnlockFac);
    mFreeIncome->mCommonEvent.Add(this, &MainWindow::OnIncome);
    mFreeLayout->mCommonEvent.Add(this, &MainWindow::OnLayout);
    mFreeRunner->mCommonEvent.Add(this, &MainWindow::OnRunner);
    mFreeMerge->mCommonEvent.Add(this, &MainWindow::OnMerge);
}

void MainWindow::OnPreOpen() {
    // Fills the panel before it appears, so it does not show template values until the first 0.5 s
    // has passed.
    FixedLogicUpdate();
}

void MainWindow::LogicUpdate() {
    mCountDown.Tick();
    // The action buttons follow their inputs every frame, so a badge or a price is never shown for
    // a moment after it stopped being true (a tap on a stale video badge would play a video the
    // player no longer needs); a frame where no input changed has nothing to redo. The rest of the
    // window refreshes every 0.5 s, the action row with it.
    if (!mMergeMainArtWin || !FactoryDataMgr::HasInstance()) return;
    const ActionInputs inputs = ReadActionInputs();
    if (inputs != mShownInputs) {
        mShownInputs = inputs;
        RefreshIncome();
        RefreshLayout();
        RefreshRunner();
        RefreshMerge();
        ArrangeActions();
    }
    RefreshGuide();
    if (mTipTray) mTipTray->LogicUpdate();
}

MainWindow::ActionInputs MainWindow::ReadActionInputs() {
    ActionInputs in;
    FactoryInfo* cur = FactoryDataMgr::Instance()->CurFactoryInfo();
    const BaseDataMgrBase* data = BaseDataMgrBase::Active();
    in.decimals = data && data->ShowDecimal();
    in.factory = cur;
    if (!cur) return in;
    in.unlocked = cur->IsUnlock();
    in.incomeLevel = cur->mKeyIncomeLV->Val();
    in.summonCount = cur->mKeySummonLV->Val();
    in.mergeCount = cur->mKeyMergeTimes->Val();
    in.layoutLevel = cur->mLayoutLevel();
    in.balls = cur->mHeroNum();
    in.mergeLevel = cur->CheckMergeHeroNum();
    // The pause after the board grew, as the board's check reads it.
    in.layoutWaiting = cur->CanADUpLayout().mCheckStatus == CheckStatus::Fail_Wait;
    // The prices follow the levels alone: worked out again only when one of those changed.
    const std::array<int32_t, 4> levels{in.incomeLevel, in.layoutLevel, in.summonCount, in.mergeCount};
    if (mPrices.factory != cur || mPrices.levels != levels) {
        mPrices.factory = cur;
        mPrices.levels = levels;
        mPrices.prices = {cur->IncomeUpCost(), cur->UpLayoutCost(), cur->SummonTimesUpCost(),
                          cur->MergeHeroCost()};
    }
    static constexpr std::array<CommonAdType, 4> kAdTypes{
        CommonAdType::CommonAD_Income, CommonAdType::CommonAD_Size, CommonAdType::CommonAD_Runner,
        CommonAdType::CommonAD_Merge};
    const double cash = CoinMgr::HasInstance() ? CoinMgr::Instance()->mCoin() : 0.0;
    bool anyShort = false;
    for (size_t i = 0; i < kAdTypes.size(); ++i) {
        // Written as the checks are, so a price or a balance that is not a number is not covered.
        if (cash >= mPrices.prices[i]) {
            in.cashCovers |= uint8_t(1u << i);
            continue;
        }
        anyShort = true;
        if (IsVideoLimitReached(kAdTypes[i])) in.videoLimited |= uint8_t(1u << i);
    }
    if (anyShort) in.videoReady = DataMgr::Instance()->IsRewardADReady();
    return in;
}

void MainWindow::FixedLogicUpdate() {
    if (!mMergeMainArtWin || !FactoryDataMgr::HasInstance()) return;
    RefreshSpeedBuff();
    RefreshProfitBuff();
    RefreshFlyBtns();
    RefreshAddHeroByAD();
    RefreshWorldBtn();
    RefreshIncomePerSec();
    RefreshIncome();
    RefreshLayout();
    RefreshRunner();
    RefreshMerge();
    // The row rises over a banner only while one is on the screen: follow it as it comes and goes.
    if (FactoryDataMgr::Instance()->mBannerHeight() != mBannerRoom) RefreshBannerLayout();
}

// --- Boost bars ---

void MainWindow::RefreshTimeBar(TimeProgressArtView* view, bool shown, float left, float max) {
    // A template may lack either bar. A hidden bar keeps its old text and fill, which are written
    // again once it is shown.
    if (!view) return;
    Ui::SetShown(view->gameObject(), shown);
    if (!shown) return;
    Util::SetText(view->txtLeftTime, Util::GetTimeDesc(left, true));
    // The fill is the share of time left: 30 of 120 seconds gives 0.25. The test keeps a maximum
    // of 0 from being divided by.
    Ui::SetFill(view->imgProgress, max > 0.0f ? left / max : 0.0f);
}

void MainWindow::RefreshSpeedBuff() {
    if (!BufferMgr::HasInstance()) return;
    const BufferMgr* buffs = BufferMgr::Instance();
    RefreshTimeBar(mMergeMainArtWin->mSpeedTopBuffView, buffs->BoostOpen, buffs->GetBoostTime(),
                   buffs->mRealMaxBoostTime);
}

void MainWindow::RefreshProfitBuff() {
    if (!BufferMgr::HasInstance()) return;
    const BufferMgr* buffs = BufferMgr::Instance();
    // A multiplier of exactly 1 counts as no boost and hides the bar.
    RefreshTimeBar(mMergeMainArtWin->mProfitTopBuffView, buffs->QueryProfitMulti() != 1.0f,
                   buffs->QueryProfitMultiTime(), buffs->mRealMaxProfitSecs());
}

void MainWindow::OnProfitBuffChange(const LGEventProfitOpen& e) {
    // The button that offers the profit boost gives way while the boost runs and returns when it
    // ends. The bar is refreshed at once and does not wait for the next 0.5 s pass.
    if (mMergeMainArtWin->btnProfit) Ui::SetShown(mMergeMainArtWin->btnProfit->gameObject(), !e.mIsOpen);
    RefreshProfitBuff();
}

// --- Flying-bonus buttons ---

void MainWindow::RefreshFlyBtns() {
    struct Entry {
        TimeBtnArtView* view;
        FlyRewardType type;
    };
    const Entry entries[] = {{mMergeMainArtWin->btnCoins, FlyRewardType::Coin},
                             {mMergeMainArtWin->btnBoost, FlyRewardType::Boost},
                             {mMergeMainArtWin->btnAddHero, FlyRewardType::AddHero},
                             {mMergeMainArtWin->btnProfit, FlyRewardType::Profit}};
    // With flying bonuses off or their manager absent, each entry gets no logic, so its time left
    // is 0 and its button is hidden.
    const bool fly = FlyMgr::IsEnabled && FlyMgr::HasInstance();
    for (const Entry& e : entries) {
        if (!e.view) continue;
        FlyBtnLogic* logic = fly ? FlyMgr::Instance()->FlyBtnLogicOf(e.type) : nullptr;
        const float left = logic ? logic->mFlyBtnLeftTime() : 0.0f;
        // Time left alone decides visibility, so a button disappears on the first refresh after
        // its time reaches 0.
        Ui::SetShown(e.view->gameObject(), left > 0.0f);
        if (left > 0.0f) Util::SetText(e.view->txtLeftTime, Util::GetTimeDesc(left, true));
    }
}

// Both are needed: the first shows the button, the second puts the current hero model on it.
void MainWindow::OnShowFlyBtn(const LGEventShowFlyBtn&) {
    RefreshFlyBtns();
    RefreshAddHeroByAD();
}

void MainWindow::RefreshAddHeroByAD() {
    engine::GameObject* container = mMergeMainArtWin->mContainerOfHeroModel;
    if (!container || !FlyMgr::IsEnabled || !FlyMgr::HasInstance()) return;
    FlyBtnLogic* logic = FlyMgr::Instance()->FlyBtnLogicOf(FlyRewardType::AddHero);
    // The model is left as it is while the bonus is not on show. The level is compared again once
    // it is.
    if (!logic || !logic->IsShowFlyBtn) return;
    const int32_t level = FactoryMgr::Instance()->CurMaxHeroLevel();
    // This runs every 0.5 s, so the model is replaced only when the highest hero level changes.
    // Otherwise each pass would fetch a model from the pool and restart its spin.
    if (level == mMaxHeroLVOfAdBtn) return;
    mMaxHeroLVOfAdBtn = level;
    // The old model goes back before the pointer is overwritten, as this member is what the window
    // uses to return it.
    if (mHeroModelOfAdBtn) ObjectPool::Instance()->Recycle(mHeroModelOfAdBtn);
    engine::Log::Info("RefreshAddHeroByAD Create");
    mHeroModelOfAdBtn = ShowSpinningModel(container, FactoryMgr::Instance()->CurMaxHeroShowPrefab());
}

void MainWindow::RefreshSpecialHero() {
    engine::GameObject* container = mMergeMainArtWin->mContainerOfSpecialHeroModel;
    // Built once and kept. If no model comes back, the pointer stays null and the next call tries
    // again.
    if (!container || mSpecialHeroModelOfAdBtn) return;
    mSpecialHeroModelOfAdBtn = ShowSpinningModel(container, "Kestrel/Hero/SpecialHero");
}

// --- Factory arrows ---

void MainWindow::RefreshWorldBtn() {
    FactoryDataMgr* data = FactoryDataMgr::Instance();
    MergeMainArtWin* art = mMergeMainArtWin;
    const int32_t next = data->CurFacID() + 1;
    if (FactoryTuning::Current().mUseOldMode) {
        const bool showNext = data->IsShowNext();
        Ui::SetShown(art->btnPre, data->IsShowPre());
        Ui::SetShown(art->btnNext, showNext);
        FactoryInfo* cur = data->CurFactoryInfo();
        // Looked up only when the next arrow is shown, so the red dot test below has to allow for
        // null.
        FactoryInfo* nextInfo = showNext ? data->FactoryOfID(next) : nullptr;
        // The dot marks that the player has finished this factory's layout and the next factory is
        // still locked.
        Ui::SetShown(art->NextRedPoint,
                     showNext && cur && cur->IsMaxLayoutLevel() && nextInfo && !nextInfo->IsUnlock());
        return;
    }
    const bool unlock = data->IsShowUnlock();
    Ui::SetShown(art->btnPre, data->IsShowPre());
    // The unlock button replaces the next arrow, so the two are not shown together.
    Ui::SetShown(art->btnNext, data->IsShowNext() && !unlock);
    Ui::SetShown(art->NextRedPoint, false);
    Ui::SetShown(art->mBtnUnlock, unlock);
    if (unlock) {
        // The price is shown even when the factory cannot be unlocked yet; the button just does
        // not respond. Both calls use the ID after the current one: in factory 3 they ask about
        // factory 4.
        Ui::SetInteractable(art->mBtnUnlock, data->CanUnlock(next).mSuccess);
        Util::SetText(art->mTxtUnlockCost,
                      Util::ShortStr(data->UnlockCost(next), DataMgr::Instance()->mShowDecimal));
    }
}

void MainWindow::OnFactoryChange(SendArgs) {
    FixedLogicUpdate();
    RefreshWorldBtn();
}

// --- The four actions ---

void MainWindow::RefreshIncomePerSec() {
    Util::SetText(mMergeMainArtWin->txtIncomePerSec,
                  FrameworkUtil::ShortStr(FactoryMgr::Instance()->IncomeBasePerSec()) + "/s");
}

void MainWindow::RefreshIncome() {
    FactoryInfo* cur = FactoryDataMgr::Instance()->CurFactoryInfo();
    // No current factory leaves the button as it was. The three refreshes below follow the same
    // rule.
    if (!cur || !mFreeIncome) return;
    mFreeIncome->RefreshAD(cur->CanIncomeUp(), cur->IncomeUpCost(), CommonAdType::CommonAD_Income);
    Ui::SetShown(mFreeIncome->txtSubDesc, true);
    // Formatted only when it changes: the action buttons refresh every frame.
    const auto mul = cur->IncomeMul();
    // The optional starts empty, so the first call always writes the text. Comparing as double
    // matches the type in which the shown value is stored.
    if (mShownIncomeMul && *mShownIncomeMul == double(mul)) return;
    mShownIncomeMul = double(mul);
    Util::SetText(mFreeIncome->txtSubDesc, "X{0}", mul);
}

void MainWindow::RefreshLayout() {
    FactoryInfo* cur = FactoryDataMgr::Instance()->CurFactoryInfo();
    if (!cur || !mFreeLayout) return;
    mFreeLayout->RefreshAD(cur->CanUpLayout(), cur->UpLayoutCost(), CommonAdType::CommonAD_Size);
    Ui::SetShown(mFreeLayout->txtSubDesc, false);
}

void MainWindow::RefreshRunner() {
    FactoryInfo* cur = FactoryDataMgr::Instance()->CurFactoryInfo();
    if (!cur || !mFreeRunner) return;
    mFreeRunner->RefreshAD(cur->CanSummonUp(), cur->SummonTimesUpCost(), CommonAdType::CommonAD_Runner);
    Ui::SetShown(mFreeRunner->txtSubDesc, false);
}

void MainWindow::RefreshMerge() {
    FactoryInfo* cur = FactoryDataMgr::Instance()->CurFactoryInfo();
    if (!cur || !mFreeMerge) return;
    const CheckResult check = cur->CanMergeHero();
    Ui::SetShown(mFreeMerge->txtSubDesc, false);
    // Hidden while nothing can merge, and on a locked factory: shown there it would carry a price
    // for balls the factory does not have. Decided first, so a hidden button is not switched on
    // and off again every frame.
    if (check.mCheckStatus == CheckStatus::Fail_InvalidCondition ||
        check.mCheckStatus == CheckStatus::Fail_Locked) {
        mFreeMerge->Hide(check, CommonAdType::CommonAD_Merge);
        return;
    }
    mFreeMerge->RefreshAD(check, cur->MergeHeroCost(), CommonAdType::CommonAD_Merge);
}

void MainWindow::ArrangeActions() {
    // The slots are indexed by button count below, so a partial list would put buttons in the
    // wrong places.
    if (mActionSlotX.size() != 4) return;
    std::array<engine::RectTransform*, 4> shown{};  // every frame: no heap
    size_t count = 0;
    // Walks the buttons in the order InitCtrl recorded their slots, so the shown ones keep their
    // left-to-right order.
    for (FreeBtn* action : {mFreeIncome.get(), mFreeLayout.get(), mFreeRunner.get(), mFreeMerge.get()})
        if (action && action->gameObject && Ui::IsShown(action->gameObject))
            shown[count++] = action->gameObject->GetComponent<engine::RectTransform>();
    if (count == 0) return;
    // The shown buttons take the first slots, moved so that together they sit where the full row does.
    const float rowMid = (mActionSlotX.front() + mActionSlotX.back()) * 0.5f;
    // With slots at 0, 100, 200 and 300 and three buttons shown, rowMid is 150 and the first three
    // slots centre on 100. The shift is 50, which puts the buttons at 50, 150 and 250. With all
    // four shown it is 0.
    const float shift = rowMid - (mActionSlotX[0] + mActionSlotX[count - 1]) * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 at = Ui::AnchoredPosition(shown[i]);
        const float x = mActionSlotX[i] + shift;
        // This runs every frame, so a position is written only when x differs. The button's y is
        // kept.
        if (at.x != x) Ui::SetAnchoredPosition(shown[i], {x, at.y});
    }
}

// Handles both ways to get the upgrade. The video path goes to the factory's success call, while
// the other path uses UpIncome and also counts a click with the platform. Layout, runner and merge
// split the same way, so a change to one usually belongs in all four.
void MainWindow::OnIncome(bool isAD) {
    FactoryInfo* cur = CurrentFactory();
    if (!cur) return;
    if (isAD) {
        cur->OnSuccessUpIncome();
    } else {
        cur->UpIncome();
        PlatformManager::Instance()->addClickTimes();
    }
    // Shows the new cost and multiplier at once instead of on the next frame.
    RefreshIncome();
}

void MainWindow::OnLayout(bool isAD) {
    FactoryInfo* cur = CurrentFactory();
    if (!cur) return;
    if (isAD) {
        cur->OnSuccessUpLayout();
    } else {
        cur->UpLayout();
        PlatformManager::Instance()->addClickTimes();
    }
    RefreshLayout();
}

void MainWindow::OnRunner(bool isAD) {
    FactoryInfo* cur = CurrentFactory();
    if (!cur) return;
    bool summoned = false;
    if (isAD) {
        summoned = cur->OnSuccessUpSummon(0, true) != nullptr;
    } else {
        summoned = cur->UpSummon();
        PlatformManager::Instance()->addClickTimes();
    }
    if (summoned) DataMgr::Instance()->TriggerGuide(kGuideSummon);
    RefreshRunner();
}

void MainWindow::OnMerge(bool isAD) {
    FactoryInfo* cur = CurrentFactory();
    if (!cur) return;
    const int32_t before = cur->CurMaxHeroLevel();
    const size_t balls = cur->mHeros.size();
    bool merged = false;
    if (isAD) {
        cur->OnSuccessMergeHero();
        merged = cur->mHeros.size() < balls || cur->CurMaxHeroLevel() > before;
    } else {
        merged = cur->MergeHero();
        PlatformManager::Instance()->addClickTimes();
    }
    if (merged) DataMgr::Instance()->TriggerGuide(kGuideMerge);
    RefreshMerge();
}

// --- The first minute's guide ---

void MainWindow::RefreshGuide() {
    engine::GameObject* hand = mMergeMainArtWin->mGuide;
    if (!hand) return;
    FactoryInfo* cur = CurrentFactory();
    DataMgr* data = DataMgr::Instance();
    // A save from before the guide existed has summoned and merged without raising it.
    if (cur && data->mGuideLevel() == kGuideSummon &&
        (cur->mHeros.size() > kFreshBalls || cur->CurMaxHeroLevel() > 1))
        data->TriggerGuide(kGuideSummon);
    if (cur && data->mGuideLevel() == kGuideMerge && cur->CurMaxHeroLevel() > 1)
        data->TriggerGuide(kGuideMerge);
    const int32_t level = data->mGuideLevel();
    FreeBtn* target = nullptr;
    if (cur && cur->IsUnlock()) {
        if (level == kGuideSummon)
            target = mFreeRunner.get();
        else if (level == kGuideMerge)
            target = mFreeMerge.get();
    }
    // A window over the main screen (offline income, a notice) takes the player's hand away too: the
    // hand is drawn above the window's shade and would point at a button that cannot be tapped.
    const bool shown = target && target->gameObject && Ui::IsShown(target->gameObject) &&
                       !WindowMgr::Instance()->IsBlockCtrl();
    if (Ui::IsShown(hand) != shown) Ui::SetShown(hand, shown);
    if (!shown) return;
    auto* handRect = hand->GetComponent<engine::RectTransform>();
    if (!mGuideRestY) mGuideRestY = Ui::AnchoredPosition(handRect).y;
    // The hand taps the button's top edge, a little more than once a second.
    // Left of the button's middle, clear of the factory arrow beside the row's last button.
    const float x =
        Ui::AnchoredPosition(target->gameObject->GetComponent<engine::RectTransform>()).x - kGuideHandShift;
    const float bob = 14.0f * std::abs(std::sin(float(engine::Time::UnscaledTime()) * 3.5f));
    Ui::SetAnchoredPosition(handRect, {x, *mGuideRestY + bob});
}

// --- Other buttons ---

void MainWindow::OnSettings() {
    WindowMgr::Instance()->OpenWindow("SettingsWindow");
}
// The four bonus buttons share one window and differ only in the type passed. Nothing is granted
// here.
void MainWindow::OnCoinsBtn() {
    FlyRewardWindow::OpenWindow(FlyRewardType::Coin);
}
void MainWindow::OnBoostBtn() {
    FlyRewardWindow::OpenWindow(FlyRewardType::Boost);
}
void MainWindow::OnAddHeroBtn() {
    FlyRewardWindow::OpenWindow(FlyRewardType::AddHero);
}
void MainWindow::OnProfitBtn() {
    FlyRewardWindow::OpenWindow(FlyRewardType::Profit);
}
void MainWindow::OnBalls() {
    WindowMgr::Instance()->OpenWindow("BallsInfoWindow");
}
// The flag gives the direction: false for the previous factory, true for the next.
void MainWindow::OnPre() {
    FactoryDataMgr::Instance()->NextFactor(false);
}
void MainWindow::OnNext() {
    FactoryDataMgr::Instance()->NextFactor(true);
}
void MainWindow::OnUnlockFac() {
    FactoryDataMgr* data = FactoryDataMgr::Instance();
    // The same ID that RefreshWorldBtn used for the price and the check, so the player gets the
    // factory the button showed.
    data->UnlockAndEnter(data->CurFacID() + 1);
}

void MainWindow::OnNoAdChange(const LGEventNoAdChange&) {
    RefreshBannerLayout();
}

void MainWindow::RefreshBannerLayout() {
    if (!mMergeMainArtWin || !mMergeMainArtWin->rectBottom) return;
    const glm::vec2 at = Ui::AnchoredPosition(mMergeMainArtWin->rectBottom);
    engine::Log::Info("mMergeMainArtWin bottom:({}, {})", at.x, at.y);
    const float banner = FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->mBannerHeight() : 0.0f;
    mBannerRoom = banner;
    Ui::SetAnchoredPosition(mMergeMainArtWin->rectBottom, glm::vec2(0.0f, banner));
}

}  // namespace Kestrel
