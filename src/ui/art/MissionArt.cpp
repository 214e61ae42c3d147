/*
 * Maps UI element names in the mission window and its rows to the pointer members of their art
 * records, so ArtRecord can bind templates and find elements by name.
 */
#include "ui/art/MissionArt.h"

#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

const ArtFieldTable<MissionArtWin>& MissionArtWin::ArtFields() {
    using R = MissionArtWin;
    // ArtField asks at compile time whether OSAListArtView derives from engine::Component, which
    // needs the full class and not just the header's forward declaration.
    static const ArtFieldTable<R> table{{"btnClose", &R::btnClose}, {"mOSAListArtView", &R::mOSAListArtView}};
    return table;
}

const ArtFieldTable<MissionItemArtView>& MissionItemArtView::ArtFields() {
    using R = MissionItemArtView;
    static const ArtFieldTable<R> table{{"bg", &R::bg},
                                        {"txtDesc", &R::txtDesc},
                                        {"imgFill", &R::imgFill},
                                        {"btnComplete", &R::btnComplete},
                                        {"txtProgress", &R::txtProgress},
                                        {"imgReward", &R::imgReward}};
    return table;
}

}  // namespace Kestrel
