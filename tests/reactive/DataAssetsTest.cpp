/*
 * Checks value holders and call helpers in isolation, using inline JSON rather than asset files.
 * One test records the notifications of a written value, one passes JSON text through Parse into
 * GenericData::FromJson and compares the evaluated number, and the last counts how often wrapped
 * callables run. Each test builds its own objects.
 */
#include <gtest/gtest.h>

#include <json/json.h>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/data/DataAssets.h"
#include "framework/util/SafeCall.h"

using namespace Kestrel;

namespace {
Json::Value Parse(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    in >> value;
    return value;
}
}  // namespace

TEST(DataAssets, AValueTellsItsFollowersOfEveryWrite) {
    IntData level(3);
    std::vector<int32_t> seen;
    auto token = level.OnValueChanged.AddCallable([&](int32_t v) { seen.push_back(v); });
    level.SetVal(4);
    // Writing the same value again still notifies, so a follower must not take a call as proof of
    // a change.
    level.SetVal(4);
    EXPECT_EQ(level.Val(), 4);
    EXPECT_EQ(seen, (std::vector<int32_t>{4, 4}));
    level.OnValueChanged.Remove(token);
}

TEST(DataAssets, AGenericNumberAppliesItsStepsInOrderAndSkipsBrokenOnes) {
    struct Case {
        const char* json;
        double value;
    };
    // Steps run left to right: 10 * 1.5 + 2 = 17, but (10 + 2) * 1.5 = 18. Lower-case "add" works
    // too, and the last case gives 10 + 1 = 11 because neither Divide nor the string operand "3"
    // has any effect.
    const std::vector<Case> cases = {
        {R"({"value": 10})", 10.0},
        {R"({"value": 10, "operators": [{"op": "Multiply", "operand": 1.5}, {"op": "Add", "operand": 2}]})",
         17.0},
        {R"({"value": 10, "operators": [{"op": "Add", "operand": 2}, {"op": "Multiply", "operand": 1.5}]})",
         18.0},
        {R"({"value": 10, "operators": [{"op": "Set", "operand": 4}, {"op": "add", "operand": 1}]})", 5.0},
        {R"({"value": 10, "operators": [{"op": "Divide", "operand": 2}, {"op": "Add", "operand": "3"},
            {"op": "Add", "operand": 1}]})",
         11.0},
    };
    for (const Case& c : cases) {
        auto data = GenericData::FromJson(Parse(c.json), "test");
        ASSERT_TRUE(data) << c.json;
        EXPECT_DOUBLE_EQ(data->Evaluate(), c.value) << c.json;
    }
    engine::LogCapture log;
    EXPECT_EQ(GenericData::FromJson(Parse(R"({"operators": []})"), "no value"), nullptr);
    EXPECT_TRUE(log.Contains("data asset no value has no number \"value\""));
}

TEST(SafeCalls, AnEmptyCallableIsSkippedAndOnceCallRunsOnItsLastCall) {
    std::function<void(int, int)> none;
    Util::safeCall(none, 1, 2);  // nothing to call, nothing thrown
    int sum = 0;
    std::function<void(int, int)> add = [&](int a, int b) { sum += a + b; };
    Util::safeCall(add, 1, 2);
    EXPECT_EQ(sum, 3);

    int runs = 0;
    auto afterThree = Util::onceCall([&] { ++runs; }, 3);
    afterThree();
    afterThree();
    EXPECT_EQ(runs, 0);
    afterThree();
    EXPECT_EQ(runs, 1);
    afterThree();
    EXPECT_EQ(runs, 1);  // only the third call runs it
    // A count of 0 does not block the callable: the very first call runs it.
    auto atOnce = Util::onceCall([&] { ++runs; }, 0);
    atOnce();
    EXPECT_EQ(runs, 2);
}
