#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "localization/I18NConfig.h"
#include "localization/LanguageCode.h"

namespace engine {
class Text;
}

namespace Kestrel {

// Binds a UI text to a key of the "Language" sheet: the text follows every language change at
// once, and with custom fonts on, every font change (font, line spacing, size offset, alignment).
class I18NText : public engine::Component {
public:
    static const engine::FieldList& Fields();

    void Awake() override;
    void OnDestroy() override;

    // The key (and parameters) to show from now on.
    void SetKey(std::string key, std::vector<std::string> params = {});
    void UpdateText();
    engine::Text* TextElement() const { return mText; }

    std::string _key;
    std::vector<std::string> _params;
    bool _dontOverwrite = false;

private:
    void OnLanguageChanged(LanguageCode code);
    void OnFontChanged(const I18NFonts* fonts);
    void ApplyFont(const I18NFonts* fonts);

    engine::Text* mText = nullptr;
    bool mAwake = false;
    std::string mDefaultFont;
    float mDefaultLineSpacing = 1.0f;
    int mDefaultSize = 0;
    int mDefaultAlignment = 0;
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
