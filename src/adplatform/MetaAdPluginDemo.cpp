/*
 * Runs a test panel whose buttons start the ad functions of PlatformManager and print the outcome
 * in one line of text. Open finds or builds the single panel, Start looks up its children by path
 * and ties the buttons to their handlers, and most ad callbacks come back through ShowResult.
 * Closing only hides the panel, so the next Open brings the same one back.
 */
#include "adplatform/MetaAdPluginDemo.h"

#include <fmt/format.h>

#include "adplatform/PlatformManager.h"
#include "adplatform/UiHelpers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/l10n/Localization.h"
#include "engine/resources/Template.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrel {

namespace {

// The panel that Open hands out again. The scene owns it; this pointer is empty before the first
// Open and after OnDestroy.
MetaAdPluginDemo* gShown = nullptr;

bool English() {
    return engine::Localization::Instance().CurrentLanguage() == "English";
}

}  // namespace

// Returns null when the template cannot be loaded, so callers must check.
MetaAdPluginDemo* MetaAdPluginDemo::Open() {
    // The pointer alone is not enough: an object can already be marked as destroyed before
    // OnDestroy has cleared it.
    if (gShown && !gShown->gameObject()->IsDestroyed()) {
        gShown->gameObject()->SetActive(true);
        return gShown;
    }
    PlatformManager* manager = PlatformManager::Instance();
    auto tpl = engine::Template::Load("MetaAdPluginDemo");
    if (!tpl) {
        engine::Log::Error("the ad test scene MetaAdPluginDemo has no template");
        return nullptr;
    }
    engine::GameObject* scene = tpl->Instantiate(manager->canvas);
    gShown = scene->GetComponent<MetaAdPluginDemo>();
    if (!gShown) gShown = scene->AddComponent<MetaAdPluginDemo>();
    return gShown;
}

void MetaAdPluginDemo::Start() {
    engine::Log::Info("--start--");
    engine::Screen::SetSleepTimeoutNever(true);
    // A missing input field or result text leaves its pointer null, and the handlers check for
    // that before use.
    if (engine::GameObject* field = gameObject()->Find("Layout/Ad/InputField"))
        mInput = field->GetComponent<InputField>();
    if (engine::GameObject* result = gameObject()->Find("Layout/Result"))
        mResult = result->GetComponent<engine::Text>();
    Bind("Layout/ShowPrivacy", &MetaAdPluginDemo::OnShowPrivacy);
    Bind("Layout/ShowCustomAdButton", &MetaAdPluginDemo::OnShowCustomAd);
    Bind("Layout/ShowVideoAdButton", &MetaAdPluginDemo::OnShowVideoAd);
    Bind("Layout/ShowInterstitialAdButton", &MetaAdPluginDemo::OnShowInterstitialAd);
    Bind("Layout/ShowBannerAdButton", &MetaAdPluginDemo::OnShowBannerAd);
    Bind("Layout/Ad/ShowAdButton", &MetaAdPluginDemo::OnShowAd);
    Bind("Layout/ClickAd", &MetaAdPluginDemo::OnClickAd);
    Bind("Layout/OpenLog", &MetaAdPluginDemo::OnOpenLog);
    Bind("btnClose", &MetaAdPluginDemo::OnClose);
    Label("Title", "广告测试场景", "Ad test scene");
    Label("Layout/ShowPrivacy", "隐私协议", "Privacy agreement");
    Label("Layout/ShowCustomAdButton", "原生广告", "Native ad");
    Label("Layout/ShowVideoAdButton", "激励视频", "Rewarded video");
    Label("Layout/ShowInterstitialAdButton", "插屏广告", "Interstitial");
    Label("Layout/ShowBannerAdButton", "横幅广告", "Banner");
    Label("Layout/Ad/ShowAdButton", "运行策略", "Run strategy");
    Label("Layout/ClickAd", "点击次数+1", "Count a click");
    Label("Layout/OpenLog", "查看日志", "Open log");
    if (mResult) mResult->SetText(English() ? "No result yet" : "还没有结果");
    // The game's launcher owns the ad start-up; the scene only shows the agreement when it is
    // missing (after "ShowPrivacy" deleted it), never starts the SDK a second time.
    PlatformManager::Instance()->showFirstStartTip();
}

void MetaAdPluginDemo::OnDestroy() {
    // Clears the pointer only if it still means this panel. Open may have made a new one while
    // this was being torn down, and that one must stay known.
    if (gShown == this) gShown = nullptr;
}

