/*
 * Ties the named UI elements of the wheel, the shop and their items to pointer members of the art
 * records. Each table is a function-local static, built on the first call and shared by all
 * instances of its record.
 */
#include "ui/art/SpinShopArt.h"

#include "ui/core/UiElements.h"

namespace Kestrel {

const ArtFieldTable<SpinArtWin>& SpinArtWin::ArtFields() {
    using R = SpinArtWin;
    // spinParent is a plain GameObject, so looking it up returns that object itself, or nullptr
    // while it is unbound.
    static const ArtFieldTable<R> table{
        {"btnSpin", &R::btnSpin}, {"btnClose", &R::btnClose}, {"spinParent", &R::spinParent}};
    return table;
}

const ArtFieldTable<SpinItemArtView>& SpinItemArtView::ArtFields() {
    using R = SpinItemArtView;
    static const ArtFieldTable<R> table{{"imgIcon", &R::imgIcon}, {"txtCount", &R::txtCount}};
    return table;
}

const ArtFieldTable<ShopArtWin>& ShopArtWin::ArtFields() {
    using R = ShopArtWin;
    static const ArtFieldTable<R> table{{"btnClose", &R::btnClose},
                                        {"txtTimeTitle", &R::txtTimeTitle},
                                        {"mTimeItemPrefab", &R::mTimeItemPrefab},
                                        {"txtBoostTitle", &R::txtBoostTitle},
                                        {"mBoostItemPrefab", &R::mBoostItemPrefab}};
    return table;
}

const ArtFieldTable<ShopItemArtView>& ShopItemArtView::ArtFields() {
    using R = ShopItemArtView;
    static const ArtFieldTable<R> table{{"txtTitle", &R::txtTitle},
                                        {"imgIcon", &R::imgIcon},
                                        {"txtMul", &R::txtMul},
                                        {"button", &R::button},
                                        {"txtCost", &R::txtCost}};
    return table;
}

// ArtField calls this when another record's field points at a shop item, so a tap aimed at the
// item lands on its button. With no button bound, the item's own object stands in.
engine::GameObject* ShopItemArtView::PrimaryElement() const {
    return button ? Ui::ObjectOf(button) : gameObject();
}

}  // namespace Kestrel
