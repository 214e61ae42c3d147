#pragma once

#include "framework/events/FlyRewardType.h"
#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class FlyRewardArtWin;

// The flying-bonus offer: names the reward and grants it when the player watches a rewarded video.
class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
public:
    using BaseWindowWrapper::OpenWindow;
    // Prepares the offer of `type` and opens the window.
    static void OpenWindow(FlyRewardType type);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void Prepare(FlyRewardType type);
    void RefreshAddHeroByAD();
    void RefreshSpecial();
    void OnAdClick();
    void SuccessAD();
    void OnCloseClick();

    FlyRewardArtWin* mFlyRewardArtWin = nullptr;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    double reward = 0.0;
    engine::GameObject* mHeroModelOfAdBtn = nullptr;
};

}  // namespace Kestrel
