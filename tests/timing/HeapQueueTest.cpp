/*
 * Tests a binary min-heap through its stored array as well as through the order of popped values.
 * Items with equal keys but distinct ids pin down which element a sift moves, a long random run
 * compares the queue with a multiset, and separate cases cover removal from the middle and use
 * while empty. The array layout is part of what is checked, so a change in how ties are handled
 * fails here even if pops stay sorted.
 */
#include "framework/timing/HeapQueue.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/core/Log.h"

using Kestrel::HeapQueue;

namespace {

// An item ordered by its key only, so ties between distinct items show which one the sift moves.
struct Item {
    int key = 0;
    // Ignored by ByKey, so it tells apart items that the heap treats as equal.
    int id = 0;
    bool operator==(const Item&) const = default;
};
struct ByKey {
    bool operator()(const Item& a, const Item& b) const { return a.key < b.key; }
};

// Compares each item with its parent at (i - 1) / 2, so index 5 is checked against index 2. Equal
// neighbours are allowed.
template <class T, class L>
bool IsHeap(const HeapQueue<T, L>& q, L less = {}) {
    const auto& items = q.Items();
    for (size_t i = 1; i < items.size(); ++i)
        if (less(items[i], items[(i - 1) / 2])) return false;
    return true;
}

std::vector<int> Ids(const HeapQueue<Item, ByKey>& q) {
    std::vector<int> ids;
    for (const Item& item : q.Items())
        ids.push_back(item.id);
    return ids;
}

}  // namespace

TEST(HeapQueueTest, PopOfEqualItemsPromotesTheRightChild) {
    HeapQueue<Item, ByKey> q;
    for (int id = 1; id <= 4; ++id)
        q.Push({5, id});
    EXPECT_EQ(Ids(q), (std::vector<int>{1, 2, 3, 4}));
    // The last item, 4, takes the root and sinks. Its children 2 and 3 are equal, so the right
    // one, 3, moves up and the array becomes 3, 2, 4.
    EXPECT_EQ(q.Pop().id, 1);
    EXPECT_EQ(Ids(q), (std::vector<int>{3, 2, 4}));
}

TEST(HeapQueueTest, PushMovesASmallerItemPastEqualParentsOnly) {
    HeapQueue<Item, ByKey> q;
    q.Push({2, 1});
    q.Push({2, 2});
    q.Push({1, 3});
    EXPECT_EQ(Ids(q), (std::vector<int>{3, 2, 1}));
    q.Push({2, 4});  // equal to its parent: stays where it was put
    EXPECT_EQ(Ids(q), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(q.First().id, 3);
}

TEST(HeapQueueTest, RandomPushPopAndRemoveKeepTheHeapOrdered) {
    // A fixed seed repeats the same steps in each run, so a reported step number can be
    // reproduced.
    std::mt19937 rng(1234);
    HeapQueue<int> q;
    std::multiset<int> reference;
    for (int step = 0; step < 5000; ++step) {
        const int op = int(rng() % 10);
        // About half the steps push, a fifth pop and the rest remove by value. An empty queue
        // always gets a push.
        if (op < 5 || reference.empty()) {
            int v = int(rng() % 100);
            q.Push(v);
            reference.insert(v);
        } else if (op < 7) {
            ASSERT_EQ(q.Pop(), *reference.begin());
            reference.erase(reference.begin());
        } else {
            int v = int(rng() % 100);
            const bool present = reference.count(v) != 0;
            ASSERT_EQ(q.Contains(v), present);
            ASSERT_EQ(q.Remove(v), present);
            // Erasing by iterator drops one copy, as Remove does; erasing by value would drop the
            // duplicates too.
            if (present) reference.erase(reference.find(v));
        }
        ASSERT_EQ(q.Count(), reference.size());
        ASSERT_TRUE(IsHeap(q, std::less<>{})) << "after step " << step;
        if (!reference.empty()) {
            ASSERT_EQ(q.Peek(), *reference.begin());
        }
    }
    for (int expected : reference)
        ASSERT_EQ(q.Pop(), expected);
    EXPECT_TRUE(q.IsEmpty());
}

TEST(HeapQueueTest, RemovingAnItemWhoseReplacementMustRiseKeepsTheOrder) {
    // 0 / (10, 1) / (11, 12, 2, 3): removing 11 moves the last item, 3, under 10, where it rises.
    HeapQueue<int> q;
    for (int v : {0, 10, 1, 11, 12, 2, 3})
        q.Push(v);
    // Confirms that the pushes left the layout described above, since otherwise the removal would
    // not reach the rising case.
    ASSERT_EQ(q.Items(), (std::vector<int>{0, 10, 1, 11, 12, 2, 3}));
    EXPECT_TRUE(q.Remove(11));
    // Sifting the replacement down only would leave 3 below 10 and fail here.
    EXPECT_TRUE(IsHeap(q, std::less<>{}));
    std::vector<int> popped;
    while (!q.IsEmpty())
        popped.push_back(q.Pop());
    EXPECT_EQ(popped, (std::vector<int>{0, 1, 2, 3, 10, 12}));
}

TEST(HeapQueueTest, EmptyQueueGivesADefaultItemAndALogLine) {
    engine::LogCapture capture;
    HeapQueue<int> q;
    EXPECT_EQ(q.Pop(), 0);
    EXPECT_EQ(q.Peek(), 0);
    EXPECT_FALSE(q.Remove(3));
    // Pop and Peek log one line each; the failed Remove logs none.
    EXPECT_EQ(capture.Count("empty queue"), 2u);
}
