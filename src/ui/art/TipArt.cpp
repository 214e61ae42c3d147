/*
 * Builds the name-to-member tables of the guide, news, gift and gold item records. ArtFields is
 * static and needs no record: an entry is a pointer to a member, and a record comes in only when
 * that pointer is applied to one.
 */
#include "ui/art/TipArt.h"

#include "ui/core/UiElements.h"

namespace Kestrel {

const ArtFieldTable<TipGuideArtWin>& TipGuideArtWin::ArtFields() {
    using R = TipGuideArtWin;
    static const ArtFieldTable<R> table{{"btnClose", &R::btnClose},
                                        {"imgIcon", &R::imgIcon},
                                        {"txtDesc", &R::txtDesc},
                                        {"btnOK", &R::btnOK},
                                        {"txtBtn", &R::txtBtn}};
    return table;
}

const ArtFieldTable<TipNewsArtWin>& TipNewsArtWin::ArtFields() {
    using R = TipNewsArtWin;
    static const ArtFieldTable<R> table{
        {"txtNewsTitle", &R::txtNewsTitle}, {"txtNewsDesc", &R::txtNewsDesc}, {"btnOK", &R::btnOK}};
    return table;
}

const ArtFieldTable<TipGiftArtWin>& TipGiftArtWin::ArtFields() {
    using R = TipGiftArtWin;
    // The video button with its two texts and the plain btnOK are separate entries, so both ways
    // of taking the gift sit in one record.
    static const ArtFieldTable<R> table{
        {"imgIcon", &R::imgIcon}, {"txtDesc", &R::txtDesc},   {"txtRewardCount", &R::txtRewardCount},
        {"btnAD", &R::btnAD},     {"txtAdMul", &R::txtAdMul}, {"txtADReward", &R::txtADReward},
        {"btnOK", &R::btnOK}};
    return table;
}

const ArtFieldTable<TipGoldItemArtWin>& TipGoldItemArtWin::ArtFields() {
    using R = TipGoldItemArtWin;
    static const ArtFieldTable<R> table{
        {"btnSell", &R::btnSell}, {"txtCount", &R::txtCount}, {"imgIcon", &R::imgIcon}};
    return table;
}

}  // namespace Kestrel
