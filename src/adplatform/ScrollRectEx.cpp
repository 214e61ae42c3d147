/*
 * Lays entries out in a grid and keeps cell objects only for the lines near the view. SetTotal
 * sizes the content, works out the first visible line from the content position, parks cells
 * outside that window and fills the rest; scroll events repeat the last steps through
 * HandleScroll. A cell is either live in mItemList or parked in mUnUsedQueue, and CreateCell takes
 * parked ones before it makes more. The public calls that need the layout go through EnsureSetUp
 * first, so an owner may call them before Start. Animated scrolls are only recorded by
 * ScrollIndexTo; Update then moves the content frame by frame.
 */
#include "adplatform/ScrollRectEx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Kestrel {

namespace {

// The easing in Update covers a share of the remaining distance each frame and would creep towards
// the target, so the last half unit is jumped.
constexpr float kSnapDistance = 0.5f;

// Rounds up: 12 entries at 5 per line give (12 + 4) / 5 = 3 lines. A divisor of zero or less gives
// 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

const engine::FieldList& ScrollRectEx::Fields() {
    static const engine::FieldList fields = {{"ParentScroller", &ScrollRectEx::ParentScroller},
                                             {"Scroller", &ScrollRectEx::Scroller},
                                             {"CellPrefab", &ScrollRectEx::CellPrefab},
                                             {"ClickAutoSelect", &ScrollRectEx::ClickAutoSelect},
                                             {"Padding", &ScrollRectEx::Padding},
                                             {"Spacing", &ScrollRectEx::Spacing}};
    return fields;
}

const engine::FieldList& CustomScrollRectIndex::Fields() {
    static const engine::FieldList fields = {{"mIndex", &CustomScrollRectIndex::mIndex},
                                             {"Scroller", &CustomScrollRectIndex::Scroller}};
    return fields;
}

void ScrollRectEx::Start() {
    EnsureSetUp();
}

// The hook is cleared only while it still points here, so a hook set later by another owner is
// left alone.
void ScrollRectEx::OnDestroy() {
    if (Scroller && Scroller->mDragHook == this) Scroller->mDragHook = nullptr;
    if (Scroller) Scroller->onValueChanged.Remove(this, &ScrollRectEx::OnScroll);
}

// Runs its work once. On a missing scroll view or template it returns false with mSetUp still
// unset, so the next call tries again.
bool ScrollRectEx::EnsureSetUp() {
    if (mSetUp) return true;
    if (!Scroller) Scroller = gameObject()->GetComponentInChildren<engine::ScrollRect>(true);
    if (!Scroller || !Scroller->Content()) {
        engine::Log::Error("ScrollRectEx {}: no scroll view with a content", gameObject()->Name());
        return false;
    }
    // A template given through UseCellTemplate is already in place here and wins over CellPrefab.
    if (!mCellTemplate && !CellPrefab.empty()) mCellTemplate = engine::Template::Load(CellPrefab);
    if (!mCellTemplate) {
        engine::Log::Error("ScrollRectEx {}: the cell template '{}' could not be loaded",
                           gameObject()->Name(), CellPrefab);
        return false;
    }
    mSetUp = true;
    // A scroll view that allows both directions is treated as vertical.
    mHorizontal = Scroller->mHorizontal && !Scroller->mVertical;
    mContent = Scroller->Content();
    // With the pivot at the top left, scrolling down makes the content's y grow from 0, and
    // scrolling right makes its x fall below 0. FirstVisibleLine and ScrollIndexTo depend on these
    // signs. The anchors stretch the content across the view, so ResizeContent sets only the size
    // along the scroll direction.
    mContent->SetPivot({0.0f, 1.0f});
    if (mHorizontal)
        mContent->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    else
        mContent->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    mContent->SetSizeDelta({0.0f, 0.0f});
    mContent->SetAnchoredPosition({0.0f, 0.0f});

    // The first cell made tells the cell size; it waits parked for the first entry.
    engine::GameObject* probe = InstantiateCell();
    // If no cell or rect comes back, mCellSize keeps its default of 100 by 100.
    if (auto* rect = probe ? probe->GetComponent<engine::RectTransform>() : nullptr)
        mCellSize = rect->SizeDelta();
    if (probe) {
        Cell* cell = probe->GetComponent<Cell>();
        if (!cell) cell = probe->AddComponent<Cell>();
        cell->Scroller = this;
        // The listener holds the cell and reads its index at click time, because the same cell
        // shows different entries as it is reused. ItemClick runs before the selection changes.
        if (auto* button = probe->GetComponent<engine::Button>())
            button->onClick.AddCallable([this, cell] {
                if (ItemClick) ItemClick(cell);
                if (ClickAutoSelect) SelectItem(cell->Index());
            });
        // Parked with its click listener already attached; CreateCell attaches one only to cells
        // it instantiates, so a reused cell does not collect several.
        probe->SetActive(false);
        mUnUsedQueue.push_back(cell);
    }
    Scroller->mDragHook = this;
    Scroller->onValueChanged.Add(this, &ScrollRectEx::OnScroll);
    ComputeLayout();
    return true;
}

void ScrollRectEx::UseCellTemplate(std::shared_ptr<const engine::Template> source, std::string part) {
    if (mSetUp) {
        engine::Log::Error("ScrollRectEx {}: the cell template is set once, before the list starts",
                           gameObject()->Name());
        return;
    }
    mCellTemplate = std::move(source);
    mCellPart = std::move(part);
}

engine::GameObject* ScrollRectEx::InstantiateCell() const {
    if (mCellPart.empty()) return mCellTemplate->Instantiate(mContent->gameObject());
    engine::GameObject* cell = mCellTemplate->InstantiatePart(mCellPart, mContent->gameObject());
    if (cell) cell->SetActive(true);  // the row kept in its window is hidden there
    return cell;
}

// Forces a layout pass when the viewport has none yet, since a size read too early would give
// wrong line and column counts. Without a viewport the size is zero.
glm::vec2 ScrollRectEx::ViewSize() const {
    engine::RectTransform* view = Scroller ? Scroller->Viewport() : nullptr;
    if (!view) return glm::vec2(0.0f);
    if (!view->LaidOut())
        if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->Layout();
    return view->Size();
}

// Works out how many cells fit across the view and how many lines must exist. In a vertical list
// with a 640 by 500 view, 100 by 100 cells, spacing 10 and side padding 10, a line holds
// floor((640 - 20 + 10) / 110) = 5 cells. They use 560 units, and the 80 left over become 40 of
// ExtraPadding on each side, which centres the grid.
void ScrollRectEx::ComputeLayout() {
    const glm::vec2 view = ViewSize();
    mLastViewSize = view;
    // Keeps the divisions below from dividing by zero when the cell has no size and there is no
    // spacing.
    const glm::vec2 c = glm::max(mCellSize, glm::vec2(1.0f));
    const int left = Padding[0], right = Padding[1], top = Padding[2], bottom = Padding[3];
    ExtraPadding = {0, 0, 0, 0};
    if (!mHorizontal) {
        // The added line covers the moment when both the first and the last line are partly
        // visible: ceil(500 / 110) + 1 = 6.
        mViewLineCount = static_cast<int>(std::ceil(view.y / (c.y + Spacing.y))) + 1;
        // One spacing is added to the width because n cells have only n - 1 gaps. At least one
        // cell is placed per line, even in a view narrower than a cell.
        mPerLineCellNum = std::max(
            1, static_cast<int>(std::floor((view.x - left - right + Spacing.x) / (c.x + Spacing.x))));
        const float used = (c.x + Spacing.x) * mPerLineCellNum - Spacing.x + left + right;
        const int extra = static_cast<int>(std::max(0.0f, (view.x - used) / 2.0f));
        ExtraPadding[0] = ExtraPadding[1] = extra;
    } else {
        mViewLineCount = static_cast<int>(std::ceil(view.x / (c.x + Spacing.x))) + 1;
        mPerLineCellNum = std::max(
            1, static_cast<int>(std::floor((view.y - top - bottom + Spacing.y) / (c.y + Spacing.y))));
        const float used = (c.y + Spacing.y) * mPerLineCellNum - Spacing.y + top + bottom;
        const int extra = static_cast<int>(std::max(0.0f, (view.y - used) / 2.0f));
        ExtraPadding[2] = ExtraPadding[3] = extra;
    }
    mViewLineCount = std::max(1, mViewLineCount);
}

// Three lines of 100 with spacing 10 need 320 plus padding. The content is never smaller than the
// view, which also covers an empty list, where lines - 1 is -1.
void ScrollRectEx::ResizeContent() {
    const glm::vec2 view = ViewSize();
    const int lines = CeilDiv(mTotal, mPerLineCellNum);
    if (!mHorizontal) {
        const float height = mCellSize.y * lines + Spacing.y * (lines - 1) + Padding[2] + Padding[3];
        mContent->SetSizeDelta({0.0f, std::max(view.y, height)});
    } else {
        const float width = mCellSize.x * lines + Spacing.x * (lines - 1) + Padding[0] + Padding[1];
        mContent->SetSizeDelta({std::max(view.x, width), 0.0f});
    }
    // A shorter content may leave the view past its end: bring it back within range.
    Scroller->SetContentPosition(Scroller->ContentPosition());
}

glm::vec2 ScrollRectEx::GetPosition(int index) const {
    const int per = std::max(1, mPerLineCellNum);
    const int column = index % per;
    const int line = index / per;
    const glm::vec2 c = mCellSize;
    if (!mHorizontal) {
        const float x = c.x / 2 + (c.x + Spacing.x) * column + Padding[0] + ExtraPadding[0];
        const float y = -(c.y / 2 + (c.y + Spacing.y) * line + Padding[2] + ExtraPadding[2]);
        return {x, y};
    }
    const float x = c.x / 2 + (c.x + Spacing.x) * line + Padding[0] + ExtraPadding[0];
    const float y = -(c.y / 2 + (c.y + Spacing.y) * column + Padding[2] + ExtraPadding[2]);
    return {x, y};
}

// At a content y of 250 with no top padding and a pitch of 110 the result is floor(2.27) = 2.
// Positions inside the leading padding, or pulled past the start, give a negative line and are
// raised to 0.
int ScrollRectEx::FirstVisibleLine() const {
    const glm::vec2 pos = Scroller->ContentPosition();
    float line = 0.0f;
    if (!mHorizontal)
        line = std::floor((pos.y - Padding[2]) / (mCellSize.y + Spacing.y));
    else
        line = std::floor(-(pos.x + Padding[0]) / (mCellSize.x + Spacing.x));
    return std::max(0, static_cast<int>(line));
}

// Searches live cells only, so null means that the entry has no cell at present, not that the
// index is invalid.
ScrollRectEx::Cell* ScrollRectEx::GetItem(int index) const {
    for (Cell* cell : mItemList)
        if (cell->Index() == index) return cell;
    return nullptr;
}

// SelectSetter also runs for unselected entries, because a reused cell may still carry the
// selected look of its previous entry. It runs after ItemSetter, so the selection look is applied
// last.
void ScrollRectEx::FillCell(Cell* cell) {
    if (ItemSetter) ItemSetter(cell);
    if (SelectSetter) SelectSetter(cell, cell->Index() == mSelectIndex);
}

void ScrollRectEx::Park(Cell* cell) {
    cell->gameObject()->SetActive(false);
    std::erase(mItemList, cell);
    mUnUsedQueue.push_back(cell);
}

void ScrollRectEx::ParkOutOfView() {
    const int first = mStartLineIndex < 0 ? 0 : mStartLineIndex;
    const int from = first * mPerLineCellNum;
    const int to = (first + mViewLineCount) * mPerLineCellNum;
    // Collected first because Park erases from mItemList, which would break a loop running over
    // it.
    std::vector<Cell*> out;
    for (Cell* cell : mItemList)
        if (cell->Index() < from || cell->Index() >= to || cell->Index() >= mTotal) out.push_back(cell);
    for (Cell* cell : out)
        Park(cell);
}

// Returns null when no cell can be instantiated. With inRefill false it parks whatever lies
// outside the window, which can include the cell just made, so the result may already be parked.
ScrollRectEx::Cell* ScrollRectEx::CreateCell(int index, bool inRefill) {
    Cell* cell = nullptr;
    if (!mUnUsedQueue.empty()) {
        cell = mUnUsedQueue.front();
        mUnUsedQueue.pop_front();
    } else {
        engine::GameObject* go = InstantiateCell();
        if (!go) return nullptr;
        cell = go->GetComponent<Cell>();
        if (!cell) cell = go->AddComponent<Cell>();
        if (auto* button = go->GetComponent<engine::Button>())
            button->onClick.AddCallable([this, cell] {
                if (ItemClick) ItemClick(cell);
                if (ClickAutoSelect) SelectItem(cell->Index());
            });
    }
    cell->gameObject()->SetActive(true);
    // Scroller must be set before SetIndex, which cannot place the cell without it, and the index
    // must be set before FillCell, whose setters read it.
    cell->Scroller = this;
    cell->SetIndex(index);
    mItemList.push_back(cell);
    FillCell(cell);
    if (!inRefill) ParkOutOfView();
    return cell;
}

// The content is resized first because that may pull the scroll position back, and the first
// visible line is read from that position. Cells that stay live are placed and filled again, since
// the layout or the data may have changed.
void ScrollRectEx::SetTotal(int total) {
    if (!EnsureSetUp()) return;
    mTotal = std::max(0, total);
    ResizeContent();
    mStartLineIndex = FirstVisibleLine();
    ParkOutOfView();
    const int from = mStartLineIndex * mPerLineCellNum;
    const int to = std::min(mTotal, (mStartLineIndex + mViewLineCount) * mPerLineCellNum);
    for (int i = from; i < to; ++i) {
        if (Cell* cell = GetItem(i)) {
            cell->SetIndex(i);
            FillCell(cell);
        } else {
            CreateCell(i, true);
        }
    }
    // An empty list drops the selection without a callback. Otherwise a missing or out-of-range
    // selection becomes entry 0, and SelectCallback hears of it.
    if (mTotal == 0)
        mSelectIndex = -1;
    else if (mSelectIndex < 0 || mSelectIndex >= mTotal)
        SelectItem(0);
}

void ScrollRectEx::Refresh() {
    for (Cell* cell : mItemList)
        FillCell(cell);
}

// Scroll events are ignored while a drag belongs to the parent. Cells change only when the first
// visible line does, but OtherScrollAction runs on every event that gets past the check.
void ScrollRectEx::OnScroll(glm::vec2) {
    if (isToParent || !gameObject()->ActiveInHierarchy() || !mSetUp) return;
    if (FirstVisibleLine() != mStartLineIndex) HandleScroll();
    for (const auto& action : OtherScrollAction)
        if (action) action();
}

void ScrollRectEx::HandleScroll() {
    mStartLineIndex = FirstVisibleLine();
    ParkOutOfView();
    const int from = mStartLineIndex * mPerLineCellNum;
    const int to = std::min(mTotal, (mStartLineIndex + mViewLineCount) * mPerLineCellNum);
    for (int i = from; i < to; ++i)
        if (!GetItem(i)) CreateCell(i, false);
}

// An index equal to mTotal appends. The selection stays with its entry: with 4 selected, an insert
// at 2 makes it 5.
void ScrollRectEx::AddItem(int index) {
    if (!EnsureSetUp()) return;
    if (index < 0 || index > mTotal) {
        engine::Log::Error("Add Error Index: {}", index);
        return;
    }
    ++mTotal;
    ResizeContent();
    if (mSelectIndex >= index) ++mSelectIndex;
    // Live cells are shifted before the new one is made, so that no two of them hold the same
    // index. They keep their contents and only move.
    for (Cell* cell : mItemList)
        if (cell->Index() >= index) cell->SetIndex(cell->Index() + 1);
    CreateCell(index, false);
    HandleScroll();
}

// Deleting the selected entry clears the selection without calling SelectCallback.
void ScrollRectEx::DeleteItem(int index) {
    if (!EnsureSetUp()) return;
    if (index < 0 || index >= mTotal) {
        engine::Log::Error("Delete Error Index: {}", index);
        return;
    }
    --mTotal;
    ResizeContent();
    if (mSelectIndex > index)
        --mSelectIndex;
    else if (mSelectIndex == index)
        mSelectIndex = -1;
    // Shifting the cells down leaves the last live index without a cell. With 0 to 5 live out of
    // 10, deleting 2 turns cells 3 to 5 into 2 to 4, and entry 5, formerly 6, needs a cell again.
    int highest = -1;
    for (Cell* cell : mItemList)
        highest = std::max(highest, cell->Index());
    if (Cell* gone = GetItem(index)) Park(gone);
    for (Cell* cell : mItemList)
        if (cell->Index() > index) cell->SetIndex(cell->Index() - 1);
    if (highest >= 0 && highest < mTotal && !GetItem(highest)) CreateCell(highest, false);
    HandleScroll();
}

// Selecting the current entry again repeats the callback but leaves the cell's look alone. An
// index outside the list is stored and clears the old cell's look, without a callback.
void ScrollRectEx::SelectItem(int index) {
    if (index == mSelectIndex) {
        if (SelectCallback && index >= 0 && index < mTotal) SelectCallback(index);
        return;
    }
    if (mSelectIndex >= 0)
        if (Cell* old = GetItem(mSelectIndex); old && SelectSetter) SelectSetter(old, false);
    if (Cell* cell = GetItem(index); cell && SelectSetter) SelectSetter(cell, true);
    // Stored before the callback, so a callback that asks for the selection gets the new one.
    mSelectIndex = index;
    if (index >= 0 && index < mTotal && SelectCallback) SelectCallback(index);
}

void ScrollRectEx::CannelSelect() {
    if (mSelectIndex >= 0)
        if (Cell* old = GetItem(mSelectIndex); old && SelectSetter) SelectSetter(old, false);
    mSelectIndex = -1;
}

// The fraction names both a point on the entry and a point on the view, and the two are made to
// meet: 0 aligns the leading edges, 0.5 the centres, 1 the trailing edges. For a 100 high cell
// centred at -710 in a 500 high view, fraction 1 gives point -760 and target 760 - 500 = 260. The
// clamp keeps entries near either end from scrolling past the content.
void ScrollRectEx::ScrollIndexTo(int index, float fraction, std::function<void(Cell*)> callback,
                                 bool skipAction) {
    if (!EnsureSetUp()) return;
    ++mScrollID;
    const glm::vec2 view = ViewSize();
    const glm::vec2 range = Scroller->ScrollRange();
    const glm::vec2 entry = GetPosition(index);
    glm::vec2 target = Scroller->ContentPosition();
    if (!mHorizontal) {
        const float point = entry.y - mCellSize.y * (fraction - 0.5f);
        target.y = std::clamp(-fraction * view.y - point, 0.0f, range.y);
    } else {
        const float point = entry.x + mCellSize.x * (fraction - 0.5f);
        target.x = std::clamp(fraction * view.x - point, -range.x, 0.0f);
    }
    // HandleScroll runs before the callback so that the target entry has its cell by then; for an
    // index outside the list the callback gets null.
    if (skipAction) {
        scrolling = false;
        Scroller->StopMovement();
        Scroller->SetContentPosition(target);
        HandleScroll();
        if (callback) callback(GetItem(index));
        return;
    }
    scrolling = true;
    mAnimation = {mScrollID, index, target, std::move(callback)};
}

void ScrollRectEx::Update() {
    if (!scrolling) return;
    // BeginDrag sets mScrollID to 0, which no recorded animation carries. An animation whose id no
    // longer matches ends without its callback.
    if (mAnimation.id != mScrollID) {
        scrolling = false;
        return;
    }
    const glm::vec2 now = Scroller->ContentPosition();
    const glm::vec2 remaining = mAnimation.target - now;
    if (glm::length(remaining) <= kSnapDistance) {
        Scroller->SetContentPosition(mAnimation.target);
        scrolling = false;
        // The callback is moved out and scrolling cleared before the call, because the callback
        // may start another scroll, which overwrites mAnimation and is refused by ScrollToItem
        // while scrolling is set.
        auto callback = std::move(mAnimation.callback);
        if (callback) callback(GetItem(mAnimation.index));
        return;
    }
    // At 60 frames a second a sixth of the remaining distance is covered per frame, 50 of 300
    // units. The cap of one half keeps a long frame from overshooting.
    const float step = std::min(10.0f * engine::Time::DeltaTime(), 0.5f);
    Scroller->SetContentPosition(now + remaining * step);
}

// ComputeLayout stores the new size, so the rebuild runs once per change. Going through SetTotal
// also refills the live cells and reapplies its selection rule.
void ScrollRectEx::LateUpdate() {
    if (!mSetUp) return;
    if (ViewSize() != mLastViewSize) {
        ComputeLayout();
        SetTotal(mTotal);
    }
}

void ScrollRectEx::ScrollToBegin() {
    ScrollIndexTo(0, 0.0f, {}, false);
}
void ScrollRectEx::ScrollToEnd() {
    ScrollIndexTo(std::max(0, mTotal - 1), 1.0f, {}, false);
}
void ScrollRectEx::ScrollIndexToBegin(int index, std::function<void(Cell*)> callback, bool skipAction) {
    ScrollIndexTo(index, 0.0f, std::move(callback), skipAction);
}
void ScrollRectEx::ScrollIndexToEnd(int index, std::function<void(Cell*)> callback, bool skipAction) {
    ScrollIndexTo(index, 1.0f, std::move(callback), skipAction);
}
void ScrollRectEx::ScrollIndexToCenter(int index, std::function<void(Cell*)> callback, bool skipAction) {
    ScrollIndexTo(index, 0.5f, std::move(callback), skipAction);
}

// Returns false only when the scroll is refused. An entry already in full view gives true without
// moving, and then the callback is not called.
bool ScrollRectEx::ScrollToItem(Cell* cell, std::function<void(Cell*)> callback, bool skipAction) {
    if (!cell || scrolling || !EnsureSetUp()) return false;
    const glm::vec2 view = ViewSize();
    // The cell's centre measured from the top left of the view, as content position plus place in
    // the content.
    const glm::vec2 pos = GetPosition(cell->Index()) + Scroller->ContentPosition();
    const int index = cell->Index();
    // Past the far edge, the following entry is brought in instead, so the user sees that more
    // follows. With 5 per line, entry 7 leads to 8 on the same line, while entry 9 leads to 10 and
    // reveals the next line.
    const int next = index + 1 < mTotal ? index + 1 : index;
    if (!mHorizontal) {
        if (pos.y + mCellSize.y / 2 > 0.0f)
            ScrollIndexToBegin(index, std::move(callback), skipAction);
        else if (pos.y - mCellSize.y / 2 < -view.y)
            ScrollIndexToEnd(next, std::move(callback), skipAction);
    } else {
        if (pos.x - mCellSize.x / 2 < 0.0f)
            ScrollIndexToBegin(index, std::move(callback), skipAction);
        else if (pos.x + mCellSize.x / 2 > view.x)
            ScrollIndexToEnd(next, std::move(callback), skipAction);
    }
    return true;
}

bool ScrollRectEx::ScrollToItem(int index, std::function<void(Cell*)> callback, bool skipAction) {
    if (Cell* cell = GetItem(index)) return ScrollToItem(cell, std::move(callback), skipAction);
    if (scrolling) return false;
    ScrollIndexToBegin(0, std::move(callback), skipAction);
    return true;
}

void ScrollRectEx::ClickItem(Cell* cell) {
    ScrollToItem(cell);
}

// Returns true only when the drag goes to ParentScroller. In a vertical list a move of 30 across
// and 10 down is handed over; equal distances count as vertical. The choice holds until EndDrag.
bool ScrollRectEx::BeginDrag(const engine::UiPointerData& data) {
    // Any drag by the user ends an animated scroll where it is.
    mScrollID = 0;
    scrolling = false;
    Dragging = true;
    isToParent = false;
    if (ParentScroller) {
        const glm::vec2 moved = data.mPosition - data.mPressPosition;
        const bool acrossIsHorizontal = std::abs(moved.x) > std::abs(moved.y);
        if (acrossIsHorizontal != mHorizontal) {
            isToParent = true;
            ParentScroller->OnBeginDrag(data);
            return true;
        }
    }
    return false;
}

void ScrollRectEx::Drag(const engine::UiPointerData& data) {
    if (isToParent && ParentScroller) ParentScroller->OnDrag(data);
}

// The flag is cleared after the parent has had its end event; from then on OnScroll reacts again.
void ScrollRectEx::EndDrag(const engine::UiPointerData& data) {
    if (isToParent && ParentScroller) ParentScroller->OnEndDrag(data);
    isToParent = false;
    Dragging = false;
}

// The index is stored even when the cell cannot be placed. Anchors at the top left and a centred
// pivot are what GetPosition's coordinates assume.
void CustomScrollRectIndex::SetIndex(int index) {
    mIndex = index;
    if (!Scroller) return;
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(Scroller->GetPosition(index));
}

// While an animated scroll runs, the request is dropped together with its callback.
void CustomScrollRectIndex::ScrollToSelf(std::function<void(CustomScrollRectIndex*)> afterAction) {
    if (!Scroller || Scroller->Scrolling()) return;
    Scroller->ScrollToItem(this, std::move(afterAction));
}

}  // namespace Kestrel
