/*
 * Shows a brief notice and closes it without help from the player. ShowTip stores the text and
 * opens the window, Update adds up frame time in curTime until closeTime, then starts the shrink
 * tween and leaves the actual close to the DelayClose coroutine. coDelay separates the two phases:
 * while it is set, Update and OnCloseClick do nothing, so the closing runs once.
 */
#include "ui/windows/MsgTipWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenDriver.h"
#include "framework/timing/CoDelegator.h"
#include "ui/art/WindowArt.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

namespace {
constexpr float kClosingSecs = 0.5f;
}

void MsgTipWindow::ShowTip(std::string_view titleStr) {
    // Text and count are recorded before the window is looked up, so a notice without a window
    // still counts.
    sLastTip.assign(titleStr);
    ++sTipCount;
    engine::Log::Info("MsgTipWindow ShowTip {}", titleStr);
    MsgTipWindow* window = Instance();
    if (!window) return;  // logged by the window manager; the game goes on without the notice
    window->CallInit();
    if (window->mMsgTipArtWin) Util::SetText(window->mMsgTipArtWin->txtTitle, sLastTip);
    OpenWindow();
}

void MsgTipWindow::InitCtrl() {
    mMsgTipArtWin = gameObject()->GetComponent<MsgTipArtWin>();
    if (!mMsgTipArtWin) engine::Log::Error("MsgTipWindow template has no MsgTipArtWin");
}

void MsgTipWindow::OnPreOpen() {
    curTime = 0.0f;
}

void MsgTipWindow::OnOpen() {
    // The closing animation starts over from its first state.
    if (mMsgTipArtWin && mMsgTipArtWin->m_anim) {
        if (engine::TweenDriver* tweens = engine::TweenDriver::Current())
            tweens->Kill(&mMsgTipArtWin->m_anim->transform());
        // The shrink leaves the scale at zero, so without this reset a reopened notice would be
        // invisible.
        mMsgTipArtWin->m_anim->transform().SetLocalScale(glm::vec3(1.0f));
    }
    if (coDelay) {
        CoDelegator::StopCoroutineEx(*coDelay);
        coDelay.reset();
    }
}

void MsgTipWindow::InitMsg() {
    if (mMsgTipArtWin) Ui::OnClick(mMsgTipArtWin->btnClose, this, &MsgTipWindow::OnCloseClick);
}

void MsgTipWindow::ClearMsg() {
    if (mMsgTipArtWin) Ui::OffClick(mMsgTipArtWin->btnClose, this, &MsgTipWindow::OnCloseClick);
}

void MsgTipWindow::Update() {
    if (coDelay) return;
    curTime += engine::Time::DeltaTime();
    if (curTime < closeTime) return;
    curTime = 0.0f;
    if (mMsgTipArtWin && mMsgTipArtWin->m_anim)
        if (engine::TweenDriver* tweens = engine::TweenDriver::Current())
            tweens->Scale(&mMsgTipArtWin->m_anim->transform(), glm::vec3(0.0f), kClosingSecs)
                .SetEase(engine::Ease::InBack);
    coDelay = CoDelegator::Coroutine(DelayClose());
}

engine::Routine MsgTipWindow::DelayClose() {
    co_await engine::WaitForSeconds(kClosingSecs);
    // Cleared first because the wait is over and there is nothing left to stop. The window may
    // have been closed during the wait, hence the hasOpen check.
    coDelay.reset();
    if (hasOpen) CloseWindow();
}

void MsgTipWindow::OnCloseClick() {
    // Makes the next Update reach closeTime, so the button takes the same animated path as the
    // timeout.
    if (!coDelay) curTime = closeTime;
}

}  // namespace Kestrel
