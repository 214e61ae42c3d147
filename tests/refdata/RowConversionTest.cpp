#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "refdata/BaseRefDataMgr.h"
#include "refdata/TableTestSupport.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefSpin.h"
#include "refdata/tables/RefTipGuide.h"
#include "refdata/tables/RefUpgrade.h"

using namespace Kestrel;
using refdata_test::Convert;

TEST(RowConversion, FactoryRowsReadEveryColumn) {
    auto cache =
        Convert<RefFactory>("note\nIndex\tPrefabName\tFactoryType\n1\tFactory_A\tA\n2\tFactory_B\tc\n");
    ASSERT_EQ(cache.Count(), 2u);
    auto first = cache.Get(1), second = cache.Get(2);
    EXPECT_EQ(first->PrefabName, "Factory_A");
    EXPECT_EQ(first->FactoryType, FactoryType::A);
    // The first data row is number 3, because the note and the header are counted.
    EXPECT_EQ(first->line, 3);
    EXPECT_EQ(second->FactoryType, FactoryType::C);  // member names in any case
    EXPECT_EQ(second->line, 4);
}

TEST(RowConversion, RowNumbersCountAcceptedRows) {
    // The rejected one-cell line takes a physical line but no row number.
    auto cache = Convert<RefSpin>("note\nIndex\tRewardType\tValue\tProbability\nx\n1\tCoin\t5\t1\n");
    ASSERT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Get(1)->line, 3);
}

TEST(RowConversion, KeysParsingToTheSameIntegerLastWins) {
    auto cache =
        Convert<RefSpin>("note\nIndex\tRewardType\tValue\tProbability\n7\tCoin\t1\t1\n07\tDiamond\t2\t1\n");
    // The keys are compared as integers, so 7 and 07 collide; the later row replaces the earlier
    // one, leaving Value 2.
    ASSERT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Get(7)->Value, 2);
    EXPECT_EQ(cache.Get(7)->RewardType, RewardType::Diamond);
}

TEST(RowConversion, NonNumericKeyIsZero) {
    auto cache = Convert<RefSpin>("note\nIndex\tRewardType\tValue\tProbability\nabc\tCoin\t1\t1\n");
    // The text abc is stored under key 0 instead of being rejected, so a second such key would
    // collide with it.
    ASSERT_TRUE(cache.Contains(0));
}

