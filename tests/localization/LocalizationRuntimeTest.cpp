/*
 * Exercises engine::Localization by itself, on a small terms table held in a string. Each test
 * builds its own runtime over a local variable that plays the stored setting, loads the terms,
 * then reads texts or changes the language. Because that variable lives outside the runtime,
 * several runtimes in a row can play successive starts of the game.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"

using engine::Localization;

namespace {

// Points at the test's variable and does not own it, so the stored value survives the runtime that
// owns this object. The variable must therefore outlive the runtime.
class MemorySetting : public engine::LanguageSetting {
public:
    explicit MemorySetting(std::optional<std::string>* slot) : mSlot(slot) {}
    std::optional<std::string> Load() override { return *mSlot; }
    void Save(const std::string& language) override { *mSlot = language; }

private:
    std::optional<std::string>* mSlot;
};

// The header names the languages, and tabs part the columns. The rows bring the edge cases:
// Windows line ends, a blank line, an escaped line break, a row one column short and a repeated
// term.
const char* kTerms =
    "Term\tChinese\tEnglish\r\n"
    "Yes\t是\tYes\r\n"
    "\r\n"
    "Two Lines\t第一行\\n第二行\tone\\ntwo\r\n"
    "OnlyChinese\t只有中文\r\n"
    "Yes\t重复\tagain\r\n";

}  // namespace

TEST(LocalizationRuntime, ReadsTermsAndReportsGaps) {
    // Gaps and repeats are reported while loading, so the capture has to start earlier.
    engine::LogCapture capture;
    std::optional<std::string> stored;
    Localization runtime(std::make_unique<MemorySetting>(&stored));
    ASSERT_TRUE(runtime.LoadTermsFromText("terms", kTerms));
    EXPECT_EQ(runtime.GetAllLanguages(), (std::vector<std::string>{"Chinese", "English"}));
    // Terms keep the order of the table; the blank line adds none and the repeated one counts
    // once.
    EXPECT_EQ(runtime.GetTermsList(), (std::vector<std::string>{"Yes", "Two Lines", "OnlyChinese"}));
    EXPECT_TRUE(capture.Contains("term \"OnlyChinese\" has no English text"));
    EXPECT_TRUE(capture.Contains("term \"Yes\" is repeated; the first one is kept"));
    EXPECT_EQ(runtime.CurrentLanguage(), "Chinese");  // nothing stored: the first language
    // The repeated row would have given "重复", so the first row was kept.
    EXPECT_EQ(runtime.GetTranslation("Yes"), "是");
    EXPECT_EQ(runtime.GetTranslation("Two Lines"), "第一行\n第二行");
    engine::TranslationOptions english;
    english.overrideLanguage = "English";
    // The override reads English while Chinese stays current.
    EXPECT_EQ(runtime.GetTranslation("Two Lines", english), "one\ntwo");
}

TEST(LocalizationRuntime, MissingTextShowsTheTermAndIsLoggedOnce) {
    std::optional<std::string> stored;
    Localization runtime(std::make_unique<MemorySetting>(&stored));
    runtime.LoadTermsFromText("terms", kTerms);
    ASSERT_TRUE(runtime.SetCurrentLanguage("English"));
    engine::LogCapture capture;
    EXPECT_EQ(runtime.GetTranslation("OnlyChinese"), "OnlyChinese");
    EXPECT_EQ(runtime.GetTranslation("OnlyChinese"), "OnlyChinese");
    EXPECT_EQ(runtime.GetTranslation("Unknown Term"), "Unknown Term");
    // Three look-ups give two messages: one for both calls with "OnlyChinese" and one for "Unknown
    // Term".
    EXPECT_EQ(capture.Count("has no English text; the term is shown"), 2u);
    // This form reports the gap and does not fall back on the term.
    EXPECT_FALSE(runtime.TryGetTranslation("OnlyChinese"));
}

TEST(LocalizationRuntime, CurrentLanguageIsStoredAndRestored) {
    std::optional<std::string> stored;
    {
        Localization runtime(std::make_unique<MemorySetting>(&stored));
        runtime.LoadTermsFromText("terms", kTerms);
        std::vector<std::string> heard;
        runtime.OnLanguageChanged.AddCallable([&](const std::string& name) { heard.push_back(name); });
        EXPECT_TRUE(runtime.SetCurrentLanguage("english"));  // any case
        EXPECT_EQ(runtime.CurrentLanguage(), "English");
        // Listeners hear the spelling of the header, not the "english" that was passed in.
        EXPECT_EQ(heard, (std::vector<std::string>{"English"}));
        engine::LogCapture capture;
        EXPECT_FALSE(runtime.SetCurrentLanguage("Klingon"));
        EXPECT_TRUE(capture.Contains("language \"Klingon\" is not offered"));
        // A refused name changes nothing, so the earlier pick stays current.
        EXPECT_EQ(runtime.CurrentLanguage(), "English");
    }
    EXPECT_EQ(stored, "English");
    // A new runtime over the same variable stands for a restart.
    Localization next(std::make_unique<MemorySetting>(&stored));
    next.LoadTermsFromText("terms", kTerms);
    EXPECT_EQ(next.StoredLanguage(), "English");
    EXPECT_EQ(next.CurrentLanguage(), "English");
    EXPECT_EQ(next.GetTranslation("Yes"), "Yes");
    stored = "Klingon";  // a stored name that is no longer offered is ignored
    Localization third(std::make_unique<MemorySetting>(&stored));
    third.LoadTermsFromText("terms", kTerms);
    // The variable still holds "Klingon", but a stored name counts only when the loaded table
    // offers it. The first language is used then.
    EXPECT_FALSE(third.StoredLanguage());
    EXPECT_EQ(third.CurrentLanguage(), "Chinese");
}

TEST(LocalizationRuntime, TermsFileWithoutLanguagesIsRefused) {
    engine::LogCapture capture;
    std::optional<std::string> stored;
    Localization runtime(std::make_unique<MemorySetting>(&stored));
    // The header has the term column and nothing after it.
    EXPECT_FALSE(runtime.LoadTermsFromText("terms", "Term\n"));
    EXPECT_TRUE(capture.Contains("the header names no language"));
    // A runtime without any terms still answers, with the term itself.
    EXPECT_EQ(runtime.GetTranslation("Yes"), "Yes");
    EXPECT_FALSE(runtime.LoadTerms("Localization/NoSuchFile"));
    EXPECT_TRUE(capture.Contains("the terms file \"Localization/NoSuchFile\" is missing"));
}
