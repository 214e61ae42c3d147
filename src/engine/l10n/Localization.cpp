/*
 * Parses a tab-separated terms text into a list of languages and a table of translations, and
 * answers lookups in the current language. Queries go through EnsureTerms, which loads the default
 * file the first time unless terms were loaded already. The current language is worked out lazily
 * from the stored setting and cached in mCurrent; loading terms or replacing the setting drops
 * that cache. Each term's texts are stored in the order of mLanguages, so one index serves both.
 */
#include "engine/l10n/Localization.h"
#include "engine/core/TextUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "engine/l10n/StoredLanguageSetting.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result is a view into the caller's text and is valid no longer than that text.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Empty cells are kept so that columns stay in place: "a", tab, tab, "b" gives "a", "" and "b".
// The result has at least one cell even for an empty line, which is why the parser may read
// cells[0] unchecked.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        cells.push_back(TrimBlanks(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

}  // namespace

Localization& Localization::Instance() {
    // Made on first use; the end of a game deletes it (its handlers, the language it read, the terms
    // it reported missing), and the next use makes a new one as a fresh process would.
    static Localization* runtime = nullptr;
    if (!runtime) {
        runtime = new Localization(MakeStoredLanguageSetting(kStoredSettingKey));
        Teardown::Add("Localization", [] {
            delete runtime;
            runtime = nullptr;
        });
    }
    return *runtime;
}

Localization::Localization(std::unique_ptr<LanguageSetting> setting) : mSetting(std::move(setting)) {}

void Localization::SetLanguageSetting(std::unique_ptr<LanguageSetting> setting) {
    mSetting = std::move(setting);
    // The next CurrentLanguage call reads the new setting. No change event is raised here.
    mCurrent.reset();
}

bool Localization::LoadTerms(std::string_view resourcePath) {
    // Set before the file is read, so a missing file is reported once and not retried by every
    // later query.
    mTermsLoaded = true;
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("localization: the terms file \"{}\" is missing; texts show their terms", resourcePath);
        return false;
    }
    return LoadTermsFromText(resourcePath, *text);
}

bool Localization::LoadTermsFromText(std::string_view sourceName, std::string_view text) {
    // Also set here so that terms given directly are not overwritten by the default file at the
    // next query.
    mTermsLoaded = true;
    // The old content goes before parsing starts, so a text that fails to load leaves none of the
    // earlier terms behind.
    mLanguages.clear();
    mTerms.clear();
    mTermOrder.clear();
    mReportedMissing.clear();
    mCurrent.reset();
    int lineNumber = 0;
    bool header = true;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t lf = text.find('\n', pos);
        // A last line without a line feed ends at the end of the text; pos then becomes size + 1,
        // which ends the loop.
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        pos = lf + 1;
        ++lineNumber;
        // Trimming is for the blank test alone. The split works on the untrimmed line, where a
        // leading tab still marks an empty term cell; a carriage return at the end is trimmed from
        // the last cell.
        if (TrimBlanks(line).empty()) continue;
        auto cells = SplitTabs(line);
        if (header) {
            header = false;
            for (size_t i = 1; i < cells.size(); ++i) {
                if (cells[i].empty()) continue;
                mLanguages.emplace_back(cells[i]);
            }
            if (mLanguages.empty()) {
                Log::Error("localization: {} line {}: the header names no language", sourceName, lineNumber);
                return false;
            }
            continue;
        }
        std::string term(cells[0]);
        if (term.empty()) {
            Log::Error("localization: {} line {}: a translation without a term is skipped", sourceName,
                       lineNumber);
            continue;
        }
        if (mTerms.count(term)) {
            Log::Error("localization: {} line {}: term \"{}\" is repeated; the first one is kept", sourceName,
                       lineNumber, term);
            continue;
        }
        std::vector<std::string> texts(mLanguages.size());
        for (size_t i = 0; i < mLanguages.size(); ++i) {
            // A row may be shorter than the header. With two languages, a row of term and one text
            // leaves texts[1] empty, which is warned about here and treated as missing on lookup.
            if (i + 1 < cells.size()) texts[i] = engine::UnescapeLineBreaks(cells[i + 1]);
            if (texts[i].empty())
                Log::Warn("localization: {} line {}: term \"{}\" has no {} text", sourceName, lineNumber,
                          term, mLanguages[i]);
        }
        // The order list takes a copy first, because the next line moves the term away.
        mTermOrder.push_back(term);
        mTerms.emplace(std::move(term), std::move(texts));
    }
    if (mLanguages.empty()) {
        Log::Error("localization: {} has no header line", sourceName);
        return false;
    }
    return true;
}

