#pragma once

#include "ui/art/ButtonArt.h"

namespace Kestrel {

// The guide tip: a note that points the player at another feature.
class TipGuideArtWin : public ArtRecord<TipGuideArtWin> {
public:
    static const ArtFieldTable<TipGuideArtWin>& ArtFields();

    engine::Button* btnClose = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Button* btnOK = nullptr;
    engine::Text* txtBtn = nullptr;
};

class TipNewsArtWin : public ArtRecord<TipNewsArtWin> {
public:
    static const ArtFieldTable<TipNewsArtWin>& ArtFields();

    engine::Text* txtNewsTitle = nullptr;
    engine::Text* txtNewsDesc = nullptr;
    engine::Button* btnOK = nullptr;
};

// The cash gift: taken as it is, or ten times over for a video.
class TipGiftArtWin : public ArtRecord<TipGiftArtWin> {
public:
    static const ArtFieldTable<TipGiftArtWin>& ArtFields();

    engine::Image* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtRewardCount = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Text* txtAdMul = nullptr;
    engine::Text* txtADReward = nullptr;
    engine::Button* btnOK = nullptr;
};

// The gold item: a gold ball the player sells for cash.
class TipGoldItemArtWin : public ArtRecord<TipGoldItemArtWin> {
public:
    static const ArtFieldTable<TipGoldItemArtWin>& ArtFields();

    engine::Button* btnSell = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Image* imgIcon = nullptr;
};

}  // namespace Kestrel
