/*
 * Hides a checkpoint's visual when it is not shown, and starts its animation only when the
 * previous play has ended.
 */
#include "world/BallCheckPoint.h"

#include "engine/core/GameObject.h"
#include "engine/effects/Animation.h"

namespace Kestrel {

void BallCheckPoint::SetData(bool isShow) {
    SetmIsShow(isShow);
    const auto& children = gameObject()->Children();
    if (!isShow && !children.empty()) children.front()->SetActive(false);
}

void BallCheckPoint::PlayTrigger() {
    if (mAnimation && !mAnimation->IsPlaying()) mAnimation->Play();
}

}  // namespace Kestrel
