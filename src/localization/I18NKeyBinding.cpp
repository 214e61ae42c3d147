/*
 * Keeps a text element showing the translation of its key. Awake binds the element, subscribes to
 * the language and font events and shows the first text; SetKey and language changes later refresh
 * it through UpdateText.
 */
#include "localization/I18NKeyBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/format/FormatArg.h"
#include "localization/I18N.h"

namespace Kestrel {

const engine::FieldList& I18NKeyBinding::Fields() {
    static const engine::FieldList fields{{"_key", &I18NKeyBinding::_key},
                                          {"_params", &I18NKeyBinding::_params},
                                          {"_dontOverwrite", &I18NKeyBinding::_dontOverwrite}};
    return fields;
}

void I18NKeyBinding::Awake() {
    mBound = BindElement();
    if (!mBound) engine::Log::Warn("{}: Text component was not found!", gameObject()->Name());
    mAwake = true;
    if (mBound) {
        // The element's own text serves as the key, so it must be read before UpdateText replaces
        // it with a translation.
        if (_key.empty()) _key = ElementText();
        if (I18N::Instance()->useCustomFonts()) ApplyFont(I18N::Instance()->customFont());
    }
    I18N::OnLanguageChanged.Add(this, &I18NKeyBinding::OnLanguageChanged);
    I18N::OnFontChanged.Add(this, &I18NKeyBinding::OnFontChanged);
    UpdateText();
}

void I18NKeyBinding::OnDestroy() {
    // The events are static and outlast this component, so both subscriptions made in Awake must
    // end here.
    I18N::OnLanguageChanged.Remove(this, &I18NKeyBinding::OnLanguageChanged);
    I18N::OnFontChanged.Remove(this, &I18NKeyBinding::OnFontChanged);
}

void I18NKeyBinding::SetKey(std::string key, std::vector<std::string> params) {
    _key = std::move(key);
    _params = std::move(params);
    // Before Awake the values are only stored; Awake then shows them.
    if (mAwake) UpdateText();
}

void I18NKeyBinding::UpdateText() {
    if (!mBound) return;
    if (_key.empty()) _key = ElementText();
    std::vector<FormatArg> args(_params.begin(), _params.end());
    ShowText(I18N::Instance()->getValue(_key, args));
}

void I18NKeyBinding::OnLanguageChanged(LanguageCode) {
    UpdateText();
}

void I18NKeyBinding::OnFontChanged(const I18NFonts* fonts) {
    // _dontOverwrite holds back font changes only; the text still follows the language.
    if (_dontOverwrite || !mBound) return;
    ApplyFont(fonts);
}

}  // namespace Kestrel
