#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "localization/I18NConfig.h"
#include "localization/LanguageCode.h"

namespace engine {
class TextMesh;
}

namespace Kestrel {

// Binds a 3-D text of the scene to a key of the "Language" sheet: the text follows every language
// change; with custom fonts on, a language's size offset applies (a scene text has no font, line
// spacing or alignment of its own).
class I18NTextMesh : public engine::Component {
public:
    static const engine::FieldList& Fields();

    void Awake() override;
    void OnDestroy() override;

    void SetKey(std::string key, std::vector<std::string> params = {});
    void UpdateText();
    engine::TextMesh* TextElement() const { return mText; }

    std::string _key;
    std::vector<std::string> _params;
    bool _dontOverwrite = false;

private:
    void OnLanguageChanged(LanguageCode code);
    void OnFontChanged(const I18NFonts* fonts);
    void ApplyFont(const I18NFonts* fonts);

    engine::TextMesh* mText = nullptr;
    bool mAwake = false;
    float mDefaultSize = 1.0f;
};

}  // namespace Kestrel
