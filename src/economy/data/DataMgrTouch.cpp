#include <algorithm>

#include "economy/data/DataMgr.h"
#include "engine/core/Time.h"
#include "framework/camera/CameraMgr.h"

namespace Kestrel {

// The touch speed rises while the player taps (AddTouchAcc) and settles back to 1; the scene zooms
// with it. Nothing in this game taps it up, so the speed and the zoom stay at 1.
void DataMgr::UpdateTouchSpeed() {
    const float dt = engine::Time::DeltaTime();
    const float minAcc = std::min(Touch_MinAcc, Touch_MaxAcc);
    const float maxAcc = std::max(Touch_MinAcc, Touch_MaxAcc);
    mTouchAcc -= 3.0f * dt * Touch_MaxAcc;
    if (mTouchAcc < 0.0f) mTouchAcc = Touch_MinAcc;
    mTouchAcc = std::clamp(mTouchAcc, minAcc, maxAcc);
    const float maxSpeed = std::max(1.0f, Touch_MaxSpeed);
    mTouchSpeed = std::clamp(mTouchSpeed + mTouchAcc * dt, 1.0f, maxSpeed);
    if (mEnableScaleScene) CameraMgr::Instance()->ScaleScene((mTouchSpeed - 1.0f) * 0.1f / maxSpeed + 1.0f);
}

}  // namespace Kestrel
