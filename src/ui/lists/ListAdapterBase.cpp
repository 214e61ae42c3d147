/*
 * Turns a window's list object into a recycling list. Bind only stores the two pointers; Start
 * builds the scroll component from them, has the subclass create its store and then fires
 * Initialized. SetCount does nothing until that list exists.
 */
#include "ui/lists/ListAdapterBase.h"

#include "adplatform/ScrollRectEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/core/BaseWindow.h"
#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

void ListAdapterBase::Bind(OSAListArtView* listView, BaseWindow* window) {
    mListView = listView;
    mWindow = window;
}

void ListAdapterBase::Start() {
    if (mList) return;
    if (!mListView || !mWindow || !mListView->mScrollRect || !mListView->mItemPrefab) {
        engine::Log::Error("{}: the list has no scroll view or row template", gameObject()->Name());
        return;
    }
    std::shared_ptr<const engine::Template> source;
    std::string part;
    if (!mWindow->TemplatePartOf(mListView->mItemPrefab, source, part)) return;
    mListView->mItemPrefab->SetActive(false);  // the template row itself is never shown
    ScrollRectEx* list = gameObject()->AddComponent<ScrollRectEx>();
    list->Scroller = mListView->mScrollRect;
    list->Padding = mListView->mPadding;
    list->Spacing = mListView->mSpacing;
    list->UseCellTemplate(std::move(source), std::move(part));
    list->ItemSetter = [this](CustomScrollRectIndex* cell) { FillCell(cell); };
    mList = list;
    // The store has to exist before Initialized fires: a handler that fills the list through
    // ResetItems would otherwise be ignored, since that method returns while the store is null.
    CreateStore();
    Initialized.Invoke();
}

void ListAdapterBase::SetCount(int count) {
    if (mList) mList->SetTotal(count);
}

}  // namespace Kestrel
