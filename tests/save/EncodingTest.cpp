/*
 * Pins the stored form of each key type and what is read back from it. SetVal encodes a value as
 * an int, float or text entry, and a new key with the same name decodes it, using its default when
 * there is no entry. LocalSave reads and writes the same encodings without a key object, and the
 * tests use it to plant odd texts and numbers before constructing a typed key on them. Restart()
 * closes and reopens the store where a value has to survive that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/save/CfgKeys.h"
#include "framework/save/LocalSave.h"
#include "framework/util/EnumNames.h"
#include "save/SaveTestSupport.h"

namespace TestEnums {
// The gaps between the values leave 7 without a name, which the number cases below rely on.
enum class RunState { Idle = 0, Walking = 10, Running = 20 };
}
// These names are the text that ends up in the store, so changing one changes what saved entries
// mean.
KESTREL_ENUM_NAMES(TestEnums::RunState, {TestEnums::RunState::Idle, "Idle"},
                   {TestEnums::RunState::Walking, "Walking"}, {TestEnums::RunState::Running, "Running"});

using namespace Kestrel;
using TestEnums::RunState;

namespace {

using EncodingTest = save_test::SavedValuesTest;

TEST_F(EncodingTest, EachTypeIsStoredInItsEncoding) {
    // Each key is a temporary that is gone at the end of its statement, so only the store carries
    // the values to the check below.
    IntCfgKey("Enc_Int", 0).SetVal(-5);
    BoolCfgKey("Enc_Bool", false).SetVal(true);
    FloatCfgKey("Enc_Float", 0).SetVal(0.5f);
    DoubleCfgKey("Enc_Double", 0).SetVal(1e15);
    LongCfgKey("Enc_Long", 0).SetVal(-1234567890123456789);
    StringCfgKey("Enc_String", "").SetVal("hello");
    StrListCfgKey("Enc_StrList", {}).SetVal({"a", "b c"});
    IntListCfgKey("Enc_IntList", {}).SetVal({1, -2, 3});
    DoubleListCfgKey("Enc_DoubleList", {}).SetVal({0.5, 1e-5, 0.1 + 0.2});
    EnumCfgKey<RunState>("Enc_Enum", RunState::Idle).SetVal(RunState::Running);
    // A value without a name is stored as its number, here the text 7.
    EnumCfgKey<RunState>("Enc_EnumNumber", RunState::Idle).SetVal(RunState(7));
    Restart();
    std::vector<std::string> lines;
    for (const auto& e : Store().Entries())
        lines.push_back(e.Line());
    // The entries come back ordered by key, not in the order they were written. Number lists are
    // joined with one comma and string lists with two. The sum 0.1 + 0.2 is slightly above 0.3 in
    // binary, and fifteen digits turn it into 0.3.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Enc_Bool (int) = 1",
                         "Enc_Double (text) = 1E+15",
                         "Enc_DoubleList (text) = 0.5,1E-05,0.3",
                         "Enc_Enum (text) = Running",
                         "Enc_EnumNumber (text) = 7",
                         "Enc_Float (float) = 0.5",
                         "Enc_Int (int) = -5",
                         "Enc_IntList (text) = 1,-2,3",
                         "Enc_Long (text) = -1234567890123456789",
                         "Enc_StrList (text) = a,,b c",
                         "Enc_String (text) = hello",
                     }));
}

TEST_F(EncodingTest, DoubleReadsBackRoundedToFifteenDigits) {
    DoubleCfgKey cash("Enc_Cash", 0);
    cash.SetVal(0.1 + 0.2);
    EXPECT_EQ(cash.Val(), 0.1 + 0.2) << "memory keeps the exact value";
    DoubleCfgKey big("Enc_Big", 0);
    big.SetVal(123456789012345678.0);
    DoubleCfgKey inf("Enc_Inf", 0);
    inf.SetVal(-std::numeric_limits<double>::infinity());
    DoubleCfgKey largest("Enc_Max", 0);
    largest.SetVal(std::numeric_limits<double>::max());
    Restart();
    EXPECT_EQ(DoubleCfgKey("Enc_Cash", 0).Val(), 0.3);
    // Fifteen significant digits of 123456789012345678 are 1.23456789012346E+17, so the last three
    // digits come back as zeros.
    EXPECT_EQ(DoubleCfgKey("Enc_Big", 0).Val(), 123456789012346000.0);
    EXPECT_EQ(DoubleCfgKey("Enc_Inf", 0).Val(), -std::numeric_limits<double>::infinity());
    // Rounded to fifteen digits, the largest double becomes 1.79769313486232E+308, which is above
    // the range. It must still read back as the maximum and not as infinity.
    EXPECT_EQ(DoubleCfgKey("Enc_Max", 0).Val(), std::numeric_limits<double>::max());
    EXPECT_EQ(DoubleCfgKey("Enc_Absent", 1.0 / 3).Val(), 0.333333333333333)
        << "the default goes through its text";
}

TEST_F(EncodingTest, UnparsableNumberTextReadsAsZero) {
    LocalSave::SetString("Enc_BadDouble", "abc");
    LocalSave::SetString("Enc_BadLong", "12x");
    LocalSave::SetString("Enc_HugeLong", "99999999999999999999");
    // The default of 100 counts only when the entry is absent. Text that is present but does not
    // parse gives 0: "12x" is not cut down to 12, and the long run of nines is beyond 64 bits.
    EXPECT_EQ(DoubleCfgKey("Enc_BadDouble", 100).Val(), 0);
    EXPECT_EQ(LongCfgKey("Enc_BadLong", 100).Val(), 0);
    EXPECT_EQ(LongCfgKey("Enc_HugeLong", 100).Val(), 0);
    EXPECT_EQ(LongCfgKey("Enc_AbsentLong", 100).Val(), 100);
    EXPECT_EQ(LocalSave::GetDouble("Enc_BadDouble", 100), 0);
    EXPECT_EQ(LocalSave::GetLong("Enc_BadLong", 100), 0);
}

TEST_F(EncodingTest, EmptyListsAfterRestart) {
    IntListCfgKey ints("Enc_EmptyInts", {1, 2});
    ints.SetVal({});
    EXPECT_EQ(Store().GetString("Enc_EmptyInts", "x"), "");
    DoubleListCfgKey doubles("Enc_EmptyDoubles", {0.5});
    doubles.SetVal({});
    StrListCfgKey strings("Enc_EmptyStrings", {"x"});
    strings.SetVal({});
    Restart();
    // An empty list is stored as empty text. The number lists read that as no value and return
    // their default, so an emptied list comes back as {1, 2}; the string list stays empty.
    EXPECT_EQ(IntListCfgKey("Enc_EmptyInts", {1, 2}).Val(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(DoubleListCfgKey("Enc_EmptyDoubles", {0.5}).Val(), (std::vector<double>{0.5}));
    EXPECT_TRUE(StrListCfgKey("Enc_EmptyStrings", {"x"}).Val().empty());
}

TEST_F(EncodingTest, ListTextIsSplitAsStored) {
    struct StrCase {
        const char* stored;
        std::vector<std::string> items;
    };
    // Two commas separate, read from the left, and empty items are dropped. In "a,,,b" the first
    // two commas split and the third stays with the next item, giving ",b"; a single comma is
    // ordinary text.
    const StrCase strCases[] = {
        {"a,,b", {"a", "b"}}, {"a,,,,b,,", {"a", "b"}}, {"a,b", {"a,b"}}, {"a,,,b", {"a", ",b"}}, {"", {}},
    };
    int n = 0;
    for (const auto& c : strCases) {
        // The counter gives each case its own key, so no case reads the text of the one before it
        // or registers a duplicate.
        const std::string key = "Enc_StrSplit" + std::to_string(n++);
        LocalSave::SetString(key, c.stored);
        EXPECT_EQ(StrListCfgKey(key, {"default"}).Val(), c.items) << c.stored;
    }
    struct IntCase {
        const char* stored;
        std::vector<int32_t> items;
    };
    // Pieces that are not an int are dropped, not read as 0: "x", "2.5", an empty piece, and
    // 99999999999, which overflows 32 bits. Blank text gives the default {9}, while "x" has
    // content but no usable item and gives an empty list.
    const IntCase intCases[] = {
        {"1,2,3", {1, 2, 3}},   {" 4 , -5,+6", {4, -5, 6}},
        {"1,,x,2.5,3", {1, 3}}, {"99999999999,7", {7}},
        {"   ", {9}},           {"x", {}},
    };
    for (const auto& c : intCases) {
        const std::string key = "Enc_IntSplit" + std::to_string(n++);
        LocalSave::SetString(key, c.stored);
        EXPECT_EQ(IntListCfgKey(key, {9}).Val(), c.items) << '"' << c.stored << '"';
    }
    // Doubles follow the same rule: blanks around a number are ignored, and "abc" and the empty
    // piece are dropped.
    LocalSave::SetString("Enc_DoubleSplit", "0.5, abc,1E+15,,-2");
    EXPECT_EQ(DoubleListCfgKey("Enc_DoubleSplit", {}).Val(), (std::vector<double>{0.5, 1e15, -2}));

    // An item holding the separator comes back as two items.
    StrListCfgKey names("Enc_Names", {});
    // Stored as "x,,y,,z", which no longer tells the separator inside the first item from the one
    // between items.
    names.SetVal({"x,,y", "z"});
    Restart();
    EXPECT_EQ(StrListCfgKey("Enc_Names", {}).Val(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(EncodingTest, BoolIsTrueOnlyForOne) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    int n = 0;
    for (const auto& [stored, expected] : cases) {
        const std::string key = "Enc_Bool" + std::to_string(n++);
        LocalSave::SetInt(key, stored);
        // The default is true for every row, so a false can only come from the stored number.
        EXPECT_EQ(BoolCfgKey(key, true).Val(), expected) << stored;
        EXPECT_EQ(LocalSave::GetBool(key, true), expected) << stored;
    }
    EXPECT_TRUE(BoolCfgKey("Enc_BoolAbsent", true).Val());
    EXPECT_TRUE(LocalSave::GetBool("Enc_BoolAbsent", true));
}

TEST_F(EncodingTest, EnumIsStoredByNameAndReadIgnoringCase) {
    EnumCfgKey<RunState> state("Enc_State", RunState::Idle);
    state.SetVal(RunState::Running);
    EXPECT_EQ(Store().GetString("Enc_State", ""), "Running");
    // Names match whatever their case or surrounding blanks, and digits are taken as the value
    // even when it has no name. Unknown or empty text gives Idle, the member with value 0.
    const std::pair<const char*, RunState> cases[] = {
        {"running", RunState::Running},
        {"WALKING", RunState::Walking},
        {"20", RunState::Running},
        {" Walking ", RunState::Walking},
        {"7", RunState(7)},
        {"Flying", RunState::Idle},
        {"", RunState::Idle},
    };
    int n = 0;
    for (const auto& [stored, expected] : cases) {
        const std::string key = "Enc_Enum" + std::to_string(n++);
        LocalSave::SetString(key, stored);
        // The default is Walking, so the rows expecting Idle show that bad text does not fall back
        // to the default. Only an absent key does, as checked after the loop.
        EXPECT_EQ(EnumCfgKey<RunState>(key, RunState::Walking).Val(), expected) << '"' << stored << '"';
    }
    EXPECT_EQ(EnumCfgKey<RunState>("Enc_EnumAbsent", RunState::Walking).Val(), RunState::Walking);
}

TEST_F(EncodingTest, LocalSaveSharesTheEncodings) {
    LocalSave::SetDouble("Enc_LsDouble", 1e-5);
    EXPECT_EQ(LocalSave::GetString("Enc_LsDouble"), "1E-05");
    EXPECT_EQ(LocalSave::GetDouble("Enc_LsDouble", 3), 1e-5);
    EXPECT_EQ(LocalSave::GetDouble("Enc_LsAbsent", 3), 3);
    // 1 << 40 does not fit in 32 bits, so this shows that the full width of a long survives.
    LocalSave::SetLong("Enc_LsLong", 1LL << 40);
    EXPECT_EQ(LocalSave::GetLong("Enc_LsLong"), 1LL << 40);
    LocalSave::SetBool("Enc_LsBool", true);
    EXPECT_EQ(LocalSave::GetInt("Enc_LsBool"), 1);
    // A key that is not a string is turned into text first: the enum value becomes "Running" and
    // 42 becomes "42".
    LocalSave::SetInt(RunState::Running, 3);
    EXPECT_EQ(LocalSave::GetInt("Running"), 3) << "an object key stands for its text";
    LocalSave::SetInt(42, 4);
    EXPECT_EQ(LocalSave::GetInt(42), 4);
    EXPECT_TRUE(LocalSave::HasKey("42"));
    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("42"));
    EXPECT_TRUE(LocalSave::Flush());
}

}  // namespace
