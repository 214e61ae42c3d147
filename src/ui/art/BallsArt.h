#pragma once

#include <cstdint>
#include <vector>

#include "ui/art/ButtonArt.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Kestrel {

// One row of the ball list (BallsInfoItemView): a ball level's model, price and count, its lock,
// and its one-time free ball.
class BallsInfoItemArtView : public ArtRecord<BallsInfoItemArtView> {
public:
    static const ArtFieldTable<BallsInfoItemArtView>& ArtFields();
    engine::GameObject* PrimaryElement() const override;

    engine::Text* mCountTxt = nullptr;
    engine::Text* mPriceTxt = nullptr;
    engine::Image* mLock = nullptr;
    engine::GameObject* mUnlock = nullptr;  // shown for a reached level; the model goes under it
    engine::Button* mBtnReward = nullptr;
    engine::Image* mAD = nullptr;
};

// The ball list (BallsInfoWindow): `mItem` is the row template the window copies per level.
class BallsInfoArtWin : public ArtRecord<BallsInfoArtWin> {
public:
    static const ArtFieldTable<BallsInfoArtWin>& ArtFields();

    engine::Button* mCloseBtn = nullptr;
    BallsInfoItemArtView* mItem = nullptr;
};

// The look selection (HeroSelectWindow) and its re-roll tuning.
class HeroSelectArtWin : public ArtRecord<HeroSelectArtWin> {
public:
    static const ArtFieldTable<HeroSelectArtWin>& ArtFields();

    engine::Button* bntAD = nullptr;
    engine::Button* btnOK = nullptr;
    std::vector<ModelShowArtView*> mModelShowViews;
    int32_t mDefaultIndex = 0;
    int32_t RANGE = 3;                  // candidate looks
    float RANDOM_TIME = 2.0f;           // seconds a re-roll runs
    float mBaseRandomInterval = 0.04f;  // seconds of the first highlight step
    float mAccel = 0.1f;                // seconds the step grows by per second
};

}  // namespace Kestrel
