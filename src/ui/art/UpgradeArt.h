#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/core/ArtRecord.h"

namespace Kestrel {

class OSAListArtView;

// The research list: two tabs (this factory's upgrades, the epic ones) over one list.
class UpgradeArtWin : public ArtRecord<UpgradeArtWin> {
public:
    static const ArtFieldTable<UpgradeArtWin>& ArtFields();

    engine::Button* btnClose = nullptr;
    engine::Button* btnCommon = nullptr;
    engine::Button* btnEpic = nullptr;
    OSAListArtView* mOSAListArtView = nullptr;
};

// One row of the research list.
class UpgradeItemArtView : public ArtRecord<UpgradeItemArtView> {
public:
    static const ArtFieldTable<UpgradeItemArtView>& ArtFields();

    engine::GameObject* imgOver = nullptr;  // shown instead of the buy button at the top level
    engine::Image* imgIcon = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Image* imgFill = nullptr;
    engine::Text* txtFill = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Image* imgCost = nullptr;
    engine::Button* btnFree = nullptr;
    engine::Text* txtFreeCount = nullptr;
};

}  // namespace Kestrel