// Paths are relative to the panel's own object. A missing button is logged and skipped, so the
// rest of the panel still works.
void MetaAdPluginDemo::Bind(const char* path, void (MetaAdPluginDemo::*action)()) {
    engine::GameObject* node = gameObject()->Find(path);
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("MetaAdPluginDemo: no button at {}", path);
        return;
    }
    button->onClick.AddCallable([this, action] { (this->*action)(); });
}

// A button's caption sits in a child, so "Layout/OpenLog" is looked up as "Layout/OpenLog/Text",
// while "Title" carries its text itself. A missing node is passed over without a log line.
void MetaAdPluginDemo::Label(const char* path, const char* chinese, const char* english) {
    engine::GameObject* node =
        gameObject()->Find(std::string(path) + (std::string(path) == "Title" ? "" : "/Text"));
    if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr)
        text->SetText(English() ? english : chinese);
}

// Kind "video" with code 0 and message "ok" reads "video  code:0, msg:ok". The result is counted
// even when there is no text to show it in.
void MetaAdPluginDemo::ShowResult(const std::string& kind, int code, const std::string& message) {
    ++mResults;
    if (mResult) mResult->SetText(kind + "  " + fmt::format("code:{}, msg:{}", code, message));
}

void MetaAdPluginDemo::OnShowPrivacy() {
    // The stored agreement is deleted first, because the tip appears only while it is missing.
    engine::SettingsStore::Instance().DeleteKey("agreeUserAgreement");
    PlatformManager::Instance()->showFirstStartTip();
}

void MetaAdPluginDemo::OnShowCustomAd() {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // Asks for the middle of the screen, full width and a third of the height. The divisions are
    // done on integers: 1080 x 1921 gives position 540, 960 and size 1080 x 640.
    PlatformManager::Instance()->showCustomAd(glm::vec3(float(w / 2), float(h / 2), 0.0f),
                                              glm::vec2(float(w), float(h / 3)),
                                              [this](int code, const std::string& message) {
                                                  ShowResult(English() ? "native" : "原生", code, message);
                                              });
}

void MetaAdPluginDemo::OnShowVideoAd() {
    PlatformManager::Instance()->showVideo([this](int code, const std::string& message) {
        engine::Log::Info("code:{}, msg:{}", code, message);
        ShowResult(English() ? "video" : "视频", code, message);
        // Only 0 counts as played. A video closed early and one that failed to load get the same
        // tip; the result line tells them apart by code.
        if (code == 0)
            PlatformManager::Instance()->showTip(English() ? "Video ad played" : "视频广告播放成功");
        else
            PlatformManager::Instance()->showTip(English() ? "Video ad failed" : "视频广告播放失败");
    });
}

void MetaAdPluginDemo::OnShowInterstitialAd() {
    PlatformManager::Instance()->showInterstitialAd([this](int code, const std::string& message) {
        ShowResult(English() ? "interstitial" : "插屏", code, message);
    });
}

void MetaAdPluginDemo::OnShowBannerAd() {
    // No callback is passed here, so the text says only that a banner was requested, not that it
    // appeared.
    PlatformManager::Instance()->showBanner(true);
    if (mResult) mResult->SetText(English() ? "banner asked for" : "已请求横幅广告");
}

void MetaAdPluginDemo::OnShowAd() {
    // Without an input field the strategy is empty text. The two callbacks carry no code, so 0 for
    // done and 2 for failed are supplied here to fit ShowResult.
    const std::string strategy = mInput ? mInput->text() : std::string();
    PlatformManager::Instance()->showAd(
        "inputAd", PlatformManager::SplitStrategy(strategy),
        [this] { ShowResult("inputAd", 0, English() ? "strategy done" : "策略完成"); },
        [this](const std::string& message) { ShowResult("inputAd", 2, message); });
}

void MetaAdPluginDemo::OnClickAd() {
    PlatformManager::Instance()->addClickTimes();
    if (mResult)
        mResult->SetText(fmt::format(
            "{} {}", English() ? "clicks:" : "点击次数:", PlatformManager::Instance()->clickTimes));
}

void MetaAdPluginDemo::OnOpenLog() {
    PlatformManager::Instance()->openLogView();
}

void MetaAdPluginDemo::OnClose() {
    // Hidden, not destroyed, so gShown stays set and Open can show the panel again.
    gameObject()->SetActive(false);
}

}  // namespace Kestrel
