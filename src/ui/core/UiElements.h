#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/format/CsFormat.h"

// The small set of UI operations the windows use, each safe on a missing element (a template may
// leave an optional element out; the window then skips it).
namespace Kestrel::Util {

// text := str formatted with the values ("{0}" placeholders); a missing text element is skipped.
void SetText(engine::Text* text, std::string_view str);
template <class... Ts>
void SetText(engine::Text* text, std::string_view str, const Ts&... objs) {
    SetText(text, std::string_view(CsFormat::Args(str, objs...)));
}
void SetText(engine::Text* text, float value);

}  // namespace Kestrel::Util

namespace Kestrel::Ui {

engine::GameObject* ObjectOf(const engine::Component* element);
void SetShown(engine::GameObject* object, bool shown);
void SetShown(const engine::Component* element, bool shown);
bool IsShown(const engine::GameObject* object);
bool IsShown(const engine::Component* element);
void SetInteractable(engine::Button* button, bool interactable);
bool IsInteractable(const engine::Button* button);
void SetSprite(engine::Image* image, const std::string& spritePath);
void SetFill(engine::Image* image, float amount);
// The world position of the element's object, or of `fallback` when the element is missing (where a
// coin flight starts: the button that paid, else the window).
glm::vec3 PositionOr(const engine::Component* element, const engine::GameObject* fallback);
glm::vec2 AnchoredPosition(const engine::RectTransform* rect);
void SetAnchoredPosition(engine::RectTransform* rect, const glm::vec2& position);

template <class C>
void OnClick(engine::Button* button, C* owner, void (C::*handler)()) {
    if (button) button->onClick.Add(owner, handler);
}
template <class C>
void OffClick(engine::Button* button, C* owner, void (C::*handler)()) {
    if (button) button->onClick.Remove(owner, handler);
}

}  // namespace Kestrel::Ui
