#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Kestrel {

// A binary min-heap in a list: the parent of position p is (p - 1) / 2. `Less` orders the items.
// The list's capacity is kept, so a queue in steady use does not allocate.
template <class T, class Less = std::less<>>
class HeapQueue {
public:
    HeapQueue() = default;
    explicit HeapQueue(Less less) : mLess(std::move(less)) {}

    size_t Count() const { return items.size(); }
    bool IsEmpty() const { return items.empty(); }

    // The smallest item; a default item (and a log line) when the queue is empty.
    const T& First() const { return Peek(); }
    const T& Peek() const {
        if (items.empty()) {
            engine::Log::Error("HeapQueue Peek on an empty queue");
            static const T none{};
            return none;
        }
        return items.front();
    }

    void Push(T item) {
        items.push_back(std::move(item));
        SiftDown(0, items.size() - 1);
    }

    // Takes the smallest item out; a default item (and a log line) when the queue is empty.
    T Pop() {
        if (items.empty()) {
            engine::Log::Error("HeapQueue Pop on an empty queue");
            return T{};
        }
        T last = std::move(items.back());
        items.pop_back();
        if (items.empty()) return last;
        T root = std::move(items.front());
        items.front() = std::move(last);
        SiftUp(0);
        return root;
    }

    void Clear() { items.clear(); }

    bool Contains(const T& item) const { return std::find(items.begin(), items.end(), item) != items.end(); }

    // Removes the first item equal to `item` and restores the heap order around the hole.
    bool Remove(const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return false;
        const size_t pos = size_t(it - items.begin());
        T last = std::move(items.back());
        items.pop_back();
        if (pos < items.size()) {
            items[pos] = std::move(last);
            SiftUp(pos);       // down below the hole, then back up no further than the hole
            SiftDown(0, pos);  // and on towards the root when it is smaller than the hole's parent
        }
        return true;
    }

    // The heap in storage order, for inspection.
    const std::vector<T>& Items() const { return items; }

private:
    // Moves the item at `pos` towards `start` while its parent is greater.
    void SiftDown(size_t start, size_t pos) {
        T moving = std::move(items[pos]);
        while (pos > start) {
            const size_t parentPos = (pos - 1) >> 1;
            if (!mLess(moving, items[parentPos])) break;  // parent <= item
            items[pos] = std::move(items[parentPos]);
            pos = parentPos;
        }
        items[pos] = std::move(moving);
    }

    // Moves the hole at `start` down to a leaf, each time promoting the smaller child (the right
    // one on a tie), puts the item into that leaf and moves it up again no further than `start`.
    void SiftUp(size_t start) {
        const size_t end = items.size();
        T moving = std::move(items[start]);
        size_t pos = start;
        size_t child = 2 * pos + 1;
        while (child < end) {
            const size_t right = child + 1;
            if (right < end && !mLess(items[child], items[right])) child = right;  // right <= left
            items[pos] = std::move(items[child]);
            pos = child;
            child = 2 * pos + 1;
        }
        items[pos] = std::move(moving);
        SiftDown(start, pos);
    }

    std::vector<T> items;
    [[no_unique_address]] Less mLess;
};

}  // namespace Kestrel
