#pragma once

#include <memory>

#include "localization/LanguageCode.h"
#include "refdata/RefEnums.h"
#include "ui/core/BaseWindowWrapper.h"
#include "ui/lists/ListAdapter.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class UpgradeArtWin;
class UpgradeInfo;
class UpgradeItemArtView;
struct LGEventResearchRefresh;
struct LGCoinOptChange;

// What one row of the research list shows.
struct UpgradeListItemVM {
    std::shared_ptr<UpgradeInfo> mData;
};

// One visible row of the research list: buy a level for cash or diamonds, or for a video when cash
// is short.
class UpgradeListItemVH {
public:
    void CollectViews(engine::GameObject* root);
    void UpdateViews(const UpgradeListItemVM& model);
    void Refresh();
    void OnUpgradeClick();
    void OnFreeClick();

    int ItemIndex = -1;
    UpgradeItemArtView* mItemView = nullptr;
    std::shared_ptr<UpgradeInfo> upgradeInfo;
};

class UpgradeListAdapter : public ListAdapter<UpgradeListItemVM, UpgradeListItemVH> {};

// The research list ("upgrades"), opened from the guide tip: this factory's common upgrades or every
// epic one, by tab; the tab is kept across openings.
class UpgradeV2Window : public BaseWindowWrapper<UpgradeV2Window> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void SelectBtn(UpgradeType type);
    void OnInitData();
    void OnCommonClick();
    void OnEpicClick();
    void OnCloseClick();

    UpgradeArtWin* mUpgradeArtWin = nullptr;
    UpgradeType mUpgradeType = UpgradeType::Common;
    UpgradeListAdapter* mUpgradeListAdapter = nullptr;

private:
    void RefreshRows();
    void OnResearchRefresh(const LGEventResearchRefresh&);
    void OnCoinOptChange(const LGCoinOptChange&);
    void OnLanguageChanged(LanguageCode);
};

}  // namespace Kestrel
