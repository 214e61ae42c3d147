#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "refdata/tables/RefTipGift.h"
#include "refdata/tables/RefTipGuide.h"
#include "refdata/tables/RefTipNew.h"

namespace Kestrel {

enum class TipType : int32_t { Guide = 0, News = 1, Gift = 2 };

// One tip offered on the main screen, kept until the window it opens closes.
struct TipInfo {
    using Row = std::variant<std::shared_ptr<const RefTipGuide>, std::shared_ptr<const RefTipNew>,
                             std::shared_ptr<const RefTipGift>>;

    int32_t mTipID = 0;
    TipType tipType = TipType::Guide;
    std::string TipSprite;  // the row's icon path; empty when the row has no drawable icon
    bool canUse = true;
    Row mData;

    // The row behind the tip, or nullptr when it is of another kind.
    const RefTipGuide* Guide() const { return Get<RefTipGuide>(); }
    const RefTipNew* News() const { return Get<RefTipNew>(); }
    const RefTipGift* Gift() const { return Get<RefTipGift>(); }

private:
    template <class R>
    const R* Get() const {
        const auto* row = std::get_if<std::shared_ptr<const R>>(&mData);
        return row ? row->get() : nullptr;
    }
};

}  // namespace Kestrel
