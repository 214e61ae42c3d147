/*
 * Switches a component's hooks and per-frame visits on and off, and passes its routines to the
 * shared RoutineScheduler. SetEnabled pairs OnEnable with OnDisable through mEnabledCalled, a flag
 * that GameObject's activation code also sets and clears. The sleep and wake calls change only
 * what the scene visits each frame and leave the enabled state alone.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
    RoutineScheduler::Instance().StopAll(this);
}

Transform* Component::transform() const {
    return mGameObject ? &mGameObject->transform() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mGameObject && mGameObject->ActiveInHierarchy() && !mGameObject->IsDestroyed();
}

// On an inactive object only the flag changes; GameObject::ActivateComponents reads it later and
// runs OnEnable then.
void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (mGameObject) mGameObject->NoteObservedChange();
    if (!mGameObject || !mGameObject->ActiveInHierarchy()) return;
    if (enabled && !mEnabledCalled) {
        mEnabledCalled = true;
        mGameObject->mScene->StartTicking(this);
        OnEnable();
    } else if (!enabled && mEnabledCalled) {
        mEnabledCalled = false;
        mGameObject->mScene->StopTicking(this);
        OnDisable();
    }
}

void Component::SleepFrames() {
    if (mAsleep) return;
    mAsleep = true;
    if (mGameObject) mGameObject->mScene->StopTicking(this);
}

void Component::WakeFrames() {
    if (!mAsleep) return;
    mAsleep = false;
    // A component that is not switched on only loses its sleep flag here; it starts ticking when
    // it is next enabled on an active object.
    if (mGameObject && mEnabledCalled) mGameObject->mScene->StartTicking(this);
}

void Component::SleepUpdate() {
    if (mUpdateAsleep) return;
    mUpdateAsleep = true;
    if (mGameObject && mTicking) mGameObject->mScene->RefreshHooks(*this);
}

void Component::WakeUpdate() {
    if (!mUpdateAsleep) return;
    mUpdateAsleep = false;
    if (mGameObject && mTicking) mGameObject->mScene->RefreshHooks(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string_view name) {
    return RoutineScheduler::Instance().Start(this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineHandle handle) {
    RoutineScheduler::Instance().Stop(handle);
}

void Component::StopCoroutine(std::string_view name) {
    RoutineScheduler::Instance().Stop(this, name);
}

void Component::StopAllCoroutines() {
    RoutineScheduler::Instance().StopAll(this);
}

}  // namespace engine
