#pragma once

#include <memory>
#include <vector>

#include "economy/modules/ShopMgr.h"
#include "ui/core/BaseWindowWrapper.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class ShopArtWin;
class ShopItemArtView;

// One item row of the shop: what the item gives and its price; a tap buys it when the diamonds
// cover the price.
class ShopItemView {
public:
    explicit ShopItemView(ShopItemArtView* art);
    ~ShopItemView();
    ShopItemView(const ShopItemView&) = delete;
    ShopItemView& operator=(const ShopItemView&) = delete;

    void SetData(std::shared_ptr<ShopItemInfo> item);
    // Hides a row the section has no item for.
    void ClearData();
    void OnClick();

    ShopItemArtView* mShopItemArtView = nullptr;
    std::shared_ptr<ShopItemInfo> mShopItemInfo;
};

// The diamond shop: income time warps in one section, profit boosts in the other, one row per
// shop-table item. Rows made once stay and serve every later opening.
class ShopV2Window : public BaseWindowWrapper<ShopV2Window> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();

    void SetSection(const ShopMgr::ItemList& items, engine::GameObject* itemTemplate,
                    std::vector<std::unique_ptr<ShopItemView>>& views);

    ShopArtWin* mShopArtWin = nullptr;
    std::vector<std::unique_ptr<ShopItemView>> mTimeViewList;
    std::vector<std::unique_ptr<ShopItemView>> mBoostViewList;
};

}  // namespace Kestrel
