/*
 * Lets the player accept a preselected look for a hero level or watch a video to have another one
 * drawn. The static OpenWindow fills the model slots and marks the default choice. A watched video
 * starts a roulette that LogicUpdate steps until its time is up, and OK broadcasts the level with
 * mSelecteIndex. OK is disabled while the roulette runs, so a half-finished draw cannot be
 * confirmed.
 */
#include "ui/windows/HeroSelectWindow.h"

#include <algorithm>

#include "economy/data/DataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "ui/art/BallsArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/ModelShowView.h"

namespace Kestrel {

// Defined here, where ModelShowView is a complete type, because destroying its unique_ptr elements
// requires that.
HeroSelectWindow::HeroSelectWindow() = default;
HeroSelectWindow::~HeroSelectWindow() = default;

void HeroSelectWindow::OpenWindow(int32_t heroLV, const std::vector<std::string>& paths) {
    HeroSelectWindow* window = Instance();
    if (!window) return;
    // InitCtrl creates the views, so this has to come before the loop that fills them.
    window->CallInit();
    engine::Log::Info("OpenWindow {}", window->mModelShowViews.size());
    window->mHeroLV = heroLV;
    window->mStartRandom = false;
    // Paths beyond the number of slots are ignored.
    for (size_t i = 0; i < paths.size() && i < window->mModelShowViews.size(); ++i) {
        engine::Log::Info("HeroSelectWindow:{}=>{}", i, paths[i]);
        window->mModelShowViews[i]->SetData(paths[i], int32_t(i));
    }
    window->mSelecteIndex = window->mHeroSelectArtWin ? window->mHeroSelectArtWin->mDefaultIndex : 0;
    window->SelectIndex(window->mSelecteIndex);
    window->FinalSelectIndex(window->mSelecteIndex);
    window->SetOKClickable(true);
    OpenWindow();
}

void HeroSelectWindow::InitCtrl() {
    engine::Log::Info("InitCtrl");
    mHeroSelectArtWin = gameObject()->GetComponent<HeroSelectArtWin>();
    if (!mHeroSelectArtWin) {
        engine::Log::Error("HeroSelectWindow template has no HeroSelectArtWin");
        return;
    }
    for (ModelShowArtView* slot : mHeroSelectArtWin->mModelShowViews) {
        engine::Log::Info("InitCtrl xx");
        auto view = std::make_unique<ModelShowView>(slot);
        // Taken before the push, so the index equals the view's position in the vector; the select
        // methods compare against it.
        view->mIndex = int32_t(mModelShowViews.size());
        mModelShowViews.push_back(std::move(view));
    }
}

void HeroSelectWindow::InitMsg() {
    if (!mHeroSelectArtWin) return;
    Ui::OnClick(mHeroSelectArtWin->bntAD, this, &HeroSelectWindow::OnBtnAD);
    Ui::OnClick(mHeroSelectArtWin->btnOK, this, &HeroSelectWindow::OnOKClick);
}

void HeroSelectWindow::ClearMsg() {
    if (!mHeroSelectArtWin) return;
    Ui::OffClick(mHeroSelectArtWin->bntAD, this, &HeroSelectWindow::OnBtnAD);
    Ui::OffClick(mHeroSelectArtWin->btnOK, this, &HeroSelectWindow::OnOKClick);
}

void HeroSelectWindow::OnBtnAD() {
    DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_HeroSelect, [this] { OnReselect(); });
}

void HeroSelectWindow::OnReselect() {
    SetOKClickable(false);
    mStartRandom = true;
    mPassTime = 0.0f;
    mCurPassTime = 0.0f;
    mRandomInterval = mHeroSelectArtWin ? mHeroSelectArtWin->mBaseRandomInterval : 0.04f;
    // No view has index -1, so this clears all marks. mSelecteIndex itself is kept for the final
    // draw.
    SelectIndex(-1);
    FinalSelectIndex(-1);
}

void HeroSelectWindow::LogicUpdate() {
    if (!mStartRandom || !mHeroSelectArtWin) return;
    const float dt = engine::Time::DeltaTime();
    mPassTime += dt;
    mCurPassTime += dt;
    // The interval changes by mAccel per second, so a positive value slows the roulette down as it
    // runs.
    mRandomInterval += mHeroSelectArtWin->mAccel * dt;
    if (mCurPassTime < mRandomInterval) return;
    // Subtracting keeps the remainder: 0.05 elapsed against an interval of 0.042 leaves 0.008 for
    // the next step.
    mCurPassTime -= mRandomInterval;
    if (mPassTime >= mHeroSelectArtWin->RANDOM_TIME) {
        // mSelecteIndex still holds the choice from before the re-roll, so the new one differs.
        const int32_t index = RandomIndex(true);
        SelectIndex(index);
        FinalSelectIndex(index);
        mSelecteIndex = index;
        mStartRandom = false;
        SetOKClickable(true);
        return;
    }
    // Intermediate steps are only highlighted and may repeat; mSelecteIndex is not touched.
    const int32_t index = RandomIndex(false);
    SelectIndex(index);
    engine::Log::Info("randomIndex:{}", index);
}

void HeroSelectWindow::SelectIndex(int32_t index) {
    engine::Log::Info("OnSelected {}", index);
    for (auto& view : mModelShowViews)
        view->SetmIsSelected(view->mIndex == index);
}

void HeroSelectWindow::FinalSelectIndex(int32_t index) {
    engine::Log::Info("FinalSelectIndex {}", index);
    for (auto& view : mModelShowViews)
        view->SetmIsFinalSelected(view->mIndex == index);
}

// The smaller of the configured range and the slot count, but at least 1 so that the modulo in
// RandomIndex never divides by zero. A RANGE of 5 with 3 slots gives 3.
int32_t HeroSelectWindow::Range() const {
    int32_t range = mHeroSelectArtWin ? mHeroSelectArtWin->RANGE : 3;
    // A look without a slot could be chosen but never shown.
    if (!mModelShowViews.empty()) range = std::min(range, int32_t(mModelShowViews.size()));
    return std::max(range, 1);
}

int32_t HeroSelectWindow::RandomIndex(bool ignoreSlected) const {
    const int32_t range = Range();
    const int32_t value = engine::Random::Range(0, range);
    // Steps to the next index and wraps: with a range of 3 and a current choice of 2, drawing 2
    // gives 0. With a range of 1 there is no alternative, and 0 comes back again.
    if (ignoreSlected && value == mSelecteIndex) return (value + 1) % range;
    return value;
}

void HeroSelectWindow::OnOKClick() {
    // The views drop their data before listeners hear of the choice, which travels as level and
    // index only.
    for (auto& view : mModelShowViews)
        view->ClearData();
    EventManager::Broadcast(UIEventHeroSelected(mHeroLV, mSelecteIndex));
    CloseWindow();
}

void HeroSelectWindow::SetOKClickable(bool clickable) {
    if (mHeroSelectArtWin) Ui::SetInteractable(mHeroSelectArtWin->btnOK, clickable);
}

}  // namespace Kestrel
