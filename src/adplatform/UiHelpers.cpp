/*
 * Small interface components that sit on a game object and react to its events. InputField holds a
 * text and a selected state, which a button on the same object toggles; WebGLInput listens to its
 * select and deselect events and shows or hides the platform keyboard. The others copy a label's
 * text, keep a graphic out of hit tests and play a short scale pulse.
 */
#include "adplatform/UiHelpers.h"

#include "adplatform/PlatformManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Kestrel {

// --- InputField ----------------------------------------------------------------------------------

const engine::FieldList& InputField::Fields() {
    static const engine::FieldList fields = {{"mLabel", &InputField::mLabel}};
    return fields;
}

// The label's initial text becomes the field's value, so the two agree before the first SetText.
void InputField::Awake() {
    if (mLabel) mText = mLabel->GetText();
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddCallable([this] { IsSelected() ? Deselect() : Select(); });
}

void InputField::SetText(const std::string& text) {
    mText = text;
    if (mLabel) mLabel->SetText(text);
}

// The event fires only on a real change, and the flag is set first, so a handler that calls Select
// again returns at once.
void InputField::Select() {
    if (mSelected) return;
    mSelected = true;
    onSelect.Invoke();
}

void InputField::Deselect() {
    if (!mSelected) return;
    mSelected = false;
    onDeselect.Invoke();
}

// --- WebGLInput ----------------------------------------------------------------------------------

void WebGLInput::Awake() {
    mField = gameObject()->GetComponent<InputField>();
    if (!mField) {
        engine::Log::Error("WebGLInput on {} has no text field", gameObject()->Name());
        return;
    }
    // The listener ids are kept because OnDestroy needs them to remove exactly these two.
    engine::GameObject* field = gameObject();
    mSelect = mField->onSelect.AddCallable([field] { PlatformManager::Instance()->showKeyboard(field); });
    mDeselect = mField->onDeselect.AddCallable([] { PlatformManager::Instance()->hideKeyboard(); });
}

void WebGLInput::OnDestroy() {
    if (!mField) return;
    mField->onSelect.Remove(mSelect);
    mField->onDeselect.Remove(mDeselect);
}

// --- SetLogText ----------------------------------------------------------------------------------

const engine::FieldList& SetLogText::Fields() {
    static const engine::FieldList fields = {{"targetText", &SetLogText::targetText}};
    return fields;
}

// Does nothing unless both this object's text and the target exist.
void SetLogText::SetTargetText() {
    auto* own = gameObject()->GetComponent<engine::Text>();
    if (own && targetText) targetText->SetText(own->GetText());
}

// --- TouchIgnore ---------------------------------------------------------------------------------

void TouchIgnore::Awake() {
    Update();
}

void TouchIgnore::Update() {
    // A template or a script may turn the picture's hit test back on; it stays off here.
    if (auto* graphic = gameObject()->GetComponent<engine::Graphic>())
        if (graphic->RaycastTarget()) graphic->SetRaycastTarget(false);
}

// --- BoxAnimal -----------------------------------------------------------------------------------

void BoxAnimal::SetTrigger(const std::string& name) {
    // Other trigger names are ignored. A birth is counted even when no tween driver is running.
    if (name != "Birth") return;
    ++mBirths;
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!tweens) return;
    engine::Transform* body = transform();
    // A pulse still running is stopped and the scale reset, so a quick second trigger starts from
    // 1 and not from a half-grown size.
    tweens->Kill(body);
    body->SetLocalScale(glm::vec3(1.0f));
    // Two yoyo loops grow to 1.15 and shrink back, 0.12 seconds in all, ending at scale 1.
    tweens->Scale(body, glm::vec3(1.15f), 0.06f).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace Kestrel
