/*
 * Ties four field names to the matching members in one static table, which is built at the first
 * call and returned by reference from then on.
 */
#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

const ArtFieldTable<OSAListArtView>& OSAListArtView::ArtFields() {
    static const ArtFieldTable<OSAListArtView> fields{{"mScrollRect", &OSAListArtView::mScrollRect},
                                                      {"mItemPrefab", &OSAListArtView::mItemPrefab},
                                                      {"mPadding", &OSAListArtView::mPadding},
                                                      {"mSpacing", &OSAListArtView::mSpacing}};
    return fields;
}

}  // namespace Kestrel
