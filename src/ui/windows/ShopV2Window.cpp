/*
 * Fills the shop window with rows copied from two hidden templates and handles purchase taps on
 * them. InitCtrl has to find the art first, since opening and click registration do nothing
 * without it. On opening, OnPreOpen passes the time warp and boost lists to SetSection, which
 * makes missing rows, fills the needed ones and hides the surplus. A tap goes from the row's
 * button to ShopItemView::OnClick, which asks the ShopItemInfo whether it can be bought, then
 * unlocks it.
 */
#include "ui/windows/ShopV2Window.h"

#include <string>
#include <string_view>

#include "economy/factory/FactoryMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/FrameworkUtil.h"
#include "localization/I18N.h"
#include "ui/art/SpinShopArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/SheetText.h"

namespace Kestrel {

namespace {

constexpr float kRowGap = 12.0f;

// Row i of a section sits one row height (and a gap) under row i - 1, the first where the
// template is.
void PlaceRow(engine::GameObject* row, const engine::GameObject* itemTemplate, size_t i) {
    auto* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
    auto* first = itemTemplate ? itemTemplate->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !first) return;
    const glm::vec2 origin = Ui::AnchoredPosition(first);
    // Subtracting moves the row down: with a template 100 high, row 2 sits (100 + 12) * 2 = 224
    // below it, and row 0 stays on the template's spot.
    Ui::SetAnchoredPosition(rect, origin - glm::vec2(0.0f, (first->SizeDelta().y + kRowGap) * float(i)));
}

// "TimeItem0", "TimeItem1", … after the template "mTimeItemPrefab": each row has a path of its
// own for scripts and tests.
std::string RowName(std::string_view templateName, size_t i) {
    if (templateName.starts_with("m")) templateName.remove_prefix(1);
    if (templateName.ends_with("Prefab")) templateName.remove_suffix(6);
    return std::string(templateName) + std::to_string(i);
}

}  // namespace

// --- Row ---

ShopItemView::ShopItemView(ShopItemArtView* art) : mShopItemArtView(art) {
    if (art) Ui::OnClick(art->button, this, &ShopItemView::OnClick);
}

ShopItemView::~ShopItemView() {
    // Pairs with the constructor; without it the button would keep a handler to a destroyed view.
    if (mShopItemArtView) Ui::OffClick(mShopItemArtView->button, this, &ShopItemView::OnClick);
}

void ShopItemView::SetData(std::shared_ptr<ShopItemInfo> item) {
    mShopItemInfo = std::move(item);
    ShopItemArtView* art = mShopItemArtView;
    if (!art) return;
    Ui::SetShown(art->gameObject(), true);
    const RefShop* row = mShopItemInfo ? mShopItemInfo->mRefShop.get() : nullptr;
    if (!row) return;
    switch (row->ItemType) {
        case ItemType::TimeWarp:
            SetSheetText(art->txtMul, row->Desc);
            // The title is base income per second times Value: 500 per second and a Value of 3600
            // shows the short form of 1,800,000. It is worked out when the row is filled, so a
            // later change in income appears only once the row is filled again.
            SetSheetText(art->txtTitle, FrameworkUtil::ShortStr(FactoryMgr::Instance()->IncomeBasePerSec() *
                                                                double(row->Value)));
            Util::SetText(art->txtCost, std::to_string(row->Param));
            break;
        case ItemType::Boost:
            SetSheetText(art->txtMul, "X2");
            SetSheetText(art->txtTitle, row->Desc);
            Util::SetText(art->txtCost, std::to_string(row->Param));
            break;
        default:
            break;
    }
}

void ShopItemView::ClearData() {
    // With the item gone OnClick returns early; the view itself stays in its list for SetData to
    // reuse.
    mShopItemInfo.reset();
    if (mShopItemArtView) Ui::SetShown(mShopItemArtView->gameObject(), false);
}

void ShopItemView::OnClick() {
    if (!mShopItemInfo) return;
    // Checked at the tap, as SetData does not set the button's state from the balance.
    if (!mShopItemInfo->CanUnlocked()) {
        // The notice is a sheet key: its text in the player's language.
        MsgTipWindow::ShowTip(I18N::Instance()->getValue("Not much diamonds"));
        return;
    }
    mShopItemInfo->Unlock();
    // Only a time warp sends coins flying; a boost is bought without them.
    if (mShopItemInfo->mRefShop->ItemType == ItemType::TimeWarp)
        EventManager::Broadcast(
            LGCoinFly(CurrencyType::Cash,
                      Ui::PositionOr(mShopItemArtView ? mShopItemArtView->button : nullptr,
                                     mShopItemArtView ? mShopItemArtView->gameObject() : nullptr),
                      20));
}

// --- Window ---

void ShopV2Window::InitCtrl() {
    mShopArtWin = gameObject()->GetComponent<ShopArtWin>();
    if (!mShopArtWin) {
        engine::Log::Error("ShopV2Window template has no ShopArtWin");
        return;
    }
    // Both row templates stay hidden: the rows are copies of them (a shown template would sit under
    // the first row as a second, empty one).
    Ui::SetShown(mShopArtWin->mTimeItemPrefab, false);
    Ui::SetShown(mShopArtWin->mBoostItemPrefab, false);
}

void ShopV2Window::InitMsg() {
    if (mShopArtWin) Ui::OnClick(mShopArtWin->btnClose, this, &ShopV2Window::OnCloseClick);
}

void ShopV2Window::ClearMsg() {
    if (mShopArtWin) Ui::OffClick(mShopArtWin->btnClose, this, &ShopV2Window::OnCloseClick);
}

void ShopV2Window::OnPreOpen() {
    if (!mShopArtWin || !ShopMgr::HasInstance()) return;
    SetSection(ShopMgr::Instance()->GetTypeList(ItemType::TimeWarp), mShopArtWin->mTimeItemPrefab,
               mTimeViewList);
    SetSection(ShopMgr::Instance()->GetTypeList(ItemType::Boost), mShopArtWin->mBoostItemPrefab,
               mBoostViewList);
}

void ShopV2Window::SetSection(const ShopMgr::ItemList& items, engine::GameObject* itemTemplate,
                              std::vector<std::unique_ptr<ShopItemView>>& views) {
    engine::Log::Info("SetData infos:{}", items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Views are only appended here, and i equals views.size() at this point, so index and view
        // stay in step. With 3 items, then 2, then 4, the second opening hides row 2, and the
        // third shows it again and makes row 3.
        if (i >= views.size()) {
            engine::GameObject* row = CopyElement(itemTemplate);
            // Stopping here leaves no surplus row on show: the views that exist have all been
            // filled by now.
            if (!row) return;
            row->SetName(RowName(itemTemplate->Name(), i));
            PlaceRow(row, itemTemplate, i);
            views.push_back(std::make_unique<ShopItemView>(row->GetComponent<ShopItemArtView>()));
        }
        views[i]->SetData(items[i]);
    }
    for (size_t i = items.size(); i < views.size(); ++i)
        views[i]->ClearData();
}

void ShopV2Window::OnCloseClick() {
    engine::Log::Info("OnCloseClick");
    CloseWindow();
}

}  // namespace Kestrel
