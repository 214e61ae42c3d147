/*
 * Supplies the name-to-member tables through which ArtRecord binds and looks up the elements of
 * the research window and its rows.
 */
#include "ui/art/UpgradeArt.h"

#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

const ArtFieldTable<UpgradeArtWin>& UpgradeArtWin::ArtFields() {
    using R = UpgradeArtWin;
    // The strings are the lookup keys: renaming a member does not change what callers ask for, but
    // changing a string does.
    static const ArtFieldTable<R> table{{"btnClose", &R::btnClose},
                                        {"btnCommon", &R::btnCommon},
                                        {"btnEpic", &R::btnEpic},
                                        {"mOSAListArtView", &R::mOSAListArtView}};
    return table;
}

const ArtFieldTable<UpgradeItemArtView>& UpgradeItemArtView::ArtFields() {
    using R = UpgradeItemArtView;
    // imgOver is held as a GameObject, not an Image, so its lookup returns the pointer directly.
    static const ArtFieldTable<R> table{
        {"imgOver", &R::imgOver}, {"imgIcon", &R::imgIcon},       {"txtLv", &R::txtLv},
        {"txtName", &R::txtName}, {"txtDesc", &R::txtDesc},       {"imgFill", &R::imgFill},
        {"txtFill", &R::txtFill}, {"btnUpgrade", &R::btnUpgrade}, {"txtCost", &R::txtCost},
        {"imgCost", &R::imgCost}, {"btnFree", &R::btnFree},       {"txtFreeCount", &R::txtFreeCount}};
    return table;
}

}  // namespace Kestrel
