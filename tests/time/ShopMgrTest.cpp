/*
 * Tests the shop from its loaded table to the purchase. The fixture loads the table, creates the
 * managers that hold diamonds, cash and the boost, and registers a fixed income of 5 per second.
 * Buying goes through an item's Unlock, which checks the row and the balance, spends the diamonds,
 * grants the goods and leaves a tip that the tests read back.
 */
#include <gtest/gtest.h>

#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/ShopMgr.h"
#include "engine/core/Routine.h"
#include "localization/I18N.h"
#include "localization/ScriptLocalization.h"
#include "refdata/RefDataLoaders.h"
#include "time/TimeFixture.h"
#include "ui/windows/MsgTipWindow.h"

using namespace Kestrel;

namespace {

struct FixedIncome : IModeIncome {
    double IncomeBasePerSec() override { return 5.0; }
};

// The shop on the shipped shop table.
class ShopMgrTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        // The table is static, so only the first test to find it empty loads it. The load is a
        // coroutine that advances with the app's frames; ten frames bound the wait, and the row
        // count afterwards tells whether it finished.
        if (RefShop::cacheMap.Empty()) {
            auto handle = ticker->StartCoroutine(RefDataLoaders::Load<RefShop>());
            for (int i = 0; i < 10 && engine::RoutineScheduler::Instance().IsRunning(handle); ++i)
                app.Step(1.0f / 60.0f);
        }
        ASSERT_EQ(RefShop::cacheMap.Count(), 4u);
        DataMgr::Instance()->Init("Kestrel");
        CoinMgr::Create();
        BufferMgr::Create();
        ShopMgr::Create();
        FactoryMgr::Instance()->RegIncome(&income);
    }
    void TearDown() override {
        // The income belongs to the fixture, so it is unregistered before the fixture is destroyed
        // and the pointer would dangle.
        FactoryMgr::Instance()->RegIncome(nullptr);
        TimeTest::TearDown();
    }
    // Searches the lists of all types, and returns null for an id that is not in the shop.
    std::shared_ptr<ShopItemInfo> Item(int32_t itemId) {
        for (const auto& [type, items] : ShopMgr::Instance()->mItemInfoDic)
            for (const auto& item : items)
                if (item->mRefShop->ItemId == itemId) return item;
        return nullptr;
    }
    void SetDiamonds(double diamonds) {
        // Adds the difference to the present balance, which is negative when the balance has to
        // fall: going from 20 to 5 adds -15.
        DataMgr::Instance()->AddDiamond(diamonds - DataMgr::Instance()->mDiamond());
    }

    FixedIncome income;
};

}  // namespace

TEST_F(ShopMgrTest, ItemsAreGroupedByTypeInTableOrder) {
    auto ids = [](const ShopMgr::ItemList& items) {
        std::vector<int32_t> out;
        for (const auto& item : items)
            out.push_back(item->mRefShop->ItemId);
        return out;
    };
    EXPECT_EQ(ids(ShopMgr::Instance()->GetTypeList(ItemType::TimeWarp)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ids(ShopMgr::Instance()->GetTypeList(ItemType::Boost)), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(ShopMgr::Instance()->GetTypeList(ItemType::Diamond).empty());
    ShopMgr::Instance()->Clear();
    EXPECT_TRUE(ShopMgr::Instance()->GetTypeList(ItemType::TimeWarp).empty());
}

TEST_F(ShopMgrTest, BuyingSpendsDiamondsAndGrantsCashOrTheProfitBoost) {
    I18N::Instance()->setLanguage(LanguageCode::EN);  // the notices as written; Chinese below
    struct Case {
        int32_t itemId;
        double diamonds;
        double diamondsAfter;
        double cashAdded;
        int64_t profitSecs;
        std::string tip;
    };
    // Built after the language is set, because the last tip is translated at this point. Item 1
    // costs 10 and pays 3600 s × 5 = 18000; item 3 is bought with exactly its price; item 4 costs
    // more than 30, so nothing changes.
    const Case cases[] = {
        {1, 15, 5, 18000, 0, "Get 18K Cash!"},  // an hour of income at 5 per second
        {3, 20, 0, 0, 600, "Profit X2!"},
        {4, 30, 30, 0, 0, ScriptLocalization::Msg_NoEnoughtDiamond()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        // Ends any boost left by the previous row; without this the 600 s bought with item 3 would
        // still be running for item 4.
        BufferMgr::Instance()->mProfitBuff->mEndTime->SetVal(0);
        SetDiamonds(c.diamonds);
        const double cash = CoinMgr::Instance()->mCoin();
        auto item = Item(c.itemId);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->CanUnlocked(), c.diamonds >= item->mRefShop->Param);
        item->Unlock();
        EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), c.diamondsAfter);
        EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin() - cash, c.cashAdded);
        EXPECT_EQ(BufferMgr::Instance()->ProfitOpen(), c.profitSecs > 0);
        if (c.profitSecs > 0) {
            // Exact, as no frame runs and the hand-moved clock stands still between the purchase
            // and this check.
            EXPECT_EQ(BufferMgr::Instance()->mProfitBuff->LeftTime(), c.profitSecs);
        }
        EXPECT_EQ(MsgTipWindow::LastTip(), c.tip);
    }
    I18N::Instance()->setLanguage(LanguageCode::CN);
    SetDiamonds(20);
    Item(3)->Unlock();
    EXPECT_EQ(MsgTipWindow::LastTip(), "利润翻倍！");
}

TEST_F(ShopMgrTest, ABrokenRowIsNotSold) {
    // A copy of the row, so the shared table keeps its real price for other tests.
    auto row = std::make_shared<RefShop>(*Item(1)->mRefShop);
    row->Param = -10;
    ShopItemInfo item(row);
    // A balance of 0 already covers a price of -10, so the refusal has to come from the check of
    // the row, not from a lack of diamonds.
    SetDiamonds(0);
    item.Unlock();
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), 0.0);
    EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), 0.0);
    EXPECT_TRUE(log.Contains("has price -10 and amount 3600; it is not sold"));
}
