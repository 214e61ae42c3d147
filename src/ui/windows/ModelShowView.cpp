/*
 * Runs one model slot: it borrows a display model from the pool, places it in the slot's container
 * and gives it back when the slot is cleared or refilled. The turning acts on the container and
 * not on the model, so models can be swapped without carrying a rotation back to the pool.
 * SetmIsFinalSelected starts and stops the turning, and mSpin holds the running tween. Clicks only
 * raise mOnSelected; the listener decides what is selected.
 */
#include "ui/windows/ModelShowView.h"

#include <bit>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenDriver.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"
#include "ui/art/ButtonArt.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

namespace {
constexpr int kUiLayer = 5;

// The layer a mask names: its lowest layer (an empty mask names the first).
int LayerOfMask(int32_t mask) {
    // Mask 40 is binary 101000, so its lowest set bit gives layer 3. Zero is handled apart because
    // countr_zero would return 32, which is no bit of the mask.
    return mask == 0 ? 0 : std::countr_zero(uint32_t(mask));
}

engine::Transform* ContainerOf(const ModelShowArtView* art) {
    return art && art->mModelRotateContainer ? &art->mModelRotateContainer->transform() : nullptr;
}

void KillTweens(engine::Transform* container) {
    if (engine::TweenDriver* tweens = engine::TweenDriver::Current(); tweens && container)
        tweens->Kill(container);
}
}  // namespace

ModelShowView::ModelShowView(ModelShowArtView* art) : mModelShowArtView(art) {
    if (art) Ui::OnClick(art->mMainBtn, this, &ModelShowView::OnClick);
}

void ModelShowView::SetData(const std::string& path, int32_t index) {
    // Returns the former model first; otherwise the pointer to it would be lost below.
    ClearData();
    mIndex = index;
    ModelShowArtView* art = mModelShowArtView;
    engine::GameObject* container = art ? art->mModelRotateContainer : nullptr;
    if (container) {
        mModel = ObjectPool::Instance()->Get(path, container, true);
        if (mModel) {
            mModel->transform().SetLocalPosition(glm::vec3(0.0f));
            // The quaternion takes w first, so this is no rotation. Pooled models may still carry
            // the placement of their last use.
            mModel->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            mModel->transform().SetLocalScale(glm::vec3(1.0f));
            Util::SetLayerRecursively(mModel, kUiLayer);
        }
        KillTweens(&container->transform());
        if (art->mIsRotate) StartSpin();
    }
    SetmIsSelected(false);
    // Goes through RewindSpin, so a newly filled slot rests at its start angle.
    SetmIsFinalSelected(false);
}

void ModelShowView::ClearData() {
    KillTweens(ContainerOf(mModelShowArtView));
    // Drops the handle of the stopped tween, so StartSpin does not take it for a running one.
    mSpin = {};
    if (!mModel) return;
    // Takes the model off the UI layer before it goes back. Without an art record the mask is 1,
    // which gives layer 0.
    Util::SetLayerRecursively(mModel, LayerOfMask(mModelShowArtView ? mModelShowArtView->mModelLayer : 1));
    ObjectPool::Instance()->Recycle(mModel, true);
    mModel->transform().SetLocalScale(glm::vec3(1.0f));
    mModel = nullptr;
}

void ModelShowView::SetmIsSelected(bool selected) {
    mSelected = selected;
    if (mModelShowArtView) Ui::SetShown(mModelShowArtView->mSelectedEffect, selected);
}

void ModelShowView::SetmIsFinalSelected(bool finalSelected) {
    mFinalSelected = finalSelected;
    if (mModelShowArtView) Ui::SetShown(mModelShowArtView->mFinalSelectEffect, finalSelected);
    if (finalSelected)
        StartSpin();
    else
        RewindSpin();
}

void ModelShowView::OnClick() {
    mOnSelected.Invoke(mIndex);
}

void ModelShowView::StartSpin() {
    engine::Transform* container = ContainerOf(mModelShowArtView);
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    // A spin already running is left alone, so choosing the same slot again does not make the
    // model jump back to its start angle.
    if (!container || !tweens || !mModelShowArtView->mIsRotate || mSpin.IsActive()) return;
    const ModelShowArtView& art = *mModelShowArtView;
    // The art's angles are in degrees and glm wants radians, while the tween below takes degrees.
    // A start of 30 and an end of 390 turn the model by 360 in each loop.
    container->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, art.mStartAngleY, 0.0f))));
    // Each loop goes on from where the last ended, so the model keeps turning one way.
    mSpin = tweens
                ->LocalRotateBy(container, glm::vec3(0.0f, art.mEndAngleY - art.mStartAngleY, 0.0f),
                                art.mRotateTime)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
}

void ModelShowView::RewindSpin() {
    engine::Transform* container = ContainerOf(mModelShowArtView);
    mSpin.Kill();
    mSpin = {};
    // A slot that does not rotate keeps the container's own angle.
    if (container && mModelShowArtView->mIsRotate)
        container->SetLocalRotation(
            glm::quat(glm::radians(glm::vec3(0.0f, mModelShowArtView->mStartAngleY, 0.0f))));
}

}  // namespace Kestrel
