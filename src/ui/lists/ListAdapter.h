#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "adplatform/ScrollRectEx.h"
#include "engine/core/GameObject.h"
#include "ui/lists/ListAdapterBase.h"
#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

// A list adapter over rows of one kind. TModel is a row model (what one entry shows); THolder a row
// holder: it finds the row's elements once (`CollectViews(root)`) and fills them from a model
// (`UpdateViews(model)`). Only the visible rows have holders; a row that scrolls out is reused,
// holder and all, for the entry that scrolls in.
template <class TModel, class THolder>
class ListAdapter : public ListAdapterBase {
public:
    // The row models, one per entry, in list order.
    struct ItemStore {
        std::vector<TModel> mItems;
        size_t Count() const { return mItems.size(); }
    };

    // The item store; nullptr until the list has started.
    ItemStore* Data() const { return mData.get(); }

    // Replaces every entry; the visible rows are filled anew.
    void ResetItems(std::vector<TModel> items) {
        if (!mData) return;
        mData->mItems = std::move(items);
        SetCount(static_cast<int>(mData->mItems.size()));
    }

    // Fills every visible row again from its model.
    void RefreshVisible() {
        if (ScrollRectEx* list = List()) list->Refresh();
    }

    // The holders of the rows on screen, in no particular order.
    std::vector<THolder*> VisibleHolders() const {
        std::vector<THolder*> shown;
        if (ScrollRectEx* list = List())
            for (CustomScrollRectIndex* cell : list->mItemList)
                if (auto it = mHolders.find(cell); it != mHolders.end()) shown.push_back(it->second.get());
        return shown;
    }

    // Called once for each new holder, before it is first filled (the window binds its buttons).
    std::function<void(THolder&)> OnHolderCreated;

protected:
    void CreateStore() override { mData = std::make_unique<ItemStore>(); }

    void FillCell(CustomScrollRectIndex* cell) override {
        auto& holder = mHolders[cell];
        if (!holder) {
            holder = std::make_unique<THolder>();
            holder->CollectViews(cell->gameObject());
            if (OnHolderCreated) OnHolderCreated(*holder);
        }
        holder->ItemIndex = cell->Index();
        if (mData && cell->Index() >= 0 && size_t(cell->Index()) < mData->mItems.size())
            holder->UpdateViews(mData->mItems[size_t(cell->Index())]);
    }

private:
    std::unique_ptr<ItemStore> mData;
    std::map<CustomScrollRectIndex*, std::unique_ptr<THolder>> mHolders;
};

// Puts an adapter of type TAdapter on a window's list view, bound to the window, which fills the
// list through `onReady` once it has started.
template <class TAdapter, class TWindow>
TAdapter* AttachListAdapter(OSAListArtView* list, TWindow* window, void (TWindow::*onReady)()) {
    auto* adapter = list->gameObject()->AddComponent<TAdapter>();
    adapter->Bind(list, window);
    adapter->Initialized.Add(window, onReady);
    return adapter;
}

}  // namespace Kestrel
