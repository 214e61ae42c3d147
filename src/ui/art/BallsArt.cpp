/*
 * Gives three art classes a table that pairs field names with pointers to their members, so fields
 * can be reached by name. Each table is built on the first ArtFields call and shared by all later
 * ones.
 */
#include "ui/art/BallsArt.h"

#include "ui/core/UiElements.h"

namespace Kestrel {

const ArtFieldTable<BallsInfoItemArtView>& BallsInfoItemArtView::ArtFields() {
    using R = BallsInfoItemArtView;
    // The compiler checks the member pointers but not the strings, so renaming a member does not
    // update its name here.
    static const ArtFieldTable<R> table{{"mCountTxt", &R::mCountTxt},   {"mPriceTxt", &R::mPriceTxt},
                                        {"mLock", &R::mLock},           {"mUnlock", &R::mUnlock},
                                        {"mBtnReward", &R::mBtnReward}, {"mAD", &R::mAD}};
    return table;
}

engine::GameObject* BallsInfoItemArtView::PrimaryElement() const {
    // Falls back to the view's own object when no reward button is set.
    return mBtnReward ? Ui::ObjectOf(mBtnReward) : gameObject();
}

const ArtFieldTable<BallsInfoArtWin>& BallsInfoArtWin::ArtFields() {
    using R = BallsInfoArtWin;
    static const ArtFieldTable<R> table{{"mCloseBtn", &R::mCloseBtn}, {"mItem", &R::mItem}};
    return table;
}

const ArtFieldTable<HeroSelectArtWin>& HeroSelectArtWin::ArtFields() {
    using R = HeroSelectArtWin;
    // The string "bntAD" is spelled like its member; changing either spelling alone would make the
    // two differ.
    static const ArtFieldTable<R> table{{"bntAD", &R::bntAD},
                                        {"btnOK", &R::btnOK},
                                        {"mModelShowViews", &R::mModelShowViews},
                                        {"mDefaultIndex", &R::mDefaultIndex},
                                        {"RANGE", &R::RANGE},
                                        {"RANDOM_TIME", &R::RANDOM_TIME},
                                        {"mBaseRandomInterval", &R::mBaseRandomInterval},
                                        {"mAccel", &R::mAccel}};
    return table;
}

}  // namespace Kestrel
