/*
 * Shows a grid of ball levels with price, count, model and a free-ball offer, all taken from the
 * current factory. InitCtrl copies the row template once, and OnPreOpen then gives the rows their
 * levels and has them redrawn. A tap on a row's reward button leads through OnReward and a video
 * to OnRewardWatched, which places the ball and redraws the row. Models are borrowed from the
 * object pool, and the close button hands them back before the window closes.
 */
#include "ui/windows/BallsInfoWindow.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"
#include "localization/I18N.h"
#include "localization/I18NText.h"
#include "ui/art/BallsArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/MsgTipWindow.h"

namespace Kestrel {

namespace {
constexpr int kUiLayer = 5;

// Null when there is no factory data manager or it has no current factory, so callers have to
// check the result.
FactoryInfo* CurrentFactory() {
    return FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
}

// Puts row `index` in its cell of a grid of `columns` over the parent's rect, the template's cell
// being the first.
void PlaceInGrid(engine::RectTransform* row, const engine::RectTransform* first, glm::vec2 parentSize,
                 int index, int columns, int rows) {
    if (!row || !first) return;
    // One cell is an equal share of the parent: an area of 600 by 800 with 2 columns and 4 rows
    // gives cells of 300 by 200.
    const glm::vec2 pitch(parentSize.x / float(columns), parentSize.y / float(rows));
    const glm::vec2 origin = first->AnchoredPosition();
    // Index 5 with 2 columns is column 1 of row 2, both counted from zero. With cells of 300 by
    // 200 it lands 300 to the right of the first cell and 400 below it; y is negative because rows
    // run downwards.
    row->SetAnchoredPosition(origin +
                             glm::vec2(pitch.x * float(index % columns), -pitch.y * float(index / columns)));
}
}  // namespace

// --- Row ---

void BallsInfoItemView::SetData(int32_t level) {
    mLevel = level;
    // Adding the same handler again keeps one, so a row never asks for two videos per tap.
    if (mBallsInfoItemArtView)
        Ui::OnClick(mBallsInfoItemArtView->mBtnReward, this, &BallsInfoItemView::OnReward);
    Refresh();
}

void BallsInfoItemView::Refresh() {
    BallsInfoItemArtView* art = mBallsInfoItemArtView;
    if (!art) return;
    FactoryInfo* factory = CurrentFactory();
    // With no factory the price is worked out for factory 1, so the text is still filled. The row
    // then takes the locked branch below.
    const int32_t facID = factory ? factory->RefFactoryID() : 1;
    Util::SetText(art->mPriceTxt, "+" + FrameworkUtil::ShortStr(FactoryInfo::UnitPriceExpr(facID, mLevel)));
    // The title keeps its own key and only gets a new argument, so the wording stays with the
    // localization.
    if (auto* title = Util::GetChildControl<I18NText>(art->gameObject(), "Level"))
        title->SetKey(title->_key, {std::to_string(mLevel)});
    // Levels up to the factory's maximum are open. With a maximum of 3, row 3 shows its model and
    // count, while row 4 is locked, shows 0 and gives back any model it still holds from another
    // factory.
    if (!factory || mLevel > factory->CurMaxHeroLevel()) {
        Ui::SetShown(art->mAD, false);
        Ui::SetInteractable(art->mBtnReward, false);
        Util::SetText(art->mCountTxt, "0");
        Ui::SetShown(art->mLock, true);
        Ui::SetShown(art->mUnlock, false);
        ReleaseModel();
        return;
    }
    // The level's free ball is a video offer: gone once taken, and never offered without videos.
    const bool offered = !factory->HeroLevel2RewardKey(mLevel).Val() && !DataMgr::sRewardVideosOff;
    Ui::SetShown(art->mAD, offered);
    Ui::SetInteractable(art->mBtnReward, offered);
    Util::SetText(art->mCountTxt, std::to_string(factory->HeroCountOfLevel(mLevel)));
    Ui::SetShown(art->mLock, false);
    Ui::SetShown(art->mUnlock, true);
    ShowModel(mLevel);
}

void BallsInfoItemView::ShowModel(int32_t level) {
    // Refresh also runs after a reward, when a model is already in place. Without this release the
    // old one would stay under the holder and its pointer would be lost.
    ReleaseModel();
    FactoryInfo* factory = CurrentFactory();
    engine::GameObject* holder = mBallsInfoItemArtView ? mBallsInfoItemArtView->mUnlock : nullptr;
    if (!factory || !holder) return;
    mModel = ObjectPool::Instance()->Get(factory->HeroLevel2ShowPrefab(level), holder, true);
    if (!mModel) return;
    // A pooled model can carry the placement of its last use, so position, rotation and scale are
    // all set anew.
    mModel->transform().SetLocalPosition(glm::vec3(0.0f));
    mModel->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    mModel->transform().SetLocalScale(glm::vec3(1.0f));
    Util::SetLayerRecursively(mModel, kUiLayer);
}

void BallsInfoItemView::OnReward() {
    FactoryInfo* factory = CurrentFactory();
    // The conditions behind the offer are checked again, as they may have changed since the row
    // was last drawn.
    if (!factory || factory->HeroLevel2RewardKey(mLevel).Val() || DataMgr::sRewardVideosOff) return;
    // A full board cannot take the ball: no video is asked for, and the free ball stays on offer.
    if (!factory->CanADSummonUp().mSuccess) {
        MsgTipWindow::ShowTip(I18N::Instance()->getValue("Tip_SummonFailed"));
        return;
    }
    DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_MyBallReward, [this] { OnRewardWatched(); });
}

