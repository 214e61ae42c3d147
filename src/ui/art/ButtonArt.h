#pragma once

#include <string>

#include "ui/core/ArtRecord.h"

namespace engine {
class Button;
class Text;
class Image;
class RectTransform;
}  // namespace engine

namespace Kestrel {

// A cost button with a video fallback (FreeBtn).
class FreeBtnArtView : public ArtRecord<FreeBtnArtView> {
public:
    static const ArtFieldTable<FreeBtnArtView>& ArtFields();
    engine::GameObject* PrimaryElement() const override;

    engine::Button* btnMain = nullptr;
    engine::Text* txtSubDesc = nullptr;
    engine::Text* txtCost = nullptr;
    engine::GameObject* goADInfo = nullptr;
    engine::Text* txtAdDesc = nullptr;
};

// A condition button with a video fallback (ConditionBtn).
class ConditionBtnArtView : public ArtRecord<ConditionBtnArtView> {
public:
    static const ArtFieldTable<ConditionBtnArtView>& ArtFields();
    engine::GameObject* PrimaryElement() const override;

    engine::Button* btnMain = nullptr;
    engine::Text* txtReward = nullptr;
    engine::GameObject* goADInfo = nullptr;
};

// A button with a count-down (the flying-bonus buttons of the main window).
class TimeBtnArtView : public ArtRecord<TimeBtnArtView> {
public:
    static const ArtFieldTable<TimeBtnArtView>& ArtFields();
    engine::GameObject* PrimaryElement() const override;

    engine::Button* btnMain = nullptr;
    engine::Text* txtLeftTime = nullptr;
};

// A bar with the time left (the boost bars).
class TimeProgressArtView : public ArtRecord<TimeProgressArtView> {
public:
    static const ArtFieldTable<TimeProgressArtView>& ArtFields();

    engine::Image* imgProgress = nullptr;
    engine::Text* txtLeftTime = nullptr;
};

// The button that opens a tip (TipBtnView).
class TipBtnArtView : public ArtRecord<TipBtnArtView> {
public:
    static const ArtFieldTable<TipBtnArtView>& ArtFields();
    engine::GameObject* PrimaryElement() const override;

    engine::Button* btnTip = nullptr;
    engine::Image* imgIcon = nullptr;
};

// A slot that shows a turning display model (the new-level notice).
class ModelShowArtView : public ArtRecord<ModelShowArtView> {
public:
    static const ArtFieldTable<ModelShowArtView>& ArtFields();

    engine::Button* mMainBtn = nullptr;
    engine::GameObject* mModelRotateContainer = nullptr;
    engine::GameObject* mSelectedEffect = nullptr;
    engine::GameObject* mFinalSelectEffect = nullptr;
    bool mIsRotate = true;
    float mStartAngleY = 0.0f;
    float mEndAngleY = 360.0f;
    float mRotateTime = 5.0f;
    int32_t mModelLayer = 1;  // layer mask: the layer a returned model goes back to (the first)
};

}  // namespace Kestrel
