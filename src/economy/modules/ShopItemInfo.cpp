/*
 * Sells one row of the diamond shop. A purchase checks the row, then the balance, then takes the
 * diamonds and only after that grants cash or a profit boost. Both refusals return before the
 * balance is touched, so a failed purchase leaves it as it was.
 */
#include "economy/modules/ShopItemInfo.h"

#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/Log.h"
#include "framework/numbers/FrameworkUtil.h"
#include "localization/I18N.h"
#include "localization/ScriptLocalization.h"
#include "ui/windows/MsgTipWindow.h"

namespace Kestrel {

bool ShopItemInfo::CanUnlocked() const {
    // A balance equal to the price is enough, and an item without a row can't be bought.
    return mRefShop && DataMgr::Instance()->mDiamond() >= double(mRefShop->Param);
}

void ShopItemInfo::Unlock() {
    if (!mRefShop) return;
    const RefShop& row = *mRefShop;
    // A negative price would pay diamonds out and a non-positive amount grants nothing: a broken
    // row is refused before anything is spent.
    if (row.Param < 0 || row.Value <= 0) {
        engine::Log::Error("ShopItemInfo item {} has price {} and amount {}; it is not sold", row.ItemId,
                           row.Param, row.Value);
        return;
    }
    if (!CanUnlocked()) {
        MsgTipWindow::ShowTip(ScriptLocalization::Msg_NoEnoughtDiamond());
        return;
    }
    DataMgr::Instance()->AddDiamond(-double(row.Param));
    if (row.ItemType == ItemType::TimeWarp) {
        // Value counts seconds of the income at this moment: 50 per second with a Value of 3600
        // pays 180000.
        const double amount = FactoryMgr::Instance()->IncomeBasePerSec() * double(row.Value);
        CoinMgr::Instance()->AddCoin(amount);
        MsgTipWindow::ShowTip(I18N::Instance()->getValue(
            "Get {0} Cash!", std::vector<FormatArg>{FrameworkUtil::ShortStr(amount)}));
        return;
    }
    BufferMgr::Instance()->OpenProfitBuff(row.Value);
    MsgTipWindow::ShowTip(I18N::Instance()->getValue("Profit X2!"));
}

}  // namespace Kestrel
