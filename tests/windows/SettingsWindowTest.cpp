/*
 * Plays the settings and languages windows inside the test process, by tapping elements by name
 * and stepping game time. A tap changes a setting in DataMgr, the change is announced as an event,
 * and the open window redraws from the stored value; the tests check the stages of that path
 * separately. Closed windows keep their instance, which is why some checks read a window after it
 * was closed. The steps of 0.4 seconds after opening or closing matter, because a window counts as
 * open or closed for the next action only once its animation is over.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowsGame.h"
#include "adplatform/PlatformConfig.h"
#include "adplatform/PlatformManager.h"
#include "economy/data/DataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/l10n/Localization.h"
#include "engine/resources/Template.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/sound/MainSound.h"
#include "localization/I18N.h"
#include "ui/art/SettingsArt.h"
#include "ui/windows/LanguagesWindow.h"
#include "ui/windows/SettingsWindow.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

// Goes through the window's single instance, so the tests call it after OpenSettings.
SettingsArtWin* Art() {
    return SettingsWindow::Instance()->mSettingsArtWin;
}

// A null element counts as hidden, so an expectation that something is not shown also holds for an
// element that does not exist.
bool Shown(const engine::Component* element) {
    return element && element->gameObject()->ActiveSelf();
}

// The settings window opened as a player does it, from the main window, with its scale-in done.
void OpenSettings(WindowsGame& game) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(game.Tap("MainWindow.btnSttings").mTaken);
    game.Step(0.4);
    ASSERT_TRUE(game.IsOpen("SettingsWindow"));
}

// The languages button sits in the settings window, so that one has to be open first. It stays
// open underneath and is there again when the languages window closes.
void OpenLanguages(WindowsGame& game) {
    OpenSettings(game);
    const engine::UiTapResult tap = game.Tap("SettingsWindow.mBtnLanguage");
    ASSERT_TRUE(tap.mTaken) << tap.mReason;
    game.Step(0.4);
    ASSERT_TRUE(game.IsOpen("LanguagesWindow"));
}

// Builds a path through the object tree, with slashes, instead of the dotted window and member
// form used for other taps. Index 0 gives the path ending in Lang0.
std::string LanguageButton(int i) {
    return "LanguagesWindow/List/mBtnContainer/Lang" + std::to_string(i);
}

// Returns null when the scene has no MainSound, so a caller has to check the result before using
// it.
engine::AudioSource* BackgroundLoop() {
    auto* loop = engine::Scene::Active().FindObjectOfType<MainSound>();
    return loop ? loop->mAudioSource : nullptr;
}

}  // namespace

TEST_F(WindowsGame, TheMainWindowsSettingsButtonOpensTheSettingsWindow) {
    EXPECT_FALSE(IsOpen("SettingsWindow"));
    OpenSettings(*this);
    SettingsArtWin* art = Art();
    ASSERT_NE(art, nullptr);
    // On and off are two separate images, so a correct switch shows one and hides the other.
    EXPECT_TRUE(Shown(art->mImgSoundOn));
    EXPECT_FALSE(Shown(art->mImgSoundOff));
    EXPECT_TRUE(Shown(art->mImgVibrationOn));
    EXPECT_EQ(art->mTxtLanguage->GetText(), DataMgr::Instance()->mLaungue());
    EXPECT_TRUE(Tap("SettingsWindow.mBtnClose").mTaken);
    Step(0.4);
    EXPECT_FALSE(IsOpen("SettingsWindow"));
}

TEST_F(WindowsGame, TheSoundSwitchRedrawsOnlyWhenTheSettingChangeIsAnnounced) {
    OpenSettings(*this);
    SettingsArtWin* art = Art();
    // The sound has to start on, otherwise writing false below would change nothing and the window
    // would look right by accident.
    ASSERT_TRUE(DataMgr::Instance()->mSound());

    // A setting written without its announcement leaves the window as it was ...
    DataMgr::Instance()->mKeySound->SetVal(false);
    // Gives the window several frames in which it would redraw if it polled the setting instead of
    // waiting for the event.
    Step(0.1);
    EXPECT_TRUE(Shown(art->mImgSoundOn));
    // ... and the announcement alone redraws it from the setting.
    EventManager::Broadcast(LGEventSettingChange(BaseDataMgrBase::kSoundKey));
    EXPECT_FALSE(Shown(art->mImgSoundOn));
    EXPECT_TRUE(Shown(art->mImgSoundOff));
    // Puts the setting and the picture back to on, so the tap below switches from on to off.
    // Without this the tap would turn the sound on and the expectations after it would be
    // reversed.
    DataMgr::Instance()->mKeySound->SetVal(true);
    EventManager::Broadcast(LGEventSettingChange(BaseDataMgrBase::kSoundKey));

    EXPECT_TRUE(Tap("SettingsWindow.mBtnSound").mTaken);
    EXPECT_FALSE(DataMgr::Instance()->mSound());
    EXPECT_FALSE(Shown(art->mImgSoundOn));
    EXPECT_TRUE(Shown(art->mImgSoundOff));
    // Shows that the tap announces its change by itself, unlike the direct write above.
    EXPECT_TRUE(log.Contains("settingChange:Global_Sound"));
    EXPECT_TRUE(Shown(art->mImgVibrationOn)) << "only the sound switch changed";
}

TEST_F(WindowsGame, AClosedSettingsWindowShowsTheCurrentSettingsWhenItOpensAgain) {
    OpenSettings(*this);
    Tap("SettingsWindow.mBtnClose");
    Step(0.4);
    // Emptied here so the check for a missing announcement covers the toggle alone and not what
    // opening and closing logged.
    log.Clear();
    DataMgr::Instance()->ToggleVibration();  // while closed: the window is not listening
    EXPECT_FALSE(log.Contains("settingChange:"));
    OpenSettings(*this);
    // No announcement was logged, so the new picture has to come from the window reading the
    // settings as it opens.
    EXPECT_FALSE(Shown(Art()->mImgVibrationOn));
    EXPECT_TRUE(Shown(Art()->mImgVibrationOff));
}

TEST_F(WindowsGame, SoundOffSilencesTheLoopAndEverySoundUntilItIsOnAgain) {
    engine::AudioSource* loop = BackgroundLoop();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isPlaying());
    OpenSettings(*this);

    Tap("SettingsWindow.mBtnSound");
    EXPECT_FALSE(loop->isPlaying());
    // The count is a running total, so the test compares it before and after the sound instead of
    // with a fixed number.
    const uint64_t plays = engine::Audio::PlayCount();
    DataMgr::Instance()->PlaySound("Sounds/click");
    EXPECT_EQ(engine::Audio::PlayCount(), plays);
    // The default of 1 stands for on. A key that was not stored would therefore read as on and
    // fail here, so passing proves that a 0 was written.
    EXPECT_FALSE(engine::SettingsStore::Instance().GetInt(BaseDataMgrBase::kSoundKey, 1))
        << "the choice is saved";

    Tap("SettingsWindow.mBtnSound");
    EXPECT_TRUE(loop->isPlaying());
    Step(0.2);  // past the click's interval: the first tap clicked while the sound was still on
    // Read after the loop has started again, so the one extra play counted below belongs to the
    // click.
    const uint64_t withLoop = engine::Audio::PlayCount();
    DataMgr::Instance()->PlaySound("Sounds/click");
    EXPECT_EQ(engine::Audio::PlayCount(), withLoop + 1);
}

TEST_F(WindowsGame, VibrationOffStopsTheVibrationOfTheActionButtons) {
    int vibrations = 0;
    // The hook is static and outlives this test. The replacement also captures a local counter by
    // reference, so the old function has to be back in place before the test returns.
    auto platformVibrate = BaseDataMgrBase::sVibrateShort;
    BaseDataMgrBase::sVibrateShort = [&] { ++vibrations; };  // the phone's vibrator is not here
    OpenSettings(*this);
    Tap("SettingsWindow.mBtnVibration");
    EXPECT_FALSE(DataMgr::Instance()->mVibration());
    Tap("SettingsWindow.mBtnClose");
    Step(0.4);

    SetCash(1000.0);
    // Gives the action buttons some frames to take in the new cash before one is tapped.
    Step(0.3);
    EXPECT_TRUE(Tap("MainWindow.mFreeRunner").mTaken);
    EXPECT_EQ(vibrations, 0);

    OpenSettings(*this);
    Tap("SettingsWindow.mBtnVibration");
    Tap("SettingsWindow.mBtnClose");
    Step(0.4);
    EXPECT_TRUE(Tap("MainWindow.mFreeRunner").mTaken);
    // The same tap with vibration on again raises the count from 0 to 1. This proves that the hook
    // is really reached, so the earlier 0 means the setting held it back.
    EXPECT_EQ(vibrations, 1);
    BaseDataMgrBase::sVibrateShort = platformVibrate;
}

TEST_F(WindowsGame, PickingALanguageStoresItSwitchesTheTextsAndShowsItInTheSettings) {
    // Starting from English makes the pick of Chinese a real change in the setting.
    DataMgr::Instance()->SetmLaungue("English");
    OpenLanguages(*this);
    LanguagesWindow* languages = LanguagesWindow::Instance();
    // The window has five buttons however many languages are offered; the spare ones are hidden,
    // not removed.
    ASSERT_EQ(languages->mBtns.size(), 5u);
    EXPECT_EQ(languages->mBtns[0]->gameObject()->GetComponentInChildren<engine::Text>()->GetText(),
              "Chinese");

    EXPECT_TRUE(Tap(LanguageButton(0)).mTaken);
    Step(0.4);
    EXPECT_FALSE(IsOpen("LanguagesWindow"));
    EXPECT_TRUE(IsOpen("SettingsWindow"));
    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "Chinese");
    EXPECT_EQ(DataMgr::Instance()->mLaungue(), "Chinese");
    // The choice is checked in each place that holds it: the running localization, DataMgr, the
    // saved store and the label in the settings window.
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Global_Lauguage", ""), "Chinese");
    EXPECT_EQ(Art()->mTxtLanguage->GetText(), "Chinese");
    // The settings window was already open when the language changed, so its title has to be
    // replaced in place rather than set on opening.
    EXPECT_EQ(SettingsWindow::Instance()
                  ->gameObject()
                  ->Find("Panel/Title")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "设置");
}

TEST_F(WindowsGame, ALanguageIndexBeyondTheOfferedOnesOnlyClosesTheWindow) {
    DataMgr::Instance()->SetmLaungue("English");
    OpenLanguages(*this);
    EXPECT_EQ(Tap(LanguageButton(2)).mReason, "inactive") << "a slot without a language is hidden";
    log.Clear();
    // Two languages use slots 0 and 1, so 2 is the first index past the end. The handler is called
    // directly because the hidden button takes no tap.
    LanguagesWindow::Instance()->OnClickLang(2);
    Step(0.4);
    EXPECT_FALSE(IsOpen("LanguagesWindow"));
    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "English");
    EXPECT_EQ(DataMgr::Instance()->mLaungue(), "English");
    // Closing without an announcement shows that the index was turned down before any setting was
    // written.
    EXPECT_FALSE(log.Contains("settingChange:"));
}

namespace {

// The game with a third language offered by the localization runtime; the game's own terms come
// back afterwards.
class ThreeLanguageGame : public WindowsGame {
protected:
    void SetUp() override {
        WindowsGame::SetUp();
        // The terms are a table separated by tabs. The header row names the languages, and the
        // order of its columns is the order of the buttons: Chinese is 0, English 1 and French 2.
        // They are loaded after the base has set up the game, so they replace its own terms.
        ASSERT_TRUE(engine::Localization::Instance().LoadTermsFromText(
            "three languages",
            "Term\tChinese\tEnglish\tFrench\nSettings\t设置\tSettings\tRéglages\nLanguages\t选择语言\tLanguag"
            "es\tLangues\n"));
    }
    void TearDown() override {
        // The localization object is shared by the tests in this process, so a third language left
        // in it would change how many buttons later tests see.
        engine::Localization::Instance().LoadTerms();
        WindowsGame::TearDown();
    }
};

}  // namespace

TEST_F(ThreeLanguageGame, ThreeOfferedLanguagesShowThreeOfTheFiveButtons) {
    OpenLanguages(*this);
    LanguagesWindow* languages = LanguagesWindow::Instance();
    ASSERT_EQ(languages->mBtns.size(), 5u);
    const char* names[] = {"Chinese", "English", "French"};
    for (size_t i = 0; i < 5; ++i) {
        engine::Button* button = languages->mBtns[i];
        // Slots 0, 1 and 2 are shown, 3 and 4 are hidden. The names are read only below 3, which
        // is also the length of the names array.
        ASSERT_EQ(button->gameObject()->ActiveSelf(), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(button->gameObject()->GetComponentInChildren<engine::Text>()->GetText(), names[i]);
        }
    }
    EXPECT_TRUE(log.Contains("Refresh langs 3"));

    // Index 2 is the slot that is hidden when two languages are offered; here it has to work like
    // the others.
    EXPECT_TRUE(Tap(LanguageButton(2)).mTaken);
    Step(0.4);
    EXPECT_FALSE(IsOpen("LanguagesWindow"));
    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "French");
    EXPECT_EQ(DataMgr::Instance()->mLaungue(), "French");
    EXPECT_EQ(Art()->mTxtLanguage->GetText(), "French");
    EXPECT_EQ(SettingsWindow::Instance()
                  ->gameObject()
                  ->Find("Panel/Title")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Réglages");
}

TEST_F(WindowsGame, TheSettingsWindowShowsTheVersionWhoseSeventhTapOpensTheLog) {
    OpenSettings(*this);
    engine::GameObject* version = SettingsWindow::Instance()->gameObject()->Find("Panel/Version");
    ASSERT_NE(version, nullptr);
    // Only the version name is looked for, because the line around it changes with the language.
    EXPECT_NE(version->GetComponent<engine::Text>()->GetText().find(PlatformConfig::instance().VersionName),
              std::string::npos);
    EXPECT_FALSE(SettingsWindow::Instance()
                     ->gameObject()
                     ->Find("Panel/Auther/auther")
                     ->GetComponent<engine::Text>()
                     ->GetText()
                     .empty());
    // Taps 1 to 6 must leave the log object uncreated; the seventh, after the loop, creates and
    // shows it.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Tap("SettingsWindow/Panel/Version").mTaken);
    EXPECT_EQ(PlatformManager::Instance()->logGo, nullptr);
    ASSERT_TRUE(Tap("SettingsWindow/Panel/Version").mTaken);
    ASSERT_NE(PlatformManager::Instance()->logGo, nullptr);
    EXPECT_TRUE(PlatformManager::Instance()->logGo->ActiveSelf());
}

namespace {

// A missing node or text gives a string that names the path, so a failed comparison says what was
// not found instead of stopping on a null pointer.
std::string TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root ? root->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "(missing " + std::string(path) + ")";
}

}  // namespace

// The version and rights lines, the privacy dialog and the user agreement follow the language as
// every other text does; in Chinese they read exactly as before.
TEST_F(WindowsGame, TheVersionRightsPrivacyAndAgreementTextsFollowTheLanguage) {
    const PlatformConfig& c = PlatformConfig::instance();
    ASSERT_TRUE(I18N::PickLanguage("English"));
    OpenSettings(*this);
    engine::GameObject* panel = SettingsWindow::Instance()->gameObject()->Find("Panel");
    EXPECT_EQ(TextAt(panel, "Version"),
              "Version " + c.VersionName + " (build " + std::to_string(c.VersionCode) + ")");
    EXPECT_EQ(TextAt(panel, "Auther/auther"), "Copyright holder: Kestrel Games Studio");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix. The number that follows is left out of the check.
    EXPECT_EQ(TextAt(panel, "Auther/auther_number").rfind("Software copyright registration no.: ", 0), 0u);

    PlatformManager* platform = PlatformManager::Instance();
    // The dialog the vendor's platform shows before the first start.
    auto dialogTemplate = engine::Template::Load("FirstStartTip");
    ASSERT_TRUE(dialogTemplate);
    engine::GameObject* dialog = dialogTemplate->Instantiate(platform->canvas);
    // One frame lets the new dialog's texts take the current language before they are read.
    Step(kFrame);
    std::vector<engine::Text*> texts;
    dialog->GetComponentsInChildren(texts, true);
    // Each text is followed by a bar, so a search for "|Agree|" finds a text that is exactly that
    // word and not the start of "User Agreement". The title is searched without a leading bar,
    // since it may come first.
    std::string all;
    for (engine::Text* text : texts)
        all += text->GetText() + "|";
    EXPECT_NE(all.find("User Agreement and Privacy Policy|"), std::string::npos) << all;
    EXPECT_NE(all.find("|Agree|"), std::string::npos) << all;
    EXPECT_EQ(all.find("同意"), std::string::npos) << all;

    platform->ShowUserAgreement();
    Step(kFrame);
    engine::GameObject* agreement = platform->canvas->Find("UserAgreement");
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(TextAt(agreement, "Panel/Title"), "User Agreement");
    const std::string body = TextAt(agreement, "Scroll View/Viewport/Content/Content");
    EXPECT_EQ(
        body.rfind("Welcome to this game. This agreement is made between you and " + c.OperatingCompany, 0),
        0u)
        << body;

    // The settings window is still open, so its lines have to change in place within one frame.
    // The panel pointer taken earlier stays valid for the checks below.
    ASSERT_TRUE(I18N::PickLanguage("Chinese"));
    Step(kFrame);
    EXPECT_EQ(TextAt(panel, "Version"),
              "版本号:" + std::to_string(c.VersionCode) + ",版本名称:" + c.VersionName);
    // In Chinese the configured text is shown as it is, with no translated words put before it.
    EXPECT_EQ(TextAt(panel, "Auther/auther"), c.Author);
    EXPECT_EQ(TextAt(panel, "Auther/auther_number"), c.AuthorNumber);
}
