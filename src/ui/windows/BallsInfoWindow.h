#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/core/BaseWindowWrapper.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class BallsInfoArtWin;
class BallsInfoItemArtView;

// One row of the ball list: the model of a ball level, what such a ball earns per score, how many
// the current factory has, and the level's one-time free ball for a rewarded video.
class BallsInfoItemView {
public:
    explicit BallsInfoItemView(BallsInfoItemArtView* art) : mBallsInfoItemArtView(art) {}

    void SetData(int32_t level);
    void Refresh();
    void ShowModel(int32_t level);
    void OnReward();
    // Unhooks the reward button and returns the model to the pool.
    void ClearModel();

    BallsInfoItemArtView* mBallsInfoItemArtView = nullptr;
    engine::GameObject* mModel = nullptr;
    int32_t mLevel = 0;

private:
    void OnRewardWatched();
    void ReleaseModel();
};

// The ball list the main window opens: one row per ball level 1 to 8, rebuilt from the current
// factory at every open.
class BallsInfoWindow : public BaseWindowWrapper<BallsInfoWindow> {
public:
    static constexpr int32_t kLevels = 8;
    static constexpr int32_t kColumns = 2;  // rows are laid out as a grid over the row template's parent

    static void OpenWin();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();

    BallsInfoArtWin* mBallsInfoArtWin = nullptr;
    std::vector<std::unique_ptr<BallsInfoItemView>> mItems;
};

}  // namespace Kestrel
