#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "framework/format/FormatArg.h"
#include "framework/singleton/Singleton.h"
#include "localization/I18NConfig.h"
#include "localization/LanguageCode.h"

namespace Kestrel {

// The game's own text look-up: the current language of the "Language" sheet, translation with
// parameters, and the events text bindings follow when the language or the font changes.
class I18N : public Singleton<I18N> {
public:
    // A stored-settings key for the language; nothing reads or writes it.
    static constexpr std::string_view GAME_LANG = "game_language";

    I18N();
    ~I18N() override;
    I18N(const I18N&) = delete;
    I18N& operator=(const I18N&) = delete;

    I18NConfig config;
    std::string _noTranslationText;
    std::optional<I18NFonts> _currentCustomFont;

    static inline engine::StaticEvent<LanguageCode> OnLanguageChanged;
    // Carries the font entry of the new language, or nullptr when it has none.
    static inline engine::StaticEvent<const I18NFonts*> OnFontChanged;

    LanguageCode gameLang() const { return config.language; }
    bool useCustomFonts() const { return config.useCustomFonts; }
    const I18NFonts* customFont() const {
        return config.useCustomFonts && _currentCustomFont ? &*_currentCustomFont : nullptr;
    }

    void setLanguage(LanguageCode code);

    // The translation of `key` in the current language, formatted with the parameters. A key
    // without a row comes back itself (formatted); a row without text for the language gives
    // "Translation {code} missing for {key}".
    std::string getValue(std::string_view key) { return getValue(key, std::span<const FormatArg>()); }
    std::string getValue(std::string_view key, std::span<const FormatArg> parameters);
    std::string getValue(std::string_view key, const std::vector<FormatArg>& parameters) {
        return getValue(key, std::span<const FormatArg>(parameters));
    }
    // Typed forms: whole numbers and doubles as "f0"; a float above 1 as "f0", up to 1 as a
    // percentage ("25%").
    std::string getValue(std::string_view key, const std::vector<int32_t>& parameters);
    std::string getValue(std::string_view key, const std::vector<int64_t>& parameters);
    std::string getValue(std::string_view key, const std::vector<float>& parameters);
    std::string getValue(std::string_view key, const std::vector<double>& parameters);
    // The generic form: any list of values, passed as they are.
    template <class T>
    std::string getValue(std::string_view key, const std::vector<T>& parameters) {
        std::vector<FormatArg> args(parameters.begin(), parameters.end());
        return getValue(key, std::span<const FormatArg>(args));
    }

    // Translates every parameter as a key first (writing the translations back), then the key.
    std::string getValueI18NParam(std::string_view key, std::vector<std::string>& parameters);

    // The start-up tie with the localization runtime, run by the loading window. A language the
    // player picked earlier stays current in the runtime and this look-up follows it; on a first
    // start the runtime is given this look-up's language (Chinese). From then on this look-up
    // follows every change of the runtime's language.
    void ApplyStartupLanguage();

    // Makes an offered language ("Chinese", "English", any case) current in the runtime and keeps it
    // as the player's pick, as the languages window does; false (logged) for any other name.
    static bool PickLanguage(std::string_view language);

    // The runtime language that matches a code ("Chinese" for CN, else "English"), and back.
    static std::string RuntimeLanguageOf(LanguageCode code);
    static LanguageCode CodeOfRuntimeLanguage(std::string_view language);

private:
    void OnRuntimeLanguageChanged(const std::string& language);
    bool mFollowsRuntime = false;
};

}  // namespace Kestrel
