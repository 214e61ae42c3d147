/*
 * Hands the key to the I18NText on the label's own object if it has one, otherwise writes it
 * directly.
 */
#include "ui/windows/SheetText.h"

#include "engine/core/GameObject.h"
#include "localization/I18NText.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

void SetSheetText(engine::Text* text, const std::string& key) {
    if (!text) return;
    if (auto* binder = Ui::ObjectOf(text)->GetComponent<I18NText>())
        binder->SetKey(key);
    else
        Util::SetText(text, key);
}

}  // namespace Kestrel
