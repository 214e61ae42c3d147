#pragma once

#include <string>

#include "engine/core/Event.h"
#include "framework/events/CommonAdType.h"
#include "refdata/CheckResult.h"

namespace engine {
class GameObject;
class Transform;
class Text;
}  // namespace engine

namespace Kestrel {

class FreeBtnArtView;

// A cost button that offers a rewarded video when the cash is short. It reports the action through
// mCommonEvent: false = pay for it, true = a video earned it.
class FreeBtn {
public:
    explicit FreeBtn(FreeBtnArtView* view);
    ~FreeBtn();
    FreeBtn(const FreeBtn&) = delete;
    FreeBtn& operator=(const FreeBtn&) = delete;

    // Videos are off when today's count of the kind reached its limit.
    void RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType);
    void RefreshAD(const CheckResult& checkResult, double cost, bool forceDisableAD, CommonAdType adType);
    // Hidden with what a tap would act on kept; the price and the badge are refreshed when it shows.
    void Hide(const CheckResult& checkResult, CommonAdType adType);
    void OnNormal();
    void SuccessAD();

    // What the player sees: "hidden", "max", "video" (clickable with the badge), "cash"
    // (clickable) or "disabled".
    std::string StateName() const;

    FreeBtnArtView* mFreeBtnArtView;
    // A text showing a price: formatted again only when the price, "MAX" or the decimals setting
    // changed, or someone else wrote the text. The action buttons refresh every frame.
    class PriceText {
    public:
        void Show(engine::Text* text, double price, bool max);

    private:
        double mPrice = 0.0;
        bool mMax = false;
        bool mDecimals = false;
        bool mShown = false;
        std::string mText;
    };
    PriceText mCostText;
    PriceText mAdText;
    CommonAdType mAdType = CommonAdType::CommonAD_Income;
    CheckResult mCheckResult;
    engine::Event<bool> mCommonEvent;
    engine::GameObject* gameObject = nullptr;
    engine::Transform* transform = nullptr;
    engine::Text* txtSubDesc = nullptr;
};

// Whether today's video count of a kind has reached its limit.
bool IsVideoLimitReached(CommonAdType adType);

}  // namespace Kestrel
