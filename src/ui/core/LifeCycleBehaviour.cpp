/*
 * Gives a component a one-time init hook plus show and hide hooks; Show and Hide switch the
 * object's active state before calling their hook.
 */
#include "ui/core/LifeCycleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Kestrel {

void LifeCycleBehaviour::Start() {
    CallInit();
    // If Show already ran, mIsShow is set and OnShow is not repeated.
    if (gameObject()->ActiveInHierarchy() && !mIsShow) {
        mIsShow = true;
        OnShow();
    }
}

void LifeCycleBehaviour::CallInit() {
    if (mIsInit) return;
    mIsInit = true;
    OnInit();
}

void LifeCycleBehaviour::Show() {
    if (mIsShow) engine::Log::Warn("BaseSceneUI {} Show Again", gameObject()->Name());
    gameObject()->SetActive(true);
    mIsShow = true;
    OnShow();
}

void LifeCycleBehaviour::Hide() {
    gameObject()->SetActive(false);
    mIsShow = false;
    OnHide();
}

}  // namespace Kestrel
