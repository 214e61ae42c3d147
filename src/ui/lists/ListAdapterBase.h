#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Kestrel {

class BaseWindow;
class OSAListArtView;
class ScrollRectEx;
class CustomScrollRectIndex;

// What every list adapter does whatever its rows are: it drives a recycling list (only the visible
// rows exist) over the list object of a window, copying the row template the window keeps hidden
// there, and tells its owner once the list can take rows.
class ListAdapterBase : public engine::Component {
public:
    // The list object and the window whose template holds the row; called once, when the window
    // adds the adapter.
    void Bind(OSAListArtView* listView, BaseWindow* window);

    void Start() override;

    // The list has started and holds an item store.
    bool IsInitialized() const { return mList != nullptr; }
    ScrollRectEx* List() const { return mList; }

    // Told once, when the list has started.
    engine::Event<> Initialized;

protected:
    // Fills one visible row for its entry (the cell's index).
    virtual void FillCell(CustomScrollRectIndex* cell) = 0;
    virtual void CreateStore() = 0;
    // Sets the number of entries; the visible rows are refilled.
    void SetCount(int count);

private:
    OSAListArtView* mListView = nullptr;
    BaseWindow* mWindow = nullptr;
    ScrollRectEx* mList = nullptr;
};

}  // namespace Kestrel
