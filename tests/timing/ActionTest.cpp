/*
 * Exercises the small callable wrapper behind Action: copying, moving and dropping large captures,
 * calling empty wrappers, and reuse of storage without heap allocation. A shared counter does
 * double duty, since its value shows which calls ran and its use count shows whether captured
 * copies were destroyed.
 */
#include "framework/util/Action.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "support/AllocationCounter.h"

using Kestrel::Action;
using Kestrel::SmallFunction;

namespace {
// Larger than the inline storage, so it lives in a frame-pool block.
struct BigCapture {
    // The call adds the last element, so a copy that lost the tail of the capture would give a
    // wrong sum.
    std::array<int, 32> values{};
    std::shared_ptr<int> counter;
    void operator()() const { *counter += values[31]; }
};
}  // namespace

TEST(ActionTest, LargeCallablesCopyMoveAndDieCleanly) {
    auto counter = std::make_shared<int>(0);
    BigCapture big;
    big.values[31] = 2;
    big.counter = counter;
    Action a = big;
    Action copy = a;
    Action moved = std::move(a);
    EXPECT_FALSE(a);
    copy();
    moved();
    EXPECT_EQ(*counter, 4);
    copy = nullptr;
    moved = Action([counter] { *counter += 10; });
    moved();
    EXPECT_EQ(*counter, 14);
    big.counter.reset();
    // The two remaining owners are the local counter and the lambda held in moved.
    EXPECT_EQ(counter.use_count(), 2);  // the big capture's copies are gone; the lambda holds one
}

TEST(ActionTest, EmptyFunctionsDoNothing) {
    Action empty;
    empty();
    // A null function pointer makes an empty wrapper, whose call returns a default value, here 0.
    SmallFunction<int(int)> none = static_cast<int (*)(int)>(nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(none(3), 0);
    SmallFunction<int(int)> twice = [](int x) { return 2 * x; };
    EXPECT_EQ(twice(3), 6);
}

TEST(ActionTest, MakingAndDroppingActionsDoesNotAllocateOnceWarm) {
    auto counter = std::make_shared<int>(0);
    std::string label = "a label long enough to leave the small-string buffer";
    auto once = [&] {
        BigCapture big;
        big.counter = counter;
        Action large = big;
        Action small = [&label] { (void)label.size(); };
        Action copy = large;
        copy();
        small();
    };
    // The first round may allocate while storage is set up; the 100 rounds after it must not.
    once();
    const uint64_t before = testing_support::AllocationCount();
    for (int i = 0; i < 100; ++i)
        once();
    EXPECT_EQ(testing_support::AllocationCount(), before);
}
