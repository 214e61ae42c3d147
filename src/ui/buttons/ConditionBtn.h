#pragma once

#include "engine/core/Event.h"
#include "framework/events/CommonAdType.h"
#include "refdata/CheckResult.h"

namespace engine {
class Button;
}

namespace Kestrel {

class ConditionBtnArtView;

// A button whose action waits on a condition; while the condition fails it offers a rewarded video
// instead. mCommonEvent: false = the condition holds, true = a video earned it.
class ConditionBtn {
public:
    explicit ConditionBtn(ConditionBtnArtView* view);
    ~ConditionBtn();
    ConditionBtn(const ConditionBtn&) = delete;
    ConditionBtn& operator=(const ConditionBtn&) = delete;

    void RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType);
    void RefreshAD(const CheckResult& checkResult, double reward, bool forceDisableAD, CommonAdType adType);
    void OnNormal();
    void SuccessAD();

    ConditionBtnArtView* mConditionBtnArtView;
    CommonAdType mAdType = CommonAdType::CommonAD_Income;
    CheckResult mCheckResult;
    engine::Event<bool> mCommonEvent;
};

// A button that only ever plays a rewarded video; mCommonEvent(true) when one was watched.
class AdvertisementBtn {
public:
    explicit AdvertisementBtn(engine::Button* button);
    ~AdvertisementBtn();
    AdvertisementBtn(const AdvertisementBtn&) = delete;
    AdvertisementBtn& operator=(const AdvertisementBtn&) = delete;

    // Clickable exactly while today's count of the kind is below its limit.
    void RefreshAD(CommonAdType adType);
    void OnNormal();
    void SuccessAD();

    engine::Button* btnMain;
    CommonAdType mAdType = CommonAdType::CommonAD_Income;
    engine::Event<bool> mCommonEvent;
};

}  // namespace Kestrel
