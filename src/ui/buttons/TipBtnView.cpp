/*
 * Holds one offered tip and shows it as an icon button. Show stores the tip and reveals the
 * button; a click picks the window from the tip's type, and for gifts from the gift's kind, then
 * drops the tip, so the button stays hidden until Show gets another one.
 */
#include "ui/buttons/TipBtnView.h"

#include "economy/modules/TipInfo.h"
#include "engine/core/Log.h"
#include "ui/art/ButtonArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/TipWindows.h"

namespace Kestrel {

TipBtnView::TipBtnView(TipBtnArtView* view) : mTipBtnArtView(view) {
    if (view) Ui::OnClick(view->btnTip, this, &TipBtnView::OnClick);
}

TipBtnView::~TipBtnView() {
    if (mTipBtnArtView) Ui::OffClick(mTipBtnArtView->btnTip, this, &TipBtnView::OnClick);
}

void TipBtnView::Show(std::shared_ptr<TipInfo> tip) {
    // A null tip still replaces the stored one, but leaves the button's visibility as it was; a
    // click then does nothing.
    mTipInfo = std::move(tip);
    if (!mTipBtnArtView || !mTipInfo) return;
    // A row without a drawable icon keeps the template's gift picture.
    if (!mTipInfo->TipSprite.empty()) Ui::SetSprite(mTipBtnArtView->imgIcon, mTipInfo->TipSprite);
    mTipBtnArtView->gameObject()->SetAsLastSibling();
    Ui::SetShown(mTipBtnArtView->gameObject(), true);
}

bool TipBtnView::IsShown() const {
    return mTipBtnArtView && Ui::IsShown(mTipBtnArtView->gameObject());
}

void TipBtnView::OnClick() {
    if (!mTipInfo) return;
    switch (mTipInfo->tipType) {
        case TipType::Guide:
            TipGuideWindow::OpenWindow(mTipInfo);
            break;
        case TipType::News:
            TipNewsWindow::OpenWindow(mTipInfo);
            break;
        case TipType::Gift: {
            const RefTipGift* gift = mTipInfo->Gift();
            if (gift && gift->TipGiftType == TipGiftType::Cash)
                TipGiftWindow::OpenWindow(mTipInfo);
            else if (gift && gift->TipGiftType == TipGiftType::GoldProduct)
                TipGoldItemWindow::OpenWindow(mTipInfo);
            else
                engine::Log::Warn("TipBtnView: gift tip {} has no window for its kind", mTipInfo->mTipID);
            break;
        }
    }
    // Runs even when no window matched, so an unsupported gift is logged once and its button goes
    // away.
    mTipInfo.reset();
    if (mTipBtnArtView) Ui::SetShown(mTipBtnArtView->gameObject(), false);
}

}  // namespace Kestrel