void Localization::EnsureTerms() {
    if (!mTermsLoaded) LoadTerms();
}

int Localization::LanguageIndex(std::string_view name) const {
    for (size_t i = 0; i < mLanguages.size(); ++i)
        if (engine::EqualsIgnoreCase(mLanguages[i], name)) return int(i);
    return -1;
}

// Returns the spelling of the terms file, not the caller's: "english" gives "English" if the
// header says so.
std::string Localization::GetSupportedLanguage(std::string_view name) {
    EnsureTerms();
    int i = LanguageIndex(name);
    return i < 0 ? std::string() : mLanguages[size_t(i)];
}

std::optional<std::string> Localization::StoredLanguage() {
    EnsureTerms();
    if (!mSetting) return std::nullopt;
    auto stored = mSetting->Load();
    if (!stored || stored->empty()) return std::nullopt;
    std::string offered = GetSupportedLanguage(*stored);
    // A stored language that the terms no longer offer is ignored, but the stored value is left as
    // it is.
    if (offered.empty()) return std::nullopt;
    return offered;
}

const std::string& Localization::CurrentLanguage() {
    EnsureTerms();
    // The fallback to the first language is cached but not saved; only SetCurrentLanguage writes
    // the setting.
    if (!mCurrent) {
        if (auto stored = StoredLanguage())
            mCurrent = *stored;
        else
            mCurrent = mLanguages.empty() ? std::string() : mLanguages.front();
    }
    return *mCurrent;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    EnsureTerms();
    std::string offered = GetSupportedLanguage(name);
    if (offered.empty()) {
        Log::Error("localization: language \"{}\" is not offered", name);
        return false;
    }
    // Compared before the assignment, or the change would never be seen. The choice is saved even
    // when unchanged, since the current language may be an unsaved fallback. The event comes last,
    // so handlers that ask for texts already get the new language.
    bool changed = CurrentLanguage() != offered;
    mCurrent = offered;
    if (mSetting) mSetting->Save(offered);
    if (changed) OnLanguageChanged.Invoke(*mCurrent);
    return true;
}

std::optional<std::string> Localization::TryGetTranslation(std::string_view term,
                                                           const TranslationOptions& options) {
    EnsureTerms();
    auto it = mTerms.find(std::string(term));
    if (it == mTerms.end()) return std::nullopt;
    int language = options.overrideLanguage.empty() ? LanguageIndex(CurrentLanguage())
                                                    : LanguageIndex(options.overrideLanguage);
    // The index is -1 for an override that is not offered or when there are no languages.
    // Otherwise it fits, as each term holds one text per language.
    if (language < 0 || it->second[size_t(language)].empty()) return std::nullopt;
    return it->second[size_t(language)];
}

std::string Localization::GetTranslation(std::string_view term, const TranslationOptions& options) {
    if (auto text = TryGetTranslation(term, options)) return std::move(*text);
    std::string key(term);
    // The lookup adds a false entry for a new term. The key is the term alone, so a term missing
    // in two languages is logged for the first one; loading terms again clears the record.
    if (!mReportedMissing[key])
        Log::Warn(
            "localization: term \"{}\" has no {} text; the term is shown", term,
            options.overrideLanguage.empty() ? CurrentLanguage() : std::string(options.overrideLanguage));
    mReportedMissing[key] = true;
    return key;
}

}  // namespace engine
