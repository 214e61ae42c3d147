/*
 * Checks that window texts follow the current language and fit their rectangles. The template test
 * finds window names from the files on disk, so a new template is covered without editing the
 * test. For each language it shows the whole tree of a window, fills the texts that no
 * localization component drives, lays out, measures, and then restores the active flags. The
 * language is set on a shared singleton before each round, and layout has to come after the texts
 * are changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "WindowsGame.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "localization/I18NText.h"
#include "ui/art/WindowArt.h"
#include "ui/core/BaseWindow.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/MainWindow.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

const char* const kLanguages[] = {"Chinese", "English"};

// Every window that has a template, by name.
std::vector<std::string> TemplateWindows() {
    std::vector<std::string> names;
    const auto folder = engine::Resources::Root() / "Kestrel" / "UI";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // "Win_MainWindow.json" has the stem "Win_MainWindow"; dropping the four characters of
        // "Win_" leaves "MainWindow", the name the window manager knows.
        const std::string file = entry.path().stem().string();
        if (entry.path().extension() == ".json" && file.rfind("Win_", 0) == 0)
            names.push_back(file.substr(4));
    }
    // Directory order is unspecified; sorting makes the windows run in the same order each time.
    std::sort(names.begin(), names.end());
    return names;
}

// Notes each object's own flag before switching it on, parent first and then its children, so the
// caller can undo it by walking the list backwards.
void ShowAll(engine::GameObject* object, std::vector<std::pair<engine::GameObject*, bool>>& was) {
    was.emplace_back(object, object->ActiveSelf());
    object->SetActive(true);
    for (engine::GameObject* child : object->Children())
        ShowAll(child, was);
}

// Texts with either component get their words from the language and must keep them; the others are
// filled with the longest number.
bool Bound(const engine::Text* text) {
    return text->gameObject()->GetComponent<Localize>() || text->gameObject()->GetComponent<I18NText>();
}

// The widest number a window shows: three significant digits, a two-letter unit and "/s".
constexpr const char* kLongestNumber = "9.99aa/s";

}  // namespace

TEST_F(WindowsGame, AWindowsTextsFollowTheLanguageAtOnce) {
    engine::Localization::Instance().SetCurrentLanguage("Chinese");
    engine::Text* title =
        engine::UiSystem::FindPath("UIRoot/NormalCanvas/Win_MainWindow/rectBottom/mFreeIncome/btnMain/Title")
            ->GetComponent<engine::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "收益");
    // The loading window is only fetched and not opened, yet its text has to follow the language
    // too.
    auto* loading = WindowMgr::Instance()->GetWindow("LoadingWindow");
    engine::Text* tip = loading->gameObject()->Find("Tip")->GetComponent<engine::Text>();
    EXPECT_EQ(tip->GetText(), "工厂正在开工……");

    engine::Localization::Instance().SetCurrentLanguage("English");
    EXPECT_EQ(title->GetText(), "INCOME");
    EXPECT_EQ(tip->GetText(), "Starting up the factory...");
}

TEST_F(WindowsGame, EveryTextOfEveryTemplateFitsItsRectInBothLanguages) {
    const std::vector<std::string> names = TemplateWindows();
    // Guards against a wrong folder or prefix, with which the loops below would check nothing and
    // pass.
    ASSERT_GE(names.size(), 10u);
    for (const char* language : kLanguages) {
        engine::Localization::Instance().SetCurrentLanguage(language);
        for (const std::string& name : names) {
            BaseWindow* window = WindowMgr::Instance()->GetWindow(name);
            ASSERT_NE(window, nullptr) << name;
            std::vector<std::pair<engine::GameObject*, bool>> was;
            ShowAll(window->gameObject(), was);
            std::vector<engine::Text*> texts;
            window->gameObject()->GetComponentsInChildren(texts, true);
            for (engine::Text* text : texts)
                if (!Bound(text)) text->SetText(kLongestNumber);
            // Runs after all objects are shown and all strings set, so the sizes measured below
            // belong to this language and these texts.
            ui.Layout();
            for (engine::Text* text : texts) {
                EXPECT_TRUE(text->Fits()) << language << " " << engine::UiSystem::PathOf(text->gameObject())
                                          << " \"" << text->GetText() << "\" at " << text->ResolvedFontSize();
                // Best fit may shrink the font to make room, but not below the text's own minimum.
                if (text->mBestFit) {
                    EXPECT_GE(text->ResolvedFontSize(), text->mMinSize);
                }
            }
            // Restores children before their parents, the reverse of the order in which they were
            // shown.
            for (auto it = was.rbegin(); it != was.rend(); ++it)
                it->first->SetActive(it->second);
        }
    }
}

TEST_F(WindowsGame, EveryFlyingBonusOfferFitsInBothLanguages) {
    auto* offer = FlyRewardWindow::Instance();
    ASSERT_NE(offer, nullptr);
    for (const char* language : kLanguages) {
        engine::Localization::Instance().SetCurrentLanguage(language);
        for (FlyRewardType type : {FlyRewardType::AddHero, FlyRewardType::AutoCollect, FlyRewardType::Boost,
                                   FlyRewardType::Coin, FlyRewardType::Profit}) {
            FlyRewardWindow::OpenWindow(type);
            Step(0.4);
            FlyRewardArtWin* art = offer->mFlyRewardArtWin;
            for (engine::Text* text : {art->txtTitle, art->txtDesc, art->txtReward}) {
                // A text hidden for this kind of offer is not seen by the player, so its size does
                // not matter.
                if (!text->gameObject()->ActiveInHierarchy()) continue;
                EXPECT_TRUE(text->Fits())
                    << language << " " << EnumToString(type) << " \"" << text->GetText() << "\"";
            }
            // One window serves all the types, so it is closed and given time to finish before the
            // next type opens.
            offer->CloseWindow();
            Step(0.4);
        }
    }
}
