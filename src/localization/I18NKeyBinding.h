#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "localization/I18NConfig.h"
#include "localization/LanguageCode.h"

namespace Kestrel {

// What every text bound to a key of the "Language" sheet does, whatever draws the text: it shows
// the key (with its parameters) in the current language, follows every language change at once,
// and with custom fonts on follows font changes too, unless told not to overwrite its font.
class I18NKeyBinding : public engine::Component {
public:
    static const engine::FieldList& Fields();

    void Awake() override;
    void OnDestroy() override;

    // The key (and parameters) to show from now on.
    void SetKey(std::string key, std::vector<std::string> params = {});
    void UpdateText();

    std::string _key;
    std::vector<std::string> _params;
    bool _dontOverwrite = false;

protected:
    // Finds the text element on this object and keeps its defaults; false when there is none.
    virtual bool BindElement() = 0;
    virtual std::string ElementText() const = 0;
    virtual void ShowText(const std::string& text) = 0;
    // Applies a language's font entry to the bound element; null restores its defaults.
    virtual void ApplyFont(const I18NFonts* fonts) = 0;

private:
    void OnLanguageChanged(LanguageCode code);
    void OnFontChanged(const I18NFonts* fonts);

    bool mBound = false;
    bool mAwake = false;
};

}  // namespace Kestrel
