#pragma once

#include <memory>

#include "ui/core/BaseWindowWrapper.h"
#include "ui/lists/ListAdapter.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class AchievementArtWin;
class AchievementCompleteArtWin;
class AchievementData;
class AchievementItemArtView;
struct LGAchievementCanComplete;
struct LGAchievementCompleted;

// What one row of the achievement list shows.
struct AchievementListItemVM {
    std::shared_ptr<AchievementData> mAchievementData;
};

// One visible row: the goal, its progress and reward, and the collect button once it is reached.
class AchievementListItemVH {
public:
    void CollectViews(engine::GameObject* root);
    void UpdateViews(const AchievementListItemVM& model);
    void Refresh();
    void OnCompleteClick();

    int ItemIndex = -1;
    AchievementItemArtView* mItemView = nullptr;
    std::shared_ptr<AchievementData> mData;
};

class AchievementListAdapter : public ListAdapter<AchievementListItemVM, AchievementListItemVH> {};

// The current factory's achievements, opened from the guide tip.
class AchievementV2Window : public BaseWindowWrapper<AchievementV2Window> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnInitData();
    void OnCloseClick();

    AchievementArtWin* mAchievementArtWin = nullptr;
    AchievementListAdapter* mAchievementListAdapter = nullptr;

private:
    void OnCanComplete(const LGAchievementCanComplete&);
    void OnCompleted(const LGAchievementCompleted& e);
};

// The notice of a collected achievement: its factory and the profit it adds; OK closes it and asks
// for an interstitial.
class AchievementCompleteWindow : public BaseWindowWrapper<AchievementCompleteWindow> {
public:
    static void ShowComplete(const AchievementData& data);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOKClick();

    AchievementCompleteArtWin* mAchievementCompleteArtWin = nullptr;
};

}  // namespace Kestrel
