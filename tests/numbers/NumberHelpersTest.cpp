/*
 * Pins exact results of the smaller helpers: modulo, shortened amounts, the seeded generator, text
 * conversion and the clock. Most tests compare fixed inputs with literal results, so a change of
 * rounding or spelling shows at once. The clock test changes the time zone and clock source of the
 * whole process and has to put both back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "framework/numbers/LCGRandom.h"
#include "framework/numbers/NumberUtil.h"
#include "framework/numbers/StringUtil.h"
#include "framework/numbers/Util.h"

using namespace Kestrel;

namespace {

enum class Fruit { None = 0, Apple = 1, Pear = 2 };

}  // namespace

// Used at file scope, which is why the unnamed namespace is closed above and opened again below.
// The names let ConvertValue<Fruit> match text.
KESTREL_ENUM_NAMES(Fruit, {Fruit::None, "None"}, {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"});

namespace {

TEST(NumberUtil, Mod) {
    // The result lies between 0 and |b| - 1 whatever the signs: -7 % -3 is -1 in C++, and adding 3
    // gives 2. A divisor of 0 hands back the first number. INT32_MIN is included because its
    // absolute value does not fit an int.
    struct Case {
        int a, b, expected;
    } cases[] = {
        {-1, 3, 2}, {-7, 3, 2}, {-7, -3, 2}, {7, -3, 1}, {5, 0, 5}, {6, 3, 0}, {INT32_MIN, INT32_MIN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberUtil::Mod(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

TEST(NumberUtil, Abridge) {
    // Suffixes start at 10000, and digits are cut, not rounded: 12345 gives 12.34K. The suffix
    // index is the power of 1000, so 1e42 uses entry 14, and 1e46 falls back to exponent form.
    struct Case {
        double num;
        const char* expected;
    } cases[] = {{9999.4, "9999"},  {2.5, "2"},      {12345, "12.34K"},      {1000000, "1M"},
                 {1500000, "1.5M"}, {1050000, "1M"}, {123456789, "123.45M"}, {1e15, "1Qa"},
                 {1e42, "1T"},      {1e46, "1E+46"}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberUtil::abridge(c.num), c.expected) << c.num;
}

TEST(NumberUtil, TimeValueAndFixedDecimal) {
    EXPECT_EQ(NumberUtil::TimeValue(0), "00");
    EXPECT_EQ(NumberUtil::TimeValue(7), "07");
    EXPECT_EQ(NumberUtil::TimeValue(42), "42");
    EXPECT_FLOAT_EQ(NumberUtil::toFixedDecimal(3.14159f, 2), 3.14f);
    EXPECT_EQ(NumberUtil::numStr[14], "T");
}

TEST(LCGRandom, FirstStepFromSeedZero) {
    LCGRandom random;
    random.SetSeed(0);
    // From seed 0 the multiplier drops out, so one step leaves just the increment, 49297. Divided
    // by 233280 that is about 0.2113, and 2 + 8 * 0.2113 is about 3.69.
    EXPECT_EQ(random.Range(2, 10), 2 + 8 * (float(49297) / float(233280)));
    // mSeed moves on with each draw, while Seed() still gives the value that was set.
    EXPECT_EQ(random.mSeed, 49297);
    EXPECT_EQ(random.Seed(), 0);
    EXPECT_EQ(LCGRandom::DN_2332800, 233280);
}

TEST(LCGRandom, SameSeedSameShuffle) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    LCGRandom r1(12345), r2(12345);
    r1.Shuffle(a);
    r2.Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting a copy shows that the shuffle neither loses nor doubles an item.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
}

TEST(LCGRandom, NegativeAndHugeSeedsStayInRange) {
    // With these seeds a plain remainder could turn negative and lead to an index before the list.
    for (int64_t seed : {int64_t(-99999), INT64_MAX, INT64_MIN}) {
        LCGRandom random(seed);
        std::vector<int> items(50);
        std::iota(items.begin(), items.end(), 0);
        random.Shuffle(items);  // must not index outside the list
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items.front(), 0);
        EXPECT_EQ(items.back(), 49);
    }
}

TEST(StringUtil, ConcatAndPath) {
    EXPECT_EQ(StringUtil::Concat("Fac_", 3), "Fac_3");
    EXPECT_EQ(StringUtil::Concat("speed ", 1.5f), "speed 1.5");
    std::string first = StringUtil::Concat("a", "b");
    std::string second = StringUtil::Concat("c", "d", "e");
    EXPECT_EQ(first, "ab");  // each result is its own copy of the shared buffer
    EXPECT_EQ(second, "cde");
    EXPECT_EQ(StringUtil::PathConcat({"Kestrel", "Hero", "Ball"}), "Kestrel/Hero/Ball");
}

TEST(StringUtil, ConvertValue) {
    // Empty text converts to the type's zero value. Malformed text is different: it gives an empty
    // optional and a log line.
    EXPECT_EQ(StringUtil::ConvertValue<int>(""), 0);
    EXPECT_EQ(StringUtil::ConvertValue<int>("42"), 42);
    EXPECT_EQ(StringUtil::ConvertValue<int16_t>("-7"), int16_t(-7));
    EXPECT_EQ(StringUtil::ConvertValue<int64_t>("9000000000"), int64_t(9000000000));
    EXPECT_EQ(StringUtil::ConvertValue<double>("2.5"), 2.5);
    EXPECT_EQ(StringUtil::ConvertValue<float>(""), 0.0f);
    EXPECT_EQ(StringUtil::ConvertValue<std::string>("x y"), "x y");
    EXPECT_EQ(StringUtil::ConvertValue<bool>("1"), true);
    // Compared by value, since EXPECT_FALSE on the optional would ask whether there is a result at
    // all.
    EXPECT_EQ(StringUtil::ConvertValue<bool>("0"), false);
    EXPECT_EQ(StringUtil::ConvertValue<bool>(""), false);
    EXPECT_EQ(StringUtil::ConvertValue<bool>("TRUE"), true);
    // For an enum the name before the equals sign decides.
    EXPECT_EQ(StringUtil::ConvertValue<Fruit>("Pear=2"), Fruit::Pear);
    EXPECT_EQ(StringUtil::ConvertValue<Fruit>(""), Fruit::None);

    engine::LogCapture log;
    EXPECT_FALSE(StringUtil::ConvertValue<int>("4x"));
    EXPECT_TRUE(log.Contains("类型转换错误 type:Int32,str:4x"));
    // 70000 is above the int16 limit of 32767 and is refused; a plain cast would give 4464.
    EXPECT_FALSE(StringUtil::ConvertValue<int16_t>("70000"));
    // Too large for a float, and refused instead of becoming infinity.
    EXPECT_FALSE(StringUtil::ConvertValue<float>("1e300"));
    EXPECT_FALSE(StringUtil::ConvertValue<bool>("yes"));
    EXPECT_FALSE(StringUtil::ConvertValue<Fruit>("Plum"));
    struct Unknown {};
    // A type without a conversion still compiles and fails at run time with a log line.
    EXPECT_FALSE(StringUtil::ConvertValue<Unknown>("1"));
    EXPECT_TRUE(log.Contains("无法识别的类型 type:"));
}

TEST(CurrentSeconds, CountsFromYearOneInLocalTime) {
    const char* oldTz = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer from getenv.
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    engine::WallClock::Manual clock(0);  // 1970-01-01 00:00 UTC
    clock.Use();
    // From year 1 to 1970 there are 719162 days of 86400 seconds, which makes 62135596800.
    EXPECT_EQ(Util::CurrentSeconds(), 62135596800);
    clock.Set(1.75);
    EXPECT_DOUBLE_EQ(Util::CurrentSecondsOfDouble(), 62135596801.75);
    // The whole-number form drops the .75.
    EXPECT_EQ(Util::CurrentSeconds(), 62135596801);
    // The sign in a POSIX zone text is reversed, so UTC-2 lies east and adds 7200 seconds. The
    // change needs tzset to take effect.
    setenv("TZ", "UTC-2", 1);  // two hours east
    tzset();
    EXPECT_EQ(Util::CurrentSeconds(), 62135596801 + 7200);
    // The manual clock is a local, so the normal source must be back before it goes away.
    engine::WallClock::ResetSource();
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
