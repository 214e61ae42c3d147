#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class AdvertisementBtn;
class SpinArtWin;
class SpinItemArtView;
class SpinInfo;

// One segment of the wheel: the prize it shows and the angle it sits at on the wheel.
class SpinView {
public:
    explicit SpinView(SpinItemArtView* art) : mSpinItemArtView(art) {}

    // Turns the segment to `angleDegrees` on the wheel and shows the prize's icon and amount.
    void SetData(float angleDegrees, const SpinInfo* info);
    // Hides a segment the wheel has no prize for.
    void Clear();

    // UI rects do not turn: the segment is drawn upright at its place on the turning wheel.
    void Place(float wheelDegrees);

    SpinItemArtView* mSpinItemArtView = nullptr;
    const SpinInfo* spinInfo = nullptr;
    float angle = 0.0f;
    float mRadius = 0.0f;  // how far from the wheel's centre the template put the segment
};

// The lucky wheel. Every spin costs a rewarded video; the wheel turns three times and on to the drawn
// prize in three seconds, then pays it (also when the window was closed meanwhile).
class SpinWindow : public BaseWindowWrapper<SpinWindow> {
public:
    static constexpr float kSpinSecs = 3.0f;
    static constexpr float kFullTurns = 1080.0f;

    SpinWindow();
    ~SpinWindow() override;

    void InitCtrl() override;
    void OnPreOpen() override;
    void LogicUpdate() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshBtn();
    void RefreshList();
    void OnCloseClick();
    void OnSpinClick(bool isAD);
    void StartSpin();
    bool IsSpinning() const { return tweener.IsActive(); }

    SpinArtWin* mSpinArtWin = nullptr;
    std::unique_ptr<AdvertisementBtn> btnSpin;
    // The wheel's own tween (the window's open and close animations keep theirs in BaseWindow).
    engine::Tween tweener;
    std::vector<SpinView> viewList;
    // Spins whose prize has been paid, for scripts and the summary.
    static inline int64_t sSpinCount = 0;

private:
    void OnSpinEnd(int32_t drawnIndex);
};

}  // namespace Kestrel
