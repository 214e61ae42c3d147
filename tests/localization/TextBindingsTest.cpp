/*
 * Checks that text bindings rewrite their text, font, alignment and size when the language
 * changes. The language and font settings live in one shared I18N instance, so the fixture puts
 * them back around each test. No frame is stepped here: a binding must have updated its text by
 * the time SetKey or setLanguage returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "localization/I18N.h"
#include "localization/I18NText.h"
#include "localization/I18NTextMesh.h"

using namespace Kestrel;

namespace {

// The text bindings on real scene objects, following the look-up's language and font events.
class TextBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Custom fonts go off before the language is set, so that the change does not apply an
        // entry's font.
        I18N::Instance()->config.useCustomFonts = false;
        I18N::Instance()->setLanguage(LanguageCode::CN);
    }
    // The settings are cleared before the language change, so bindings still listening go back to
    // their defaults.
    void TearDown() override {
        I18N::Instance()->config.useCustomFonts = false;
        I18N::Instance()->config.langFonts.clear();
        I18N::Instance()->setLanguage(LanguageCode::CN);
    }
    // Makes a label with a known font and alignment and hands its Text back through the pointer
    // argument; the binding type decides which fields of a font entry apply.
    template <class Binding>
    Binding* UiText(const std::string& key, engine::Text** text) {
        engine::GameObject* object = engine::GameObject::Create("Label");
        *text = object->AddComponent<engine::Text>();
        (*text)->mFont = "Fonts/Default";
        (*text)->mAlignment = engine::TextAnchor::MiddleCenter;
        // Added after the font and alignment are set, because those values are the defaults the
        // binding later returns to.
        auto* binding = object->AddComponent<Binding>();
        binding->SetKey(key);
        return binding;
    }

    engine::App app;
};

}  // namespace

TEST_F(TextBindingsTest, BothUiBindingsFollowTheLanguageAndTakeTheirOwnFontOfTheEntry) {
    engine::Text* plain = nullptr;
    engine::Text* rich = nullptr;
    UiText<I18NText>("OK", &plain);
    UiText<I18NTMP_Text>("OK", &rich);
    EXPECT_EQ(rich->GetText(), I18N::Instance()->getValue("OK"));

    // The two fonts and the two alignments differ, so a binding that read the other one's field
    // would fail.
    I18NFonts english{LanguageCode::EN, "Fonts/Ui", "Fonts/Rich"};
    english.customAlignment = true;
    english.alignment = I18NAlignment::Right;
    english.TMPalignment = I18NAlignment::Left;
    I18N::Instance()->config.useCustomFonts = true;
    I18N::Instance()->config.langFonts = {english};
    // The entry must be in place before this call, since the language change is what makes the
    // bindings look it up.
    I18N::Instance()->setLanguage(LanguageCode::EN);

    EXPECT_EQ(plain->GetText(), rich->GetText());
    EXPECT_EQ(rich->GetText(), I18N::Instance()->getValue("OK"));
    EXPECT_EQ(plain->mFont, "Fonts/Ui");
    EXPECT_EQ(rich->mFont, "Fonts/Rich");
    EXPECT_EQ(plain->mAlignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(rich->mAlignment, engine::TextAnchor::MiddleLeft);

    I18N::Instance()->setLanguage(LanguageCode::CN);  // no entry: both return to their defaults
    EXPECT_EQ(rich->mFont, "Fonts/Default");
    EXPECT_EQ(rich->mAlignment, engine::TextAnchor::MiddleCenter);
}

TEST_F(TextBindingsTest, ASceneTextFollowsTheLanguageAndTheSizeOffset) {
    engine::GameObject* object = engine::GameObject::Create("Sign");
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->mFontSize = 2.0f;
    auto* binding = object->AddComponent<I18NTextMesh>();
    binding->SetKey("BallsInfo_Level", {"3"});
    EXPECT_EQ(mesh->mText, I18N::Instance()->getValue("BallsInfo_Level", std::vector<std::string>{"3"}));

    I18NFonts english{LanguageCode::EN, "Fonts/Ui", "Fonts/Rich"};
    english.customFontSizeOffset = true;
    // Half as much again: 2.0 * 1.5 = 3.0.
    english.fontSizeOffsetPercent = 50;
    I18N::Instance()->config.useCustomFonts = true;
    I18N::Instance()->config.langFonts = {english};
    I18N::Instance()->setLanguage(LanguageCode::EN);
    // The argument "3" was given once with the key and is kept by the binding for the new
    // language.
    EXPECT_EQ(mesh->mText, "Lv.3");
    EXPECT_FLOAT_EQ(mesh->mFontSize, 3.0f);

    I18N::Instance()->setLanguage(LanguageCode::CN);
    // Back to exactly 2.0, so the offset is applied to the original size and does not pile up over
    // language changes.
    EXPECT_FLOAT_EQ(mesh->mFontSize, 2.0f);
    EXPECT_EQ(mesh->mText, I18N::Instance()->getValue("BallsInfo_Level", std::vector<std::string>{"3"}));
}

TEST_F(TextBindingsTest, ABindingWithoutItsTextSaysSoAndDoesNothing) {
    // Started before the binding is added, so a message logged at any point of its set-up is
    // caught.
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Bare");
    auto* binding = object->AddComponent<I18NTextMesh>();
    binding->SetKey("OK");
    EXPECT_EQ(binding->TextElement(), nullptr);
    EXPECT_TRUE(log.Contains("Bare: Text component was not found!"));
}
