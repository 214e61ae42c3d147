#pragma once

#include <string>

#include "localization/I18NKeyBinding.h"

namespace engine {
class TextMesh;
}

namespace Kestrel {

// Binds a 3-D text of the scene to a key of the "Language" sheet: the text follows every language
// change; with custom fonts on, a language's size offset applies (a scene text has no font, line
// spacing or alignment of its own).
class I18NTextMesh : public I18NKeyBinding {
public:
    engine::TextMesh* TextElement() const { return mText; }

protected:
    bool BindElement() override;
    std::string ElementText() const override;
    void ShowText(const std::string& text) override;
    void ApplyFont(const I18NFonts* fonts) override;

private:
    engine::TextMesh* mText = nullptr;
    float mDefaultSize = 1.0f;
};

}  // namespace Kestrel
