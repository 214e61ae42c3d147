#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "localization/LanguageCode.h"
#include "ui/core/BaseWindowWrapper.h"
#include "ui/lists/ListAdapter.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class ConditionBtn;
class MissionArtWin;
class MissionInfo;
class MissionItemArtView;
struct LGMissionChange;
struct LGMissionReward;

// What one row of the mission list shows.
struct MissionListItemVM {
    MissionInfo* mMissionInfo = nullptr;  // a slot of the mission manager, which lives for the run
};

// One visible mission row: the goal with its progress and the claim button, which offers a video
// to skip a mission not yet done. A collected mission slides out to the right; the next one that
// takes the row slides in from the left.
class MissionListItemVH {
public:
    static constexpr float kSlideSecs = 0.5f;

    MissionListItemVH();
    ~MissionListItemVH();

    void CollectViews(engine::GameObject* root);
    void UpdateViews(const MissionListItemVM& model) { SetData(model.mMissionInfo); }
    void SetData(MissionInfo* mission);
    void Refresh();
    void OnCompleteClick(bool isAD);
    void RemoveMissionItem(std::function<void()> onRemove);
    bool IsSliding() const { return tweener.IsActive(); }

    int ItemIndex = -1;
    MissionItemArtView* mMissionItemArtView = nullptr;
    std::unique_ptr<ConditionBtn> btnComplete;
    MissionInfo* missionInfo = nullptr;
    engine::Tween tweener;
    float offsetBgX = 750.0f;
    bool mSlideIn = false;

private:
    void SetBgX(float x);
    void TweenBgTo(float from, float to, std::function<void()> onDone);
};

class MissionListAdapter : public ListAdapter<MissionListItemVM, MissionListItemVH> {};

// The mission list, opened from the mission guide: the slots in use, each claimable once done.
class MissionV2Window : public BaseWindowWrapper<MissionV2Window> {
public:
    void InitCtrl() override;
    void OnPreOpen() override { OnInitData(); }
    void InitMsg() override;
    void ClearMsg() override;
    void LogicUpdate() override;

    void OnInitData();
    void OnCloseClick();

    MissionArtWin* mMissionArtWin = nullptr;
    MissionListAdapter* mMissionListAdapter = nullptr;

private:
    void OnMissionChange(const LGMissionChange&);
    void OnMissionReward(const LGMissionReward& e);
    void OnLanguageChanged(LanguageCode) { mRowsChanged = true; }
    bool mRowsChanged = false;  // progress moved: the rows are redrawn once this frame
};

}  // namespace Kestrel
