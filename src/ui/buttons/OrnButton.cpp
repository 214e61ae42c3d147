/*
 * Turns pointer events into press feedback, clicks, double clicks and long presses. The pointer
 * handlers only record the state of the press and start a scale animation; Update advances that
 * animation and decides when a hold becomes a long press. my_longPressTrigger links the two sides:
 * Update sets it, and OnPointerClick ignores the click while it is set. Update sleeps when idle,
 * so code that starts a press or feedback has to wake it.
 */
#include "ui/buttons/OrnButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Kestrel {

namespace {
float Now() {
    return float(engine::Time::GameTime());
}
}  // namespace

// The base button's fields are joined in, so a template can still set them. mDoubleClickTime is
// not listed and keeps its default unless code changes it.
const engine::FieldList& OrnButton::Fields() {
    static const engine::FieldList fields = engine::JoinFields(
        engine::Button::Fields(), {{"mLongPresssInterval", &OrnButton::mLongPresssInterval},
                                   {"mEnableDoubleClick", &OrnButton::mEnableDoubleClick},
                                   {"my_longPressTime", &OrnButton::my_longPressTime},
                                   {"_downScale", &OrnButton::_downScale},
                                   {"_downDuration", &OrnButton::_downDuration},
                                   {"_upDuration", &OrnButton::_upDuration}});
    return fields;
}

bool OrnButton::ActiveAndInteractable() const {
    return IsActiveAndEnabled() && IsInteractable();
}

// The scale jumps to `from` at once; Update does the rest, which is why it is woken here.
void OrnButton::StartFeedback(float from, float to, float duration) {
    WakeUpdate();
    mFeedback = true;
    mFeedbackFrom = from;
    mFeedbackTo = to;
    mFeedbackDuration = duration;
    mFeedbackTime = 0.0f;
    gameObject()->transform().SetLocalScale(glm::vec3(from));
}

void OrnButton::OnPointerDown(const engine::UiPointerData& data) {
    engine::Button::OnPointerDown(data);
    my_curPointDownTime = Now();
    // Zero means "no tick yet" and makes the first tick fire together with the long press.
    mLongProcessInvokeTime = 0.0f;
    my_longPressTrigger = false;
    my_isStartPress = true;
    WakeUpdate();
    if (ActiveAndInteractable()) StartFeedback(1.0f, _downScale, _downDuration);
}

void OrnButton::OnPointerUp(const engine::UiPointerData& data) {
    engine::Button::OnPointerUp(data);
    // The release's click was decided before this: only now does the long press end.
    my_isStartPress = false;
    my_longPressTrigger = false;
    // Growth starts from the current scale: a quick tap released at 0.95 returns from 0.95 without
    // first jumping to 0.9.
    if (ActiveAndInteractable()) StartFeedback(gameObject()->transform().LocalScale().x, 1.0f, _upDuration);
}

// Leaving the button ends the press for good; coming back with the pointer still held does not
// resume it.
void OrnButton::OnPointerExit(const engine::UiPointerData& data) {
    engine::Button::OnPointerExit(data);
    my_isStartPress = false;
    my_longPressTrigger = false;
    if (ActiveAndInteractable()) StartFeedback(gameObject()->transform().LocalScale().x, 1.0f, _upDuration);
}

void OrnButton::OnPointerClick(const engine::UiPointerData&) {
    if (!ActiveAndInteractable() || my_longPressTrigger) return;
    if (!mEnableDoubleClick) {
        Click();
        return;
    }
    const float now = Now();
    // Clicks at 10.0 and 10.2 are 0.2 s apart, within 0.3, and make a double click. The time then
    // goes back to -1, so a third click at 10.3 starts a new pair.
    if (mLastClickTime >= 0.0f && now - mLastClickTime <= mDoubleClickTime) {
        mLastClickTime = -1.0f;
        AnyClick().Invoke(*this);
        m_onDoubleClick.Invoke();
    } else {
        mLastClickTime = now;
    }
}

void OrnButton::Press() {
    if (!ActiveAndInteractable()) return;
    engine::Log::Info("OnPress");
    Click();
    StartFeedback(_downScale, 1.0f, _upDuration);
}

void OrnButton::Update() {
    if (mFeedback) {
        // Advanced by the fixed step once per frame, as the feedback was tuned.
        mFeedbackTime += engine::Time::FixedDeltaTime();
        // A duration of zero goes straight to the end value and avoids a division by zero.
        const float t =
            mFeedbackDuration > 0.0f ? std::clamp(mFeedbackTime / mFeedbackDuration, 0.0f, 1.0f) : 1.0f;
        gameObject()->transform().SetLocalScale(glm::vec3(mFeedbackFrom + (mFeedbackTo - mFeedbackFrom) * t));
        if (t >= 1.0f) mFeedback = false;
    }
    // Nothing more to do unless a press is held: the checks below walk the groups above. With no
    // press and no feedback there is nothing to do until the next press or feedback.
    if (!my_isStartPress && !my_longPressTrigger) {
        if (!mFeedback) SleepUpdate();
        return;
    }
    if (!ActiveAndInteractable()) return;
    const float now = Now();
    // With the default 0.6 s, a press at 5.0 triggers on the first update after 5.6. Clearing
    // my_isStartPress keeps onLongPress to one call per press, while the trigger flag keeps the
    // ticks running.
    if (my_isStartPress && !my_longPressTrigger && now - my_curPointDownTime > my_longPressTime) {
        my_longPressTrigger = true;
        my_isStartPress = false;
        m_onLongPress.Invoke();
    }
    if (!my_longPressTrigger) return;
    // Ticks are measured from the last one fired, so at 0.1 s a slow frame delays the following
    // ticks and causes no burst to catch up.
    if (mLongProcessInvokeTime == 0.0f || now - mLongProcessInvokeTime >= mLongPresssInterval) {
        mLongProcessInvokeTime = now;
        m_onLongPressTick.Invoke();
    }
}

// Full size is restored here so that a button disabled in mid-press does not reappear shrunk.
void OrnButton::OnDisable() {
    engine::Button::OnDisable();
    mFeedback = false;
    gameObject()->transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace Kestrel
