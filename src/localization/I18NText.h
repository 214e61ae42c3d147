#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "localization/I18NConfig.h"
#include "localization/I18NKeyBinding.h"
#include "localization/LanguageCode.h"

namespace engine {
class Text;
}

namespace Kestrel {

// Binds a UI text to a key of the "Language" sheet: the text follows every language change at
// once, and with custom fonts on, every font change (font, line spacing, size offset, alignment).
class I18NText : public I18NKeyBinding {
public:
    engine::Text* TextElement() const { return mText; }

protected:
    bool BindElement() override;
    std::string ElementText() const override;
    void ShowText(const std::string& text) override;
    void ApplyFont(const I18NFonts* fonts) override;

    // The font and the alignment column of a language's entry that this binding uses.
    virtual const std::string& FontOf(const I18NFonts& fonts) const { return fonts.font; }
    virtual I18NAlignment AlignmentOf(const I18NFonts& fonts) const { return fonts.alignment; }

private:
    engine::Text* mText = nullptr;
    std::string mDefaultFont;
    float mDefaultLineSpacing = 1.0f;
    int mDefaultSize = 0;
    int mDefaultAlignment = 0;
};

// The same binding for a text drawn by the rich text renderer: a language's entry gives it its
// rich-text font (TMPfont) and alignment (TMPalignment).
class I18NTMP_Text : public I18NText {
protected:
    const std::string& FontOf(const I18NFonts& fonts) const override { return fonts.TMPfont; }
    I18NAlignment AlignmentOf(const I18NFonts& fonts) const override { return fonts.TMPalignment; }
};

// Binds a UI text to a UI term of the localization runtime (the fixed words of a window: "MERGE",
// "Claim"); it follows the runtime's language at once.
class Localize : public engine::Component {
public:
    static const engine::FieldList& Fields();

    void Awake() override;
    void OnDestroy() override;
    void SetTerm(std::string term);
    void UpdateText();

    std::string mTerm;

private:
    void OnLanguageChanged(const std::string& language);
    engine::Text* mText = nullptr;
    bool mListening = false;
};

// An image that shows a per-language sprite, else its own.
class I18NImage : public engine::Component {
public:
    static const engine::FieldList& Fields();
    void Awake() override;
    void OnDestroy() override;
    void UpdateImage();

    std::vector<I18NSprites> mSprites;

private:
    void OnLanguageChanged(LanguageCode code);
    std::string mDefault;
    bool mListening = false;
};

// An audio source that plays a per-language clip, else its own.
class I18NSound : public engine::Component {
public:
    static const engine::FieldList& Fields();
    void Awake() override;
    void OnDestroy() override;
    void UpdateClip();

    std::vector<I18NSounds> mSounds;

private:
    void OnLanguageChanged(LanguageCode code);
    std::string mDefault;
    bool mListening = false;
};

// Registers the binders as template components. Safe to call again.
void RegisterLocalizationComponents();

}  // namespace Kestrel
