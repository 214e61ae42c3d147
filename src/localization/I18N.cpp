/*
 * Looks up texts by key in the language sheet, fills in their parameters and keeps the text
 * language in step with the localization runtime. The getValue overloads for number lists turn
 * their values into text and hand them to the one overload that does the look-up. Every language
 * change passes through setLanguage, which raises the events. Until ApplyStartupLanguage has run,
 * changes in the runtime do not reach this object.
 */
#include "localization/I18N.h"
#include "engine/core/TextUtil.h"

#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "framework/format/CsFormat.h"
#include "framework/format/NumberText.h"
#include "refdata/sheets/SheetManager.h"

namespace Kestrel {
namespace {

const std::string* ColumnOf(const Sheet::Language& row, LanguageCode code) {
    switch (code) {
        case LanguageCode::CN:
            return &row.cn();
        case LanguageCode::EN:
            return &row.en();
        default:
            return nullptr;  // the sheet has columns for Chinese and English only
    }
}

std::string WholeNumber(double value) {
    std::string out;
    NumberText::Format(value, "f0", out);
    return out;
}

}  // namespace

// When loading fails, the error is logged and the default config stays. The language is set to CN
// in either case, replacing the one in the loaded config.
I18N::I18N() {
    _noTranslationText = "Translation {0} missing for {1}";
    std::string error;
    if (auto loaded = I18NConfig::Load(&error))
        config = std::move(*loaded);
    else
        LogError("Error getting Settings in InitAPI: " + error);
    setLanguage(LanguageCode::CN);
}

I18N::~I18N() {
    if (mFollowsRuntime)
        engine::Localization::Instance().OnLanguageChanged.Remove(this, &I18N::OnRuntimeLanguageChanged);
}

void I18N::setLanguage(LanguageCode code) {
    // Stored before the event, so a listener that calls getValue already gets the new language.
    // The font is chosen after that event; listeners that need it wait for OnFontChanged, which is
    // raised only when custom fonts are on.
    config.language = code;
    OnLanguageChanged.Invoke(code);
    _currentCustomFont.reset();
    if (!config.useCustomFonts) return;
    for (const I18NFonts& entry : config.langFonts) {
        if (entry.lang == code) {
            _currentCustomFont = entry;
            break;
        }
    }
    // The pointer leads into this object, and the next setLanguage resets the entry behind it, so
    // a listener should not keep it.
    OnFontChanged.Invoke(_currentCustomFont ? &*_currentCustomFont : nullptr);
}

std::string I18N::getValue(std::string_view key, std::span<const FormatArg> parameters) {
    if (key.empty()) return {};
    const Sheet::Language* row = SheetManager::Instance()->GetLanguage(key);
    if (!row) return CsFormat::Format(key, parameters);
    const std::string* column = ColumnOf(*row, config.language);
    if (column && !column->empty()) {
        // Unescaped before the parameters go in, so the parameters' own text is not unescaped.
        std::string text = engine::UnescapeLineBreaks(*column);
        // Without parameters the text skips the formatter, so braces in it stay as written.
        return parameters.empty() ? text : CsFormat::Format(text, parameters);
    }
    // Reached when the language has no column or its cell is empty; {0} becomes the language and
    // {1} the key.
    return CsFormat::Format(_noTranslationText, {FormatArg(EnumToString(config.language)), FormatArg(key)});
}

std::string I18N::getValue(std::string_view key, const std::vector<int32_t>& parameters) {
    std::vector<FormatArg> args;
    args.reserve(parameters.size());
    for (int32_t p : parameters)
        args.emplace_back(std::to_string(p));
    return getValue(key, std::span<const FormatArg>(args));
}

std::string I18N::getValue(std::string_view key, const std::vector<int64_t>& parameters) {
    std::vector<FormatArg> args;
    args.reserve(parameters.size());
    for (int64_t p : parameters)
        args.emplace_back(std::to_string(p));
    return getValue(key, std::span<const FormatArg>(args));
}

std::string I18N::getValue(std::string_view key, const std::vector<double>& parameters) {
    std::vector<FormatArg> args;
    args.reserve(parameters.size());
    for (double p : parameters)
        args.emplace_back(WholeNumber(p));
    return getValue(key, std::span<const FormatArg>(args));
}

std::string I18N::getValue(std::string_view key, const std::vector<float>& parameters) {
    std::vector<FormatArg> args;
    args.reserve(parameters.size());
    for (float p : parameters) {
        // Exactly 1 still counts as a share: 0.25 gives "25%", 1 gives "100%", and 1.5 goes
        // through "f0". Zero and negative values also become percentages.
        if (p > 1.0f) {
            std::string text;
            NumberText::Format(p, "f0", text);
            args.emplace_back(std::move(text));
        } else {
            args.emplace_back(NumberText::General(p * 100.0f) + "%");
        }
    }
    return getValue(key, std::span<const FormatArg>(args));
}

std::string I18N::getValueI18NParam(std::string_view key, std::vector<std::string>& parameters) {
    std::vector<FormatArg> args;
    args.reserve(parameters.size());
    for (std::string& p : parameters) {
        // Overwrites the caller's entry, so passing the same list again would look up the
        // translations as if they were keys.
        p = getValue(p);
        args.emplace_back(p);
    }
    return getValue(key, std::span<const FormatArg>(args));
}

std::string I18N::RuntimeLanguageOf(LanguageCode code) {
    return code == LanguageCode::CN ? "Chinese" : "English";
}

// The comparison is exact, case included; whatever is not "Chinese" maps to EN.
LanguageCode I18N::CodeOfRuntimeLanguage(std::string_view language) {
    return language == "Chinese" ? LanguageCode::CN : LanguageCode::EN;
}

void I18N::ApplyStartupLanguage() {
    engine::Localization& runtime = engine::Localization::Instance();
    if (auto picked = runtime.StoredLanguage()) {
        // Keep the player's choice; the game's own texts follow it.
        if (runtime.CurrentLanguage() != *picked) runtime.SetCurrentLanguage(*picked);
        LanguageCode code = CodeOfRuntimeLanguage(*picked);
        // This object may not be listening to the runtime yet, so the language is set directly;
        // the check avoids raising the events again when it already matches.
        if (gameLang() != code) setLanguage(code);
        Log("start-up language", *picked, "(picked earlier), texts", EnumToString(gameLang()));
    } else {
        std::string wanted = runtime.GetSupportedLanguage(RuntimeLanguageOf(gameLang()));
        // An empty answer means the runtime does not offer the language, and its current one then
        // stays.
        if (!wanted.empty() && wanted != runtime.CurrentLanguage()) runtime.SetCurrentLanguage(wanted);
        Log("start-up language", runtime.CurrentLanguage(), "(first start), texts", EnumToString(gameLang()));
    }
    // Subscribed last, so on the first run the changes made above do not call back into this
    // object. The flag keeps a repeated call from adding a second handler and tells the destructor
    // whether there is one to remove.
    if (!mFollowsRuntime) {
        runtime.OnLanguageChanged.Add(this, &I18N::OnRuntimeLanguageChanged);
        mFollowsRuntime = true;
    }
}

bool I18N::PickLanguage(std::string_view language) {
    engine::Localization& runtime = engine::Localization::Instance();
    const std::string offered = runtime.GetSupportedLanguage(language);
    if (offered.empty()) {
        engine::Log::Error("language \"{}\" is not offered; keeping {}", language, runtime.CurrentLanguage());
        return false;
    }
    // Passes on the runtime's own spelling and not the caller's, because CodeOfRuntimeLanguage
    // compares exactly.
    return runtime.SetCurrentLanguage(offered);
}

void I18N::OnRuntimeLanguageChanged(const std::string& language) {
    LanguageCode code = CodeOfRuntimeLanguage(language);
    // Switching between two runtime languages that both map to EN changes nothing here and raises
    // no events.
    if (gameLang() != code) setLanguage(code);
}

}  // namespace Kestrel
