/*
 * Binds the achievement windows' and list row's field names to their members. Each ArtFields
 * builds its table on the first call and returns that same table afterwards, so the returned
 * reference stays valid.
 */
#include "ui/art/AchievementArt.h"

#include "ui/core/UiElements.h"
#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

const ArtFieldTable<AchievementArtWin>& AchievementArtWin::ArtFields() {
    using R = AchievementArtWin;
    // The text is matched by nothing here at compile time: renaming a member leaves its string
    // unchanged.
    static const ArtFieldTable<R> table{{"btnClose", &R::btnClose}, {"mOSAListArtView", &R::mOSAListArtView}};
    return table;
}

const ArtFieldTable<AchievementItemArtView>& AchievementItemArtView::ArtFields() {
    using R = AchievementItemArtView;
    static const ArtFieldTable<R> table{{"txtReward", &R::txtReward},     {"txtDesc", &R::txtDesc},
                                        {"txtFill", &R::txtFill},         {"imgFill", &R::imgFill},
                                        {"imgComplete", &R::imgComplete}, {"btnComplete", &R::btnComplete},
                                        {"unActive", &R::unActive}};
    return table;
}

// The collect button's object stands for the row; a row without that button falls back to its own
// object.
engine::GameObject* AchievementItemArtView::PrimaryElement() const {
    return btnComplete ? Ui::ObjectOf(btnComplete) : gameObject();
}

const ArtFieldTable<AchievementCompleteArtWin>& AchievementCompleteArtWin::ArtFields() {
    using R = AchievementCompleteArtWin;
    static const ArtFieldTable<R> table{
        {"txtTip", &R::txtTip}, {"mTipFormat", &R::mTipFormat}, {"btnOK", &R::btnOK}};
    return table;
}

}  // namespace Kestrel
