#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Where the runtime keeps the player's current language between runs.
class LanguageSetting {
public:
    virtual ~LanguageSetting() = default;
    virtual std::optional<std::string> Load() = 0;
    virtual void Save(const std::string& language) = 0;
};

// How a translation is asked for. The right-to-left options matter only for right-to-left
// languages; none is offered, so they change nothing today but are kept for the callers' intent.
struct TranslationOptions {
    bool fixForRTL = true;
    int maxLineLengthForRTL = 0;
    bool ignoreRTLnumbers = true;
    bool applyParameters = false;
    std::string_view overrideLanguage;
};

// The localization runtime: the UI terms with a translation per language, the languages offered
// to the player by name ("Chinese", "English") and the current one, kept in its own stored
// setting. Terms come from a tab-separated file: a header "Term<TAB>Chinese<TAB>English", then one
// term per line; "\n" in a text is a line break.
class Localization {
public:
    static constexpr std::string_view kTermsPath = "Localization/Terms";
    static constexpr std::string_view kStoredSettingKey = "L10n_Language";

    // The runtime, with the terms file loaded on first use.
    static Localization& Instance();
    // A runtime of its own (the game uses Instance); it stores its language through `setting`.
    explicit Localization(std::unique_ptr<LanguageSetting> setting);

    // Replaces every term and language by those of a terms text; false when it has no languages.
    bool LoadTermsFromText(std::string_view sourceName, std::string_view text);
    bool LoadTerms(std::string_view resourcePath = kTermsPath);

    // Where the current language is stored; set before the first use of CurrentLanguage.
    void SetLanguageSetting(std::unique_ptr<LanguageSetting> setting);

    const std::vector<std::string>& GetAllLanguages() {
        EnsureTerms();
        return mLanguages;
    }
    // The offered language of that name (any case), or empty text when it is not offered.
    std::string GetSupportedLanguage(std::string_view name);
    bool HasLanguage(std::string_view name) { return !GetSupportedLanguage(name).empty(); }

    // The stored language when it is offered, else the first language of the terms file.
    const std::string& CurrentLanguage();
    // The language stored by an earlier pick, when it is still offered.
    std::optional<std::string> StoredLanguage();
    // Makes an offered language current and stores it; other names are refused (logged).
    bool SetCurrentLanguage(std::string_view name);

    bool HasTerm(std::string_view term) {
        EnsureTerms();
        return mTerms.count(std::string(term)) != 0;
    }
    const std::vector<std::string>& GetTermsList() {
        EnsureTerms();
        return mTermOrder;
    }
    // The text of `term` in the current (or override) language; nullopt when the term is unknown or
    // has no text in that language.
    std::optional<std::string> TryGetTranslation(std::string_view term,
                                                 const TranslationOptions& options = {});
    // As above, but a missing term or text gives the term itself, and is logged once per term.
    std::string GetTranslation(std::string_view term, const TranslationOptions& options = {});

    // Raised after the current language changed, with its name.
    Event<const std::string&> OnLanguageChanged;

private:
    void EnsureTerms();
    int LanguageIndex(std::string_view name) const;

    std::vector<std::string> mLanguages;
    std::unordered_map<std::string, std::vector<std::string>> mTerms;  // term → text per language
    std::vector<std::string> mTermOrder;
    std::unique_ptr<LanguageSetting> mSetting;
    std::optional<std::string> mCurrent;
    std::unordered_map<std::string, bool> mReportedMissing;
    bool mTermsLoaded = false;
};

}  // namespace engine
