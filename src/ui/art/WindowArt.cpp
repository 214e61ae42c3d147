/*
 * Builds the name-to-member tables of the window records declared in WindowArt.h. Each ArtFields
 * call returns a reference to one static table per class, filled on the first call and constant
 * from then on. An entry holds a string and a pointer to a member, not a value, so one table
 * serves every instance of its class. The string is a separate literal: renaming a member in the
 * header breaks the build here, but the string keeps its old spelling until it is edited too.
 */
#include "ui/art/WindowArt.h"

#include "ui/core/UiElements.h"

namespace Kestrel {

const ArtFieldTable<MergeMainArtWin>& MergeMainArtWin::ArtFields() {
    using R = MergeMainArtWin;
    // Entries follow the declaration order in the header, which makes a forgotten member easy to
    // spot. They mix plain elements with nested records: btnRefresh points to an engine button,
    // while btnBoost points to a TimeBtnArtView that has a table of its own. Spellings such as
    // btnSttings are the same in string and member, so change both together.
    static const ArtFieldTable<R> table{{"mSpeedTopBuffView", &R::mSpeedTopBuffView},
                                        {"mProfitTopBuffView", &R::mProfitTopBuffView},
                                        {"mSpecialTopBuffView", &R::mSpecialTopBuffView},
                                        {"txtIncomePerSec", &R::txtIncomePerSec},
                                        {"btnSttings", &R::btnSttings},
                                        {"btnRefresh", &R::btnRefresh},
                                        {"btnBoost", &R::btnBoost},
                                        {"btnCoins", &R::btnCoins},
                                        {"btnProfit", &R::btnProfit},
                                        {"btnAddHero", &R::btnAddHero},
                                        {"mContainerOfHeroModel", &R::mContainerOfHeroModel},
                                        {"btnSpecialHero", &R::btnSpecialHero},
                                        {"mContainerOfSpecialHeroModel", &R::mContainerOfSpecialHeroModel},
                                        {"rectBottom", &R::rectBottom},
                                        {"btnBalls", &R::btnBalls},
                                        {"btnPre", &R::btnPre},
                                        {"btnNext", &R::btnNext},
                                        {"NextRedPoint", &R::NextRedPoint},
                                        {"mBtnUnlock", &R::mBtnUnlock},
                                        {"mTxtUnlockCost", &R::mTxtUnlockCost},
                                        {"mFreeIncome", &R::mFreeIncome},
                                        {"mFreeLayout", &R::mFreeLayout},
                                        {"mFreeRunner", &R::mFreeRunner},
                                        {"mFreeMerge", &R::mFreeMerge},
                                        {"mGuide", &R::mGuide}};
    return table;
}

const ArtFieldTable<CoinArtWin>& CoinArtWin::ArtFields() {
    using R = CoinArtWin;
    // Coin and diamond have parallel triples of object, image and text, kept as separate entries
    // so that either group can be reached without the other.
    static const ArtFieldTable<R> table{{"mGoCoin", &R::mGoCoin},         {"mImgCoin", &R::mImgCoin},
                                        {"mTxtCoin", &R::mTxtCoin},       {"mGoDiamond", &R::mGoDiamond},
                                        {"mImgDiamond", &R::mImgDiamond}, {"mTxtDiamond", &R::mTxtDiamond}};
    return table;
}

const ArtFieldTable<FlyRewardArtWin>& FlyRewardArtWin::ArtFields() {
    using R = FlyRewardArtWin;
    // Element pointers come first, then std::string members that hold sprite and text values for
    // the kinds of bonus. Each kind has a sprite and a title entry, and each except Coin also has
    // a description entry, so code that walks the kinds can't expect a CoinDesc.
    static const ArtFieldTable<R> table{{"bg", &R::bg},
                                        {"btnClose", &R::btnClose},
                                        {"txtTitle", &R::txtTitle},
                                        {"imgIcon", &R::imgIcon},
                                        {"mContainerOfHeroModel", &R::mContainerOfHeroModel},
                                        {"txtDesc", &R::txtDesc},
                                        {"txtReward", &R::txtReward},
                                        {"btnSumit", &R::btnSumit},
                                        {"Sprite_FLY_Coin", &R::Sprite_FLY_Coin},
                                        {"CoinTitle", &R::CoinTitle},
                                        {"Sprite_FLY_AutoCollect", &R::Sprite_FLY_AutoCollect},
                                        {"AutoCollectTitle", &R::AutoCollectTitle},
                                        {"AutoCollectDesc", &R::AutoCollectDesc},
                                        {"Sprite_FLY_Boost", &R::Sprite_FLY_Boost},
                                        {"BoostTitle", &R::BoostTitle},
                                        {"BoostDesc", &R::BoostDesc},
                                        {"Sprite_FLY_AddRunner", &R::Sprite_FLY_AddRunner},
                                        {"AddRunnerTitle", &R::AddRunnerTitle},
                                        {"AddRunnerDesc", &R::AddRunnerDesc},
                                        {"Sprite_FLY_profit", &R::Sprite_FLY_profit},
                                        {"ProfitTitle", &R::ProfitTitle},
                                        {"ProfitDesc", &R::ProfitDesc},
                                        {"Sprite_FLY_SpecialHero", &R::Sprite_FLY_SpecialHero},
                                        {"SpecialHeroTitle", &R::SpecialHeroTitle},
                                        {"SpecialHeroDesc", &R::SpecialHeroDesc}};
    return table;
}

const ArtFieldTable<FlyWrapperArtWin>& FlyWrapperArtWin::ArtFields() {
    using R = FlyWrapperArtWin;
    // The three containers are separate entries because each is its own object in the record.
    // Despite its name, mFlyRewardTrans is a GameObject pointer like them, not a transform.
    static const ArtFieldTable<R> table{{"mFlyRewardTrans", &R::mFlyRewardTrans},
                                        {"btnReward", &R::btnReward},
                                        {"rewardModelContainer", &R::rewardModelContainer},
                                        {"addHeroContainer", &R::addHeroContainer},
                                        {"specialHeroContainer", &R::specialHeroContainer}};
    return table;
}

const ArtFieldTable<NewWorldArtWin>& NewWorldArtWin::ArtFields() {
    using R = NewWorldArtWin;
    static const ArtFieldTable<R> table{{"mBtnEnter", &R::mBtnEnter}, {"mTextCost", &R::mTextCost}};
    return table;
}

const ArtFieldTable<NewFloorArtWin>& NewFloorArtWin::ArtFields() {
    using R = NewFloorArtWin;
    // mModelShowView points to a nested record. Its rotation settings and effects are listed in
    // the ModelShowArtView table, so they are reached in two steps and don't belong here.
    static const ArtFieldTable<R> table{{"mModelShowView", &R::mModelShowView},
                                        {"mPrice", &R::mPrice},
                                        {"btnMore", &R::btnMore},
                                        {"btnOK", &R::btnOK}};
    return table;
}

const ArtFieldTable<RateArtWin>& RateArtWin::ArtFields() {
    using R = RateArtWin;
    static const ArtFieldTable<R> table{{"btnYes", &R::btnYes}, {"btnNo", &R::btnNo}};
    return table;
}

const ArtFieldTable<MsgTipArtWin>& MsgTipArtWin::ArtFields() {
    using R = MsgTipArtWin;
    // m_anim is listed like the others although a template may lack it; its member then keeps the
    // null it starts with, and users have to allow for that.
    static const ArtFieldTable<R> table{
        {"txtTitle", &R::txtTitle}, {"m_anim", &R::m_anim}, {"btnClose", &R::btnClose}};
    return table;
}

const ArtFieldTable<AdHintArtWin>& AdHintArtWin::ArtFields() {
    using R = AdHintArtWin;
    static const ArtFieldTable<R> table{{"mTxtReward", &R::mTxtReward}, {"mBtnClaim", &R::mBtnClaim}};
    return table;
}

const ArtFieldTable<OfflineArtWin>& OfflineArtWin::ArtFields() {
    using R = OfflineArtWin;
    // diamondCost is the odd one out: a number stored in the record, next to five element
    // pointers. It is a different member from txtCost, which is the text element, so setting one
    // does not change the other.
    static const ArtFieldTable<R> table{{"btnClose", &R::btnClose}, {"txtCount", &R::txtCount},
                                        {"btnAD", &R::btnAD},       {"btnDiamond", &R::btnDiamond},
                                        {"txtCost", &R::txtCost},   {"diamondCost", &R::diamondCost}};
    return table;
}

}  // namespace Kestrel
