/*
 * Wraps common UI calls in null checks, so windows can pass elements straight from their art
 * records; the component overloads go through ObjectOf to reach the game object.
 */
#include "ui/core/UiElements.h"

#include <algorithm>

#include "framework/format/NumberText.h"

namespace Kestrel::Util {

void SetText(engine::Text* text, std::string_view str) {
    if (text) text->SetText(str);
}

void SetText(engine::Text* text, float value) {
    if (text) text->SetText(CsFormat::Args("{0}", value));
}

}  // namespace Kestrel::Util

namespace Kestrel::Ui {

engine::GameObject* ObjectOf(const engine::Component* element) {
    return element ? element->gameObject() : nullptr;
}

// Compares the object's own flag, while IsShown asks the whole hierarchy: after SetShown(x, true)
// under a hidden parent, IsShown(x) is still false.
void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetShown(const engine::Component* element, bool shown) {
    SetShown(ObjectOf(element), shown);
}

bool IsShown(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

bool IsShown(const engine::Component* element) {
    return IsShown(ObjectOf(element));
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

bool IsInteractable(const engine::Button* button) {
    return button && button->Interactable();
}

void SetSprite(engine::Image* image, const std::string& spritePath) {
    // An empty path keeps the sprite already shown.
    if (image && !spritePath.empty()) image->SetSprite(spritePath);
}

void SetFill(engine::Image* image, float amount) {
    // Ratios may overshoot: 1.2 is drawn as 1.0 and -0.1 as 0.0.
    if (image) image->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

glm::vec3 PositionOr(const engine::Component* element, const engine::GameObject* fallback) {
    if (const engine::GameObject* object = ObjectOf(element)) return object->transform().Position();
    // The fallback is dereferenced unchecked, so it must be non-null whenever the element can be
    // missing.
    return fallback->transform().Position();
}

glm::vec2 AnchoredPosition(const engine::RectTransform* rect) {
    return rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
}

void SetAnchoredPosition(engine::RectTransform* rect, const glm::vec2& position) {
    if (rect) rect->SetAnchoredPosition(position);
}

}  // namespace Kestrel::Ui
