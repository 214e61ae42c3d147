#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine

namespace Kestrel {

class CustomScrollRectIndex;

// A scroll view as a recycling grid list: only the cells of the visible lines (plus one) exist;
// cells that scroll out of view are parked and reused for the entries that scroll in. The owner
// gives the entry count and an item setter that fills a cell for its index. It keeps a
// selection, inserts and removes entries in place, scrolls to an entry with an animation, and
// hands drags across its direction to an enclosing scroll view.
class ScrollRectEx : public engine::Component, public engine::ScrollDragHook {
public:
    static const engine::FieldList& Fields();
    using Cell = CustomScrollRectIndex;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Cells copied from one object of another template (a row kept hidden inside its window), in
    // place of CellPrefab; to be called before the list starts.
    void UseCellTemplate(std::shared_ptr<const engine::Template> source, std::string part);

    void SetTotal(int total);
    void Refresh();
    Cell* GetItem(int index) const;
    void AddItem(int index);
    void DeleteItem(int index);
    void SelectItem(int index);
    void CannelSelect();
    void ScrollToBegin();
    void ScrollToEnd();
    void ScrollIndexToBegin(int index, std::function<void(Cell*)> callback = {}, bool skipAction = false);
    void ScrollIndexToEnd(int index, std::function<void(Cell*)> callback = {}, bool skipAction = false);
    void ScrollIndexToCenter(int index, std::function<void(Cell*)> callback = {}, bool skipAction = false);
    bool ScrollToItem(Cell* cell, std::function<void(Cell*)> callback = {}, bool skipAction = false);
    bool ScrollToItem(int index, std::function<void(Cell*)> callback = {}, bool skipAction = false);
    void ClickItem(Cell* cell);
    // Where entry `index` sits in the content (reference pixels from its top left, y up).
    glm::vec2 GetPosition(int index) const;

    int Total() const { return mTotal; }
    int SelectIndex() const { return mSelectIndex; }
    int StartLineIndex() const { return mStartLineIndex; }
    glm::vec2 CellSize() const { return mCellSize; }
    bool Scrolling() const { return scrolling; }
    size_t LiveCellCount() const { return mItemList.size(); }
    size_t ParkedCellCount() const { return mUnUsedQueue.size(); }

    // ScrollDragHook
    bool BeginDrag(const engine::UiPointerData& data) override;
    void Drag(const engine::UiPointerData& data) override;
    void EndDrag(const engine::UiPointerData& data) override;

    // Settings.
    engine::ScrollRect* ParentScroller = nullptr;
    engine::ScrollRect* Scroller = nullptr;
    std::string CellPrefab;  // UI template path of the cell; its rect gives the cell size
    bool ClickAutoSelect = false;
    std::array<int32_t, 4> Padding{0, 0, 0, 0};  // left, right, top, bottom
    glm::vec2 Spacing{0.0f};

    // State.
    int mTotal = 0;
    engine::RectTransform* mContent = nullptr;
    int mViewLineCount = 1;
    int mPerLineCellNum = 1;
    std::array<int32_t, 4> ExtraPadding{0, 0, 0, 0};
    bool mHorizontal = false;
    int mStartLineIndex = -1;
    int mSelectIndex = -1;
    std::vector<Cell*> mItemList;
    std::deque<Cell*> mUnUsedQueue;
    std::function<void(Cell*)> ItemSetter;
    std::function<void(Cell*, bool)> SelectSetter;
    std::function<void(int)> SelectCallback;
    std::function<void(Cell*)> ItemClick;
    std::vector<std::function<void()>> OtherScrollAction;
    bool Dragging = false;
    bool isToParent = false;
    bool scrolling = false;
    int mScrollID = 0;

private:
    bool EnsureSetUp();
    void ComputeLayout();
    void ResizeContent();
    int FirstVisibleLine() const;
    void OnScroll(glm::vec2 position);
    void HandleScroll();
    void ParkOutOfView();
    void Park(Cell* cell);
    Cell* CreateCell(int index, bool inRefill);
    engine::GameObject* InstantiateCell() const;
    void FillCell(Cell* cell);
    void ScrollIndexTo(int index, float fraction, std::function<void(Cell*)> callback, bool skipAction);
    glm::vec2 ViewSize() const;

    struct Animation {
        int id = 0;
        int index = 0;
        glm::vec2 target{0.0f};
        std::function<void(Cell*)> callback;
    };

    bool mSetUp = false;
    std::shared_ptr<const engine::Template> mCellTemplate;
    std::string mCellPart;  // the object of mCellTemplate a cell copies; empty: the whole template
    glm::vec2 mCellSize{100.0f};
    glm::vec2 mLastViewSize{-1.0f};
    Animation mAnimation;
    bool mInRefill = false;
};

// The component on each cell of a ScrollRectEx: the entry it shows.
class CustomScrollRectIndex : public engine::Component {
public:
    static const engine::FieldList& Fields();

    int Index() const { return mIndex; }
    // Stores the entry and moves the cell to the list's place for it.
    void SetIndex(int index);
    // Scrolls the list to this cell unless an animated scroll is running.
    void ScrollToSelf(std::function<void(CustomScrollRectIndex*)> afterAction = {});

    int mIndex = -1;
    ScrollRectEx* Scroller = nullptr;
};

}  // namespace Kestrel
