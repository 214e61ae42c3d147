/*
 * Checks a scroll list that keeps cells only for the lines in view plus one and reuses them while
 * scrolling. The fixture writes a cell template to a temporary resource root, and Make builds the
 * view, its content and the list on top of it. Tests then set a total and move the list by
 * position, animation or pointer events, reading the result from the live cells and from `filled`,
 * the indices given to ItemSetter in call order. Make has to run first, since `list` and `scroll`
 * are null until then.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "adplatform/ScrollRectEx.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "support/TempDir.h"
#include "ui/UiFixture.h"

using namespace engine;
using Kestrel::CustomScrollRectIndex;
using Kestrel::ScrollRectEx;

namespace {

// A list of 100 x 100 cells in a scroll view of a chosen size, over cells from a template file.
class ScrollListTest : public UiFixture {
protected:
    testing_support::TempDir assets;
    // Initialised before the constructor body replaces the root, so it holds the earlier one for
    // the destructor to put back.
    std::filesystem::path previousRoot = Resources::Root();
    GameObject* canvas = MakeCanvas("Canvas");
    ScrollRectEx* list = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> filled;

    ScrollListTest() {
        // The stream is a temporary that closes at the end of this statement, so the template is
        // fully written before the root points to it.
        std::ofstream(assets.Path() / "Cell.json") << R"({"name": "Cell", "components": [
            {"type": "RectTransform", "fields": {"mSizeDelta": [100, 100]}},
            {"type": "Image"}, {"type": "Button"}]})";
        Resources::SetRoot(assets.Path());
    }
    ~ScrollListTest() override { Resources::SetRoot(previousRoot); }

    // Turns on exactly one scroll axis. Inertia is off so that the content rests at exact
    // positions the tests can compare.
    void Make(glm::vec2 viewSize, bool horizontal = false) {
        GameObject* view = MakeNode("List", canvas, glm::vec2(0.0f), viewSize);
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->mHorizontal = horizontal;
        scroll->mVertical = !horizontal;
        scroll->mInertia = false;
        GameObject* content = MakeNode("Content", view, glm::vec2(0.0f), glm::vec2(0.0f));
        scroll->mContent = content;
        list = view->AddComponent<ScrollRectEx>();
        list->Scroller = scroll;
        list->CellPrefab = "Cell";
        list->ItemSetter = [this](CustomScrollRectIndex* cell) { filled.push_back(cell->Index()); };
        // Lays the tree out now, so sizes are settled when a test calls SetTotal right after Make.
        ui.Layout();
    }
    std::set<int> LiveIndices() const {
        std::set<int> out;
        for (CustomScrollRectIndex* cell : list->mItemList)
            out.insert(cell->Index());
        return out;
    }
    // Half open, like a loop bound: Range(0, 6) holds 0 to 5.
    std::set<int> Range(int from, int to) const {
        std::set<int> out;
        for (int i = from; i < to; ++i)
            out.insert(i);
        return out;
    }
};

TEST_F(ScrollListTest, KeepsTheVisibleLinesPlusOneAlive) {
    Make({100.0f, 1000.0f});
    list->SetTotal(100);
    // 1000 / 100 gives ten full lines, and one more covers the line that is partly in view while
    // scrolling.
    EXPECT_EQ(list->mViewLineCount, 11);
    EXPECT_EQ(LiveIndices(), Range(0, 11));
    EXPECT_EQ(list->SelectIndex(), 0) << "a filled list selects its first entry";
}

TEST_F(ScrollListTest, LaysAGridOutCentredWithItsPadding) {
    Make({350.0f, 300.0f});
    list->Padding = {10, 10, 5, 5};
    list->Spacing = {10.0f, 20.0f};
    list->SetTotal(0);
    list->SetTotal(7);
    EXPECT_EQ(list->mPerLineCellNum, 3) << "floor((350 - 20 + 10) / 110)";
    EXPECT_EQ(list->ExtraPadding[0], 5) << "(350 - (110 * 3 - 10 + 20)) / 2";
    EXPECT_EQ(list->GetPosition(4), glm::vec2(50 + 110 + 10 + 5, -(50 + 120 + 5)));
    // Seven entries need three lines: 300 for cells, 40 for the two gaps and 10 for padding make
    // 350.
    EXPECT_FLOAT_EQ(list->mContent->SizeDelta().y, 100 * 3 + 20 * 2 + 10);
}

TEST_F(ScrollListTest, EmptyingTheListParksEveryCellAndClearsTheSelection) {
    Make({100.0f, 500.0f});
    list->SetTotal(20);
    list->SelectItem(3);
    list->SetTotal(0);
    EXPECT_EQ(list->LiveCellCount(), 0u);
    // -1 stands for no selection; the earlier choice of entry 3 does not outlive the entries.
    EXPECT_EQ(list->SelectIndex(), -1);
}

TEST_F(ScrollListTest, AddingAtTheEndAppendsAndPastItChangesNothing) {
    Make({100.0f, 500.0f});
    list->SetTotal(3);
    // An index equal to the total is still valid and appends. Further down, 5 is refused because
    // the total is 4 by then.
    list->AddItem(3);
    EXPECT_EQ(list->Total(), 4);
    EXPECT_EQ(LiveIndices(), Range(0, 4));

    LogCapture log;
    list->AddItem(5);
    EXPECT_EQ(list->Total(), 4);
    EXPECT_EQ(LiveIndices(), Range(0, 4));
    bool logged = false;
    for (const std::string& line : log.Lines())
        logged |= line.find("Add Error Index: 5") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The selection follows its entry, not its index: inserting at 1 moves it from 2 to 3, and
// deleting 0 brings it back to 2. Deleting the selected entry clears it and leaves nine entries,
// so the last call, with index 10, is out of range and changes nothing.
TEST_F(ScrollListTest, InsertAndDeleteShiftTheCellsAndTheSelection) {
    Make({100.0f, 500.0f});
    list->SetTotal(10);
    list->SelectItem(2);
    list->AddItem(1);
    EXPECT_EQ(list->SelectIndex(), 3);
    EXPECT_EQ(LiveIndices(), Range(0, 6));
    list->DeleteItem(0);
    EXPECT_EQ(list->SelectIndex(), 2);
    EXPECT_EQ(list->Total(), 10);
    EXPECT_EQ(LiveIndices(), Range(0, 6)) << "the entry that came into view gets a cell";
    list->DeleteItem(2);
    EXPECT_EQ(list->SelectIndex(), -1);
    list->DeleteItem(10);
    EXPECT_EQ(list->Total(), 9);
}

TEST_F(ScrollListTest, ScrollingOneLineReusesTheCellThatLeftForTheLineThatEntered) {
    Make({100.0f, 500.0f});
    list->SetTotal(50);
    CustomScrollRectIndex* first = list->GetItem(0);
    ASSERT_NE(first, nullptr);
    // Forgets the initial fill, so that only cells filled by the scroll are counted.
    filled.clear();
    // Moves by exactly one line. No frame runs before the checks, so the list has to follow the
    // position change at once, and the five cells that stay in view must not be filled again.
    scroll->SetContentPosition({0.0f, 100.0f});
    EXPECT_EQ(list->StartLineIndex(), 1);
    EXPECT_EQ(LiveIndices(), Range(1, 7));
    EXPECT_EQ(list->GetItem(6), first) << "the parked cell is reused";
    EXPECT_EQ(filled, std::vector<int>{6});
}

TEST_F(ScrollListTest, AnimatedScrollReachesItsEntryAndADragStopsItWhereItIs) {
    Make({100.0f, 500.0f});
    list->SetTotal(50);
    CustomScrollRectIndex* reached = nullptr;
    list->ScrollIndexToBegin(20, [&](CustomScrollRectIndex* cell) { reached = cell; });
    Frames(120);
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->Index(), 20);
    // Entry 20 begins at 20 lines of 100.
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 2000.0f);

    list->ScrollIndexToBegin(40);
    // Three frames are too few to reach entry 40 at 4000, so the drag meets an animation still
    // under way.
    Frames(3);
    ASSERT_TRUE(list->Scrolling());
    const glm::vec2 center = CenterOf(scroll->gameObject());
    Send(PointerEvent::Phase::Down, center);
    Send(PointerEvent::Phase::Move, center + glm::vec2(0.0f, 3.0f));
    Send(PointerEvent::Phase::Move, center + glm::vec2(0.0f, 20.0f));
    EXPECT_FALSE(list->Scrolling());
    const float stoppedAt = scroll->ContentPosition().y;
    Send(PointerEvent::Phase::Up, center + glm::vec2(0.0f, 20.0f));
    // A second of further frames shows that the stopped animation does not pick up again after the
    // release.
    Frames(60);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, stoppedAt);
    EXPECT_LT(stoppedAt, 4000.0f);
}

TEST_F(ScrollListTest, ADragAcrossTheListGoesToTheEnclosingScrollView) {
    GameObject* outerView = MakeNode("Outer", canvas, glm::vec2(0.0f), glm::vec2(600.0f, 600.0f));
    outerView->AddComponent<Image>();
    auto* outer = outerView->AddComponent<ScrollRect>();
    outer->mHorizontal = true;
    outer->mVertical = false;
    outer->mInertia = false;
    GameObject* outerContent = MakeNode("Content", outerView, glm::vec2(0.0f), glm::vec2(1800.0f, 600.0f),
                                        glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    outer->mContent = outerContent;
    // Make hangs its view under `canvas`, so this places the list inside the outer view's content.
    canvas = outerContent;
    Make({100.0f, 500.0f});
    list->ParentScroller = outer;
    list->SetTotal(50);

    const glm::vec2 at = CenterOf(scroll->gameObject());
    Send(PointerEvent::Phase::Down, at);
    // Both moves are mostly sideways, which the vertical list cannot use, so the drag is passed to
    // ParentScroller until the pointer is released.
    Send(PointerEvent::Phase::Move, at + glm::vec2(-30.0f, 2.0f));
    Send(PointerEvent::Phase::Move, at + glm::vec2(-80.0f, 4.0f));
    EXPECT_TRUE(list->isToParent);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0.0f) << "the list itself did not move";
    EXPECT_LT(outer->ContentPosition().x, 0.0f) << "the outer view moved left";
    Send(PointerEvent::Phase::Up, at + glm::vec2(-80.0f, 4.0f));
    EXPECT_FALSE(list->isToParent);
}

}  // namespace
