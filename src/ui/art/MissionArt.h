#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/art/ButtonArt.h"
#include "ui/core/ArtRecord.h"

namespace Kestrel {

class OSAListArtView;

// The mission list: one row per mission slot in use.
class MissionArtWin : public ArtRecord<MissionArtWin> {
public:
    static const ArtFieldTable<MissionArtWin>& ArtFields();

    engine::Button* btnClose = nullptr;
    OSAListArtView* mOSAListArtView = nullptr;
};

// One mission row. Everything shown sits on `bg`, which slides out when the mission is collected and
// in when the next one takes the row.
class MissionItemArtView : public ArtRecord<MissionItemArtView> {
public:
    static const ArtFieldTable<MissionItemArtView>& ArtFields();

    engine::RectTransform* bg = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Image* imgFill = nullptr;
    ConditionBtnArtView* btnComplete = nullptr;
    // Beside the fill: progress and target as numbers, and the reward's currency.
    engine::Text* txtProgress = nullptr;
    engine::Image* imgReward = nullptr;
};

}  // namespace Kestrel
