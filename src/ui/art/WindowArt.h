/*
 * Holds the element references and a few tuning values for the game's windows, one record class
 * per window. Each class passes itself to ArtRecord as the template argument and offers a static
 * ArtFields table that names its members. Pointers start as null and the records declare no
 * destructor that would delete what they point to. A member added here needs a matching entry in
 * WindowArt.cpp to be found by name.
 */
#pragma once

#include <string>

#include "ui/art/ButtonArt.h"

namespace Kestrel {

// The main window (MainWindow).
class MergeMainArtWin : public ArtRecord<MergeMainArtWin> {
public:
    static const ArtFieldTable<MergeMainArtWin>& ArtFields();

    // The three buff views are nested records, each with its own progress image and time text, so
    // every bar can be updated apart from the others.
    TimeProgressArtView* mSpeedTopBuffView = nullptr;
    TimeProgressArtView* mProfitTopBuffView = nullptr;
    TimeProgressArtView* mSpecialTopBuffView = nullptr;
    engine::Text* txtIncomePerSec = nullptr;
    engine::Button* btnSttings = nullptr;
    engine::Button* btnRefresh = nullptr;
    // Not an engine button despite the prefix: the clickable part is btnBoost->btnMain, and both
    // pointers can be null. The same goes for the other TimeBtnArtView members.
    TimeBtnArtView* btnBoost = nullptr;
    TimeBtnArtView* btnCoins = nullptr;
    TimeBtnArtView* btnProfit = nullptr;
    TimeBtnArtView* btnAddHero = nullptr;
    engine::GameObject* mContainerOfHeroModel = nullptr;
    TimeBtnArtView* btnSpecialHero = nullptr;
    engine::GameObject* mContainerOfSpecialHeroModel = nullptr;
    engine::RectTransform* rectBottom = nullptr;
    engine::Button* btnBalls = nullptr;
    engine::Button* btnPre = nullptr;
    engine::Button* btnNext = nullptr;
    engine::GameObject* NextRedPoint = nullptr;
    engine::Button* mBtnUnlock = nullptr;
    engine::Text* mTxtUnlockCost = nullptr;
    // These nested records carry a cost text as well as a video info object, so each of the four
    // buttons can show either form.
    FreeBtnArtView* mFreeIncome = nullptr;
    FreeBtnArtView* mFreeLayout = nullptr;
    FreeBtnArtView* mFreeRunner = nullptr;
    FreeBtnArtView* mFreeMerge = nullptr;
    engine::GameObject* mGuide = nullptr;
};

// The cash counter (CoinWindow).
class CoinArtWin : public ArtRecord<CoinArtWin> {
public:
    static const ArtFieldTable<CoinArtWin>& ArtFields();

    engine::GameObject* mGoCoin = nullptr;
    engine::Image* mImgCoin = nullptr;
    engine::Text* mTxtCoin = nullptr;
    engine::GameObject* mGoDiamond = nullptr;
    engine::Image* mImgDiamond = nullptr;
    engine::Text* mTxtDiamond = nullptr;
};

// The flying-bonus offer (FlyRewardWindow).
class FlyRewardArtWin : public ArtRecord<FlyRewardArtWin> {
public:
    static const ArtFieldTable<FlyRewardArtWin>& ArtFields();

    engine::GameObject* bg = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::GameObject* mContainerOfHeroModel = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Button* btnSumit = nullptr;
    // From here on the members are values held in the record itself. They start as empty strings,
    // not null, so reading one that was never filled is well defined.
    std::string Sprite_FLY_Coin;
    std::string CoinTitle;
    std::string Sprite_FLY_AutoCollect;
    std::string AutoCollectTitle;
    std::string AutoCollectDesc;
    std::string Sprite_FLY_Boost;
    std::string BoostTitle;
    std::string BoostDesc;
    std::string Sprite_FLY_AddRunner;
    std::string AddRunnerTitle;
    std::string AddRunnerDesc;
    std::string Sprite_FLY_profit;
    std::string ProfitTitle;
    std::string ProfitDesc;
    std::string Sprite_FLY_SpecialHero;
    std::string SpecialHeroTitle;
    std::string SpecialHeroDesc;
};

// The drifting flying bonus (FlyWrapperWindow).
class FlyWrapperArtWin : public ArtRecord<FlyWrapperArtWin> {
public:
    static const ArtFieldTable<FlyWrapperArtWin>& ArtFields();

    engine::GameObject* mFlyRewardTrans = nullptr;
    engine::Button* btnReward = nullptr;
    engine::GameObject* rewardModelContainer = nullptr;
    engine::GameObject* addHeroContainer = nullptr;
    engine::GameObject* specialHeroContainer = nullptr;
};

// Pairs the enter button with a cost text; the record has no close button.
class NewWorldArtWin : public ArtRecord<NewWorldArtWin> {
public:
    static const ArtFieldTable<NewWorldArtWin>& ArtFields();

    engine::Button* mBtnEnter = nullptr;
    engine::Text* mTextCost = nullptr;
};

// Shows a model through a nested ModelShowArtView, with a price text and two separate buttons.
class NewFloorArtWin : public ArtRecord<NewFloorArtWin> {
public:
    static const ArtFieldTable<NewFloorArtWin>& ArtFields();

    ModelShowArtView* mModelShowView = nullptr;
    engine::Text* mPrice = nullptr;
    engine::Button* btnMore = nullptr;
    engine::Button* btnOK = nullptr;
};

class RateArtWin : public ArtRecord<RateArtWin> {
public:
    static const ArtFieldTable<RateArtWin>& ArtFields();

    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;
};

// A titled message whose closing animation is optional.
class MsgTipArtWin : public ArtRecord<MsgTipArtWin> {
public:
    static const ArtFieldTable<MsgTipArtWin>& ArtFields();

    engine::Text* txtTitle = nullptr;
    engine::GameObject* m_anim = nullptr;  // the closing animation's object, when the template has one
    engine::Button* btnClose = nullptr;
};

class AdHintArtWin : public ArtRecord<AdHintArtWin> {
public:
    static const ArtFieldTable<AdHintArtWin>& ArtFields();

    engine::Text* mTxtReward = nullptr;
    engine::Button* mBtnClaim = nullptr;
};

// Offers a video button and a diamond button side by side, plus a plain close button.
class OfflineArtWin : public ArtRecord<OfflineArtWin> {
public:
    static const ArtFieldTable<OfflineArtWin>& ArtFields();

    engine::Button* btnClose = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Button* btnDiamond = nullptr;
    engine::Text* txtCost = nullptr;
    // Held by value, so the record has a usable price even when nothing sets it: it then stays at
    // 50.
    int32_t diamondCost = 50;
};

}  // namespace Kestrel
