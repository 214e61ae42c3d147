#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace Kestrel {

// A button with press feedback (it shrinks while held), long press with repeating ticks, and an
// optional double click. A long press is never followed by a click.
class OrnButton : public engine::Button {
public:
    static const engine::FieldList& Fields();

    engine::Event<>& onLongPress() { return m_onLongPress; }
    engine::Event<>& onLongPressTick() { return m_onLongPressTick; }
    engine::Event<>& OnDoubleClick() { return m_onDoubleClick; }

    void OnPointerDown(const engine::UiPointerData& data) override;
    void OnPointerUp(const engine::UiPointerData& data) override;
    void OnPointerExit(const engine::UiPointerData& data) override;
    void OnPointerClick(const engine::UiPointerData& data) override;
    void Update() override;
    void OnDisable() override;
    // Keyboard or controller submit: a click, then the pressed look for a moment.
    void Press();

    engine::Event<> m_onLongPress;
    engine::Event<> m_onLongPressTick;
    engine::Event<> m_onDoubleClick;
    float mLongPresssInterval = 0.1f;
    bool mEnableDoubleClick = false;
    bool my_isStartPress = false;
    bool my_longPressTrigger = false;
    float my_curPointDownTime = 0.0f;
    float my_longPressTime = 0.6f;
    float mLongProcessInvokeTime = 0.0f;
    float _downScale = 0.9f;
    float _downDuration = 0.2f;
    float _upDuration = 0.15f;
    // Seconds within which a second click makes a double click.
    float mDoubleClickTime = 0.3f;

private:
    bool ActiveAndInteractable() const;
    void StartFeedback(float from, float to, float duration);

    bool mFeedback = false;
    float mFeedbackFrom = 1.0f;
    float mFeedbackTo = 1.0f;
    float mFeedbackDuration = 0.0f;
    float mFeedbackTime = 0.0f;
    float mLastClickTime = -1.0f;
};

}  // namespace Kestrel
