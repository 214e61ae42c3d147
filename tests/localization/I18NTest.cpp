/*
 * Checks how keys become shown text: I18N looks a key up in the language sheet, picks the column
 * of the current language and fills the placeholders, and it announces language and font changes
 * through static events. The look-up tests work on an I18N of their own, while the start-up tests
 * tie one to the process-wide engine::Localization. That runtime and the events outlive a test, so
 * tests that use the runtime give it a new setting first, and the event test removes its handlers.
 * The last test feeds JSON straight to the config parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "localization/I18N.h"
#include "localization/ScriptLocalization.h"
#include "refdata/sheets/SheetManager.h"

using namespace Kestrel;

namespace {

// Keeps the chosen language in memory, so a test decides what the runtime finds stored. An empty
// optional plays a first start, a name plays an earlier pick, and Save replaces the value for
// later loads.
class MemorySetting : public engine::LanguageSetting {
public:
    explicit MemorySetting(std::optional<std::string> value) : mValue(std::move(value)) {}
    std::optional<std::string> Load() override { return mValue; }
    void Save(const std::string& language) override { mValue = language; }

private:
    std::optional<std::string> mValue;
};

// A sheet key whose Chinese text holds the two characters backslash and n.
const Sheet::Language* RowWithEscapedLineBreak() {
    // Searches for the raw escape and not for a real line break, because the caller wants to see
    // getValue turn one into the other. The result is null when no row has it, so it must be
    // checked before use.
    for (const Sheet::Language* row : SheetManager::Instance()->GetLanguageList())
        if (row->cn().find("\\n") != std::string::npos) return row;
    return nullptr;
}

}  // namespace

TEST(I18N, StartsInChineseWithTheShippedConfig) {
    // The capture has to exist before the I18N, as the last expectation asks whether construction
    // logged an error.
    engine::LogCapture capture;
    I18N i18n;
    EXPECT_EQ(i18n.gameLang(), LanguageCode::CN);
    EXPECT_EQ(i18n._noTranslationText, "Translation {0} missing for {1}");
    EXPECT_FALSE(i18n.useCustomFonts());
    EXPECT_EQ(i18n.config.langFonts.size(), 2u);
    EXPECT_EQ(I18N::GAME_LANG, "game_language");
    EXPECT_FALSE(capture.Contains("Error getting Settings"));
}

TEST(I18N, KeysWithoutARowPassThrough) {
    I18N i18n;
    EXPECT_EQ(i18n.getValue(""), "");
    EXPECT_EQ(i18n.getValue("^Not A Key"), "^Not A Key");
    // A key without a row is still used as a format, so its {0} is filled.
    EXPECT_EQ(i18n.getValue("Level {0}", std::vector<int32_t>{3}), "Level 3");
    // Started only now, so that the count covers the one call below. The lone brace spoils the
    // whole text, which is why even the valid {0} stays unfilled.
    engine::LogCapture capture;
    EXPECT_EQ(i18n.getValue("{0}% off {", std::vector<int32_t>{3}), "{0}% off {");  // never throws
    EXPECT_EQ(capture.Count("text format failed"), 1u);
}

TEST(I18N, TranslatesFromTheLanguageSheet) {
    I18N i18n;
    const Sheet::Language* row = RowWithEscapedLineBreak();
    ASSERT_TRUE(row) << "the shipped sheet should have a two-line text";
    // No language has been set yet, so this reads the Chinese column. The parameter serves a
    // placeholder that the found row may hold.
    std::string chinese = i18n.getValue(row->lang(), std::vector<std::string>{"123"});
    EXPECT_NE(chinese.find('\n'), std::string::npos);
    EXPECT_EQ(chinese.find("\\n"), std::string::npos);
    i18n.setLanguage(LanguageCode::EN);
    EXPECT_EQ(i18n.getValue("Tip_ProfitX2"), "Profit X2!");
    EXPECT_EQ(i18n.getValue("Tip_GetCash", std::vector<std::string>{"1.5K"}), "You got 1.5K cash!");
    i18n.setLanguage(LanguageCode::JP);
    // A row without text in the current language gives the missing-text message, with {0} as the
    // language and {1} as the key. That differs from a key without a row, which comes back
    // unchanged.
    EXPECT_EQ(i18n.getValue("Tip_ProfitX2"), "Translation JP missing for Tip_ProfitX2");
}

TEST(I18N, TypedParameterForms) {
    I18N i18n;
    // The element type of the list picks the form. Floats of 0.25, 0.5 and 1.0 come out as
    // percentages, while 2.4 and 2.5 come out as whole numbers.
    EXPECT_EQ(i18n.getValue("{0}", std::vector<float>{0.5f}), "50%");
    EXPECT_EQ(i18n.getValue("{0}", std::vector<float>{1.0f}), "100%");
    EXPECT_EQ(i18n.getValue("{0}", std::vector<float>{0.25f}), "25%");
    EXPECT_EQ(i18n.getValue("{0}", std::vector<float>{2.4f}), "2");
    // The half goes up to 3; rounding to even would give 2.
    EXPECT_EQ(i18n.getValue("{0}", std::vector<float>{2.5f}), "3");
    EXPECT_EQ(i18n.getValue("{0}|{1}", std::vector<double>{2.5, 1234567.4}), "3|1234567");
    // The value needs more than 32 bits, so any narrowing on the way would show.
    EXPECT_EQ(i18n.getValue("{0}", std::vector<int64_t>{9000000000LL}), "9000000000");
    EXPECT_EQ(i18n.getValue("{0:F1}", std::vector<double>{2.25}), "2");  // converted to "f0" text first
    // A FormatArg reaches the formatter as a number, so F1 takes effect and 2.25 becomes 2.3. In
    // the line above, the value is already the text "2" when F1 is read.
    EXPECT_EQ(i18n.getValue("{0:F1}", std::vector<FormatArg>{2.25}), "2.3");
    EXPECT_EQ(i18n.getValue("{0}-{1}", std::vector<std::string>{"a", "b"}), "a-b");  // the generic form
}

TEST(I18N, TranslatesParametersFirst) {
    I18N i18n;
    i18n.setLanguage(LanguageCode::EN);
    std::vector<std::string> params{"Tip_ProfitX2", "plain"};
    EXPECT_EQ(i18n.getValueI18NParam("{0} / {1}", params), "Profit X2! / plain");
    // The call translates the caller's own list in place, so a caller that needs the keys
    // afterwards must keep a copy. "plain" has no row and stays as it is.
    EXPECT_EQ(params, (std::vector<std::string>{"Profit X2!", "plain"}));
}

TEST(I18N, LanguageAndFontEvents) {
    I18N i18n;
    std::vector<LanguageCode> languages;
    std::vector<const I18NFonts*> fonts;
    // The events are static and the handlers refer to locals of this test, so both handles are
    // kept and removed at the end. A handler left behind would write to dead vectors on the next
    // language change.
    auto a = I18N::OnLanguageChanged.AddCallable([&](LanguageCode code) { languages.push_back(code); });
    auto b = I18N::OnFontChanged.AddCallable([&](const I18NFonts* f) { fonts.push_back(f); });
    i18n.setLanguage(LanguageCode::EN);
    EXPECT_TRUE(fonts.empty());  // custom fonts off: no font event
    i18n.config.useCustomFonts = true;
    // Replaces the shipped entries by a Chinese one alone, so that English has no font of its own.
    i18n.config.langFonts = {I18NFonts{LanguageCode::CN, "Fonts/A", "Fonts/A"}};
    i18n.setLanguage(LanguageCode::CN);
    ASSERT_EQ(fonts.size(), 1u);
    ASSERT_TRUE(fonts[0]);
    EXPECT_EQ(fonts[0]->font, "Fonts/A");
    EXPECT_EQ(i18n.customFont()->font, "Fonts/A");
    i18n.setLanguage(LanguageCode::EN);  // no EN entry: the bindings return to their defaults
    // The event still fires for a language without an entry and carries null. Were it silent,
    // listeners would keep the Chinese font.
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[1], nullptr);
    EXPECT_EQ(i18n.customFont(), nullptr);
    // Each of the three calls is announced, whether custom fonts are on or off.
    EXPECT_EQ(languages, (std::vector<LanguageCode>{LanguageCode::EN, LanguageCode::CN, LanguageCode::EN}));
    I18N::OnLanguageChanged.Remove(a);
    I18N::OnFontChanged.Remove(b);
}

// The loading window's tie between the runtime and the look-up.
TEST(I18NStartup, FirstStartIsChinese) {
    auto& runtime = engine::Localization::Instance();
    // Must come before ApplyStartupLanguage, which depends on what the runtime finds stored.
    runtime.SetLanguageSetting(std::make_unique<MemorySetting>(std::nullopt));
    I18N i18n;
    i18n.ApplyStartupLanguage();
    EXPECT_EQ(runtime.CurrentLanguage(), "Chinese");
    EXPECT_EQ(i18n.gameLang(), LanguageCode::CN);
    // The term comes from the runtime and gameLang from the look-up, so together they show that
    // both sides agree.
    EXPECT_EQ(ScriptLocalization::O_K(), "确定");
}

TEST(I18NStartup, ThePlayersPickIsKept) {
    auto& runtime = engine::Localization::Instance();
    runtime.SetLanguageSetting(std::make_unique<MemorySetting>("English"));
    I18N i18n;  // every run begins in Chinese ...
    EXPECT_EQ(i18n.gameLang(), LanguageCode::CN);
    i18n.ApplyStartupLanguage();  // ... and the stored pick wins
    EXPECT_EQ(runtime.CurrentLanguage(), "English");
    EXPECT_EQ(runtime.StoredLanguage(), "English");
    EXPECT_EQ(i18n.gameLang(), LanguageCode::EN);
    EXPECT_EQ(ScriptLocalization::O_K(), "OK");
    // A later pick in the languages window is followed at once.
    runtime.SetCurrentLanguage("Chinese");
    // Nothing was called on i18n since the runtime changed, so the change reached it through the
    // tie made by ApplyStartupLanguage.
    EXPECT_EQ(i18n.gameLang(), LanguageCode::CN);
    EXPECT_EQ(ScriptLocalization::Msg_CheckFailed(), "现在还不能这样做");
}

TEST(ScriptLocalization, EveryTermHasBothTranslations) {
    auto& runtime = engine::Localization::Instance();
    runtime.SetLanguageSetting(std::make_unique<MemorySetting>(std::nullopt));
    EXPECT_EQ(runtime.GetAllLanguages(), (std::vector<std::string>{"Chinese", "English"}));
    for (std::string_view term : ScriptLocalization::kTerms) {
        for (const char* language : {"Chinese", "English"}) {
            engine::TranslationOptions options;
            // Asks for one language without making it current. TryGetTranslation gives an empty
            // optional for a gap, where GetTranslation would hide it by returning the term.
            options.overrideLanguage = language;
            auto text = runtime.TryGetTranslation(term, options);
            ASSERT_TRUE(text) << term << " in " << language;
            EXPECT_EQ(text->find("\\n"), std::string::npos);
        }
    }
    // Every listed term was found above, so equal sizes mean the runtime holds no term missing
    // from kTerms, provided kTerms has no duplicates.
    EXPECT_EQ(runtime.GetTermsList().size(), ScriptLocalization::kTerms.size());
    runtime.SetCurrentLanguage("English");
    // The placeholder comes back unfilled; putting the level in is left to the caller.
    EXPECT_EQ(ScriptLocalization::Add__0__Level_Ball_(), "Add a Level {0} Ball!");
    EXPECT_EQ(ScriptLocalization::Msg_NoEnoughtGold(), "Not enough cash");
}

TEST(I18NConfig, ParsesAndRejects) {
    std::string error;
    auto config = I18NConfig::Parse(R"({"language":"EN","useCustomFonts":true,
        "langFonts":[{"lang":"en","font":"F","fontSizeOffsetPercent":-10,"alignment":"Right"},{"lang":"XX"}]})",
                                    &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->language, LanguageCode::EN);
    EXPECT_TRUE(config->useCustomFonts);
    // The kept entry wrote its language as "en", so case does not matter here.
    ASSERT_EQ(config->langFonts.size(), 1u);  // the entry with an unknown language is skipped
    EXPECT_EQ(config->langFonts[0].fontSizeOffsetPercent, -10);
    EXPECT_EQ(config->langFonts[0].alignment, I18NAlignment::Right);
    // Each text breaks one rule: no content, a root that is not an object, an unknown language, a
    // string for a boolean, an object for the list, and text after the end. An unknown language is
    // fatal at the top level, though it merely drops an entry inside langFonts.
    for (const char* bad : {"", "[1]", "{\"language\":\"Elvish\"}", "{\"useCustomFonts\":\"yes\"}",
                            "{\"langFonts\":{}}", "{\"language\":\"CN\"} trailing"}) {
        // Cleared so that a message from the previous text cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(I18NConfig::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
