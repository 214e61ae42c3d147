#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class HeroSelectArtWin;
class ModelShowView;

// Offers the looks of one ball level side by side. A rewarded video re-rolls the choice: a
// highlight runs over the models, slowing down, and stops on a look other than the one before.
// OK reports the chosen look (UIEventHeroSelected) and closes.
class HeroSelectWindow : public BaseWindowWrapper<HeroSelectWindow> {
public:
    HeroSelectWindow();
    ~HeroSelectWindow() override;
    using BaseWindowWrapper::OpenWindow;
    // `paths` are the resource paths of the candidate models, one per slot in order.
    static void OpenWindow(int32_t heroLV, const std::vector<std::string>& paths);

    void InitCtrl() override;
    void LogicUpdate() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnBtnAD();
    void OnReselect();
    void SelectIndex(int32_t index);
    void FinalSelectIndex(int32_t index);
    int32_t RandomIndex(bool ignoreSlected) const;
    void OnOKClick();

    HeroSelectArtWin* mHeroSelectArtWin = nullptr;
    std::vector<std::unique_ptr<ModelShowView>> mModelShowViews;
    int32_t mSelecteIndex = 0;
    int32_t mHeroLV = 0;
    bool mStartRandom = false;
    float mPassTime = 0.0f;
    float mCurPassTime = 0.0f;
    float mRandomInterval = 0.0f;

private:
    int32_t Range() const;
    void SetOKClickable(bool clickable);
};

}  // namespace Kestrel