TEST(RowConversion, ShortRowReadsDefaultsSilently) {
    engine::LogCapture capture;
    auto cache = Convert<RefUpgrade>(
        "note\nIndex\tFactoryID\tUpgradeType\tName\tIconStr\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRa"
        "te\n"
        "3\t1\n");
    // The row has two cells for eleven columns. The remaining fields keep zero, empty text or the
    // enum's default, and nothing is logged, unlike when the header itself lacks a column.
    auto row = cache.Get(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FactoryID, 1);
    EXPECT_EQ(row->BaseCost, 0);
    EXPECT_EQ(row->Profit, 0.0f);
    EXPECT_EQ(row->Name, "");
    EXPECT_EQ(row->UpgradeType, UpgradeType::Common);
    EXPECT_EQ(row->ProfitType, ProfitType::ConveyorSpeed);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(RowConversion, UnparsableNumbersReadZeroWithoutMessage) {
    engine::LogCapture capture;
    auto cache = Convert<RefTipGuide>(
        "note\nIndex\tTipGuideType\tIconStr\tTitleIconStr\tDesc\tTime\n1\tShop\ti\tt\td\tsoon\n2\tSpin\ti\tt"
        "\td\tnan\n");
    EXPECT_EQ(cache.Get(1)->Time, 0.0f);
    // Many number parsers accept the text nan; here it has to read as 0, so that no NaN reaches
    // later arithmetic.
    EXPECT_EQ(cache.Get(2)->Time, 0.0f);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(RowConversion, UnknownEnumMemberLogsAndReadsZero) {
    engine::LogCapture capture;
    auto cache =
        Convert<RefSpin>("note\nIndex\tRewardType\tValue\tProbability\n1\tGold\t5\t1\n2\t99\t5\t1\n");
    ASSERT_EQ(cache.Count(), 2u);
    // An unknown name falls back to the default member, and the row is kept.
    EXPECT_EQ(cache.Get(1)->RewardType, RewardType::Coin);
    EXPECT_TRUE(capture.Contains(
        "字段名RewardType:填写错误 Kestrel::RewardType枚举不存在Gold这个值, 将返回一个默认值"));
    EXPECT_TRUE(capture.Contains("枚举不存在99这个值"));  // a number that names no member
}

TEST(RowConversion, MissingColumnLogsForEveryRow) {
    engine::LogCapture capture;
    auto cache =
        Convert<RefHero>("note\nHeroID\tFactoryID\tLevel\tPrefabName\n1\t1\t1\tBall\n2\t1\t2\tBall\n");
    EXPECT_EQ(cache.Count(), 2u);
    // The column is absent from the header, so the message comes once for each row, with that
    // row's number. The rows themselves are kept, because this is a text column.
    EXPECT_EQ(capture.Count("表\"Kestrel::RefHero\"：第3行第ShowPrefab列数据填写错误: "), 1u);
    EXPECT_EQ(capture.Count("表\"Kestrel::RefHero\"：第4行第ShowPrefab列数据填写错误: "), 1u);
}

TEST(RowConversion, MissingEnumColumnDropsEveryRowAndGoesOn) {
    engine::LogCapture capture;
    auto cache = Convert<RefFactory>("note\nIndex\tPrefabName\n1\tA\n2\tB\n");
    // An enum column is stricter than a text column: without it every row is dropped, even though
    // the other cells are fine.
    EXPECT_TRUE(cache.Empty());
    EXPECT_TRUE(capture.Contains("factory表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(capture.Contains("factory表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    // The failure mark must be cleared once the table is done; left set, it could make good rows
    // of the next table look broken.
    EXPECT_FALSE(RefBase::RowFailure());
    // The next table converts normally.
    auto next = Convert<RefFactory>("note\nIndex\tPrefabName\tFactoryType\n1\tA\tA\n");
    EXPECT_EQ(next.Count(), 1u);
}

TEST(RowConversion, ResourceNameLeavingTheRootIsReported) {
    engine::LogCapture capture;
    auto cache =
        Convert<RefFactory>("note\nIndex\tPrefabName\tFactoryType\n1\t../../etc/passwd\tA\n2\tok/name\tB\n");
    // The offending name is reported, but its row stays in the cache; only the message tells the
    // two rows apart.
    ASSERT_EQ(cache.Count(), 2u);
    EXPECT_TRUE(capture.Contains("第3行第PrefabName列数据填写错误: ../../etc/passwd"));
    EXPECT_FALSE(capture.Contains("第4行第PrefabName列"));
}

TEST(ParseValue, ConvertsAsTheTablesRead) {
    engine::LogCapture capture;
    // Surrounding spaces are ignored, and empty text counts as a valid 0, without a message.
    EXPECT_EQ(RefBase::ParseValue<int32_t>(" 42 "), 42);
    EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
    EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.0f);
    EXPECT_EQ(RefBase::ParseValue<float>("2.5"), 2.5f);
    EXPECT_EQ(RefBase::ParseValue<double>("-1e3"), -1000.0);
    // Nine billion does not fit in 32 bits, so this shows that the 64-bit type is parsed at full
    // width.
    EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<bool>("TRUE"), true);
    EXPECT_EQ(RefBase::ParseValue<std::string>("  text "), "text");
    EXPECT_EQ(RefBase::ParseValue<ItemType>("boost"), ItemType::Boost);
    EXPECT_TRUE(capture.Lines().empty());

    // The whole text has to be a number, so trailing characters fail instead of giving 12. The
    // next value exceeds 2147483647 and fails too, rather than wrapping.
    EXPECT_FALSE(RefBase::ParseValue<int32_t>("12x"));
    EXPECT_FALSE(RefBase::ParseValue<int32_t>("99999999999"));
    // Only the words for true and false are accepted in this test's sense of a bool, so yes fails.
    EXPECT_FALSE(RefBase::ParseValue<bool>("yes"));
    EXPECT_FALSE(RefBase::ParseValue<ItemType>("Sword"));
    EXPECT_TRUE(capture.Contains("ParseValue type:int, value:12x, failed:"));
    EXPECT_TRUE(capture.Contains("ParseValue type:Kestrel::ItemType, value:Sword, failed:"));
    EXPECT_EQ(BaseRefDataMgr::ParseValue<int32_t>("5"), 5);
}

TEST(ParseValue, ListsFromText) {
    engine::LogCapture capture;
    EXPECT_EQ(RefBase::GetList<int32_t>("1;2;3", ';'), (std::vector<int32_t>{1, 2, 3}));
    // Empty text gives a list without elements, not a list holding one 0, and it is logged.
    EXPECT_TRUE(RefBase::GetList<int32_t>("", ';').empty());
    EXPECT_TRUE(capture.Contains("原字符串：为空"));
    // An element that cannot be parsed becomes 0 and keeps its place, so the positions of the
    // others do not shift.
    EXPECT_EQ(RefBase::GetList<int32_t>("4|x|6", '|'), (std::vector<int32_t>{4, 0, 6}));
    EXPECT_TRUE(capture.Contains("字符串转换失败,原字符串为4|x|6"));
}