void BallsInfoItemView::OnRewardWatched() {
    // The video ran between the tap and this call, so the factory is looked up again instead of
    // being carried over from OnReward.
    FactoryInfo* factory = CurrentFactory();
    if (!factory) return;
    // The level's one free ball counts as taken only once a ball has been placed: if the board
    // filled up while the video ran, the offer stays.
    if (factory->OnSuccessUpSummon(mLevel, true))
        factory->HeroLevel2RewardKey(mLevel).SetVal(true);
    else
        MsgTipWindow::ShowTip(I18N::Instance()->getValue("Tip_SummonFailed"));
    Refresh();
}

void BallsInfoItemView::ClearModel() {
    // The handler is added again by SetData at the next opening, so the row stays usable after
    // this.
    if (mBallsInfoItemArtView && mBallsInfoItemArtView->mBtnReward)
        mBallsInfoItemArtView->mBtnReward->onClick.Clear();
    ReleaseModel();
}

void BallsInfoItemView::ReleaseModel() {
    // The pointer is cleared at the end, so a second call, such as ClearModel on a locked row,
    // does nothing.
    if (!mModel) return;
    // Undoes the layer set in ShowModel, since the pool may hand the model to a user outside the
    // UI.
    Util::SetLayerRecursively(mModel, 0);
    ObjectPool::Instance()->Recycle(mModel, true);
    mModel->transform().SetLocalScale(glm::vec3(1.0f));
    mModel = nullptr;
}

// --- Window ---

void BallsInfoWindow::OpenWin() {
    OpenWindow();
}

void BallsInfoWindow::InitCtrl() {
    mBallsInfoArtWin = gameObject()->GetComponent<BallsInfoArtWin>();
    BallsInfoItemArtView* item = mBallsInfoArtWin ? mBallsInfoArtWin->mItem : nullptr;
    if (!item) {
        engine::Log::Error("BallsInfoWindow template has no BallsInfoArtWin with a row template mItem");
        return;
    }
    engine::GameObject* itemObject = item->gameObject();
    auto* first = itemObject->GetComponent<engine::RectTransform>();
    auto* parent =
        itemObject->Parent() ? itemObject->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    const glm::vec2 area = parent ? parent->SizeDelta() : glm::vec2(0.0f);
    // Rounds up so that a last row that is not full still counts: 8 levels in 2 columns give (8 +
    // 2 - 1) / 2 = 4 rows, and 7 levels would give 4 as well.
    const int rows = (kLevels + kColumns - 1) / kColumns;
    for (int32_t i = 0; i < kLevels; ++i) {
        engine::GameObject* row = CopyElement(itemObject);
        auto* art = row ? row->GetComponent<BallsInfoItemArtView>() : nullptr;
        if (!art) {
            engine::Log::Error("BallsInfoWindow: row {} could not be made", i + 1);
            continue;
        }
        row->SetName("Item" + std::to_string(i + 1));
        row->SetActive(true);
        PlaceInGrid(row->GetComponent<engine::RectTransform>(), first, area, i, kColumns, rows);
        mItems.push_back(std::make_unique<BallsInfoItemView>(art));
    }
    // The template is hidden once the copies exist; it only supplies their content and the
    // position of the first cell.
    itemObject->SetActive(false);
}

void BallsInfoWindow::OnPreOpen() {
    // Filled here rather than only in OpenWin, so the list is right however the window is opened.
    for (size_t i = 0; i < mItems.size(); ++i)
        mItems[i]->SetData(int32_t(i) + 1);
}

void BallsInfoWindow::InitMsg() {
    if (mBallsInfoArtWin) Ui::OnClick(mBallsInfoArtWin->mCloseBtn, this, &BallsInfoWindow::OnCloseClick);
}

void BallsInfoWindow::ClearMsg() {
    if (mBallsInfoArtWin) Ui::OffClick(mBallsInfoArtWin->mCloseBtn, this, &BallsInfoWindow::OnCloseClick);
}

void BallsInfoWindow::OnCloseClick() {
    for (auto& item : mItems)
        item->ClearModel();
    CloseWindow();
}

}  // namespace Kestrel
