/*
 * Runs the ad layer from the privacy question to quit. Start-up goes through waitAgreement, which
 * holds until consent is stored, to initSDK, which starts the adapter, fetches the remote
 * configuration, reads the interval and click strategies and lets Update work. Scenes, intervals
 * and clicks all end in _showAd, which plays a strategy step by step; direct requests skip the
 * strategy but share its adapter and the counters in mAds. InitSingleton has to run first, because
 * dialogs, tips and boxes hang on its canvas and log lines are sorted by its thread id.
 */
#include "adplatform/PlatformManager.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <mutex>

#include "adplatform/AdapterVivoApk.h"
#include "adplatform/PrivacyPolicy.h"
#include "adplatform/RemoteConfig.h"
#include "adplatform/ScrollRectEx.h"
#include "adplatform/VideoBox.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/core/App.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/OpenUrl.h"
#include "engine/resources/Template.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/BaseDataMgr.h"
#include "framework/format/Utf8Text.h"

namespace Kestrel {

namespace {

constexpr const char* kAgreementKey = "agreeUserAgreement";

// Cool-downs and throttles run on the game's clock, so a fast run keeps them in game time.
int64_t NowMillis() {
    return int64_t(std::llround(engine::GameClock::NowSeconds() * 1000.0));
}

std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    // Text made only of blanks ends here; substr with npos as its start would throw.
    if (b == std::string::npos) return std::string();
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

std::string Join(const std::vector<std::string>& steps) {
    std::string out;
    for (size_t i = 0; i < steps.size(); ++i)
        out += (i ? "," : "") + steps[i];
    return out;
}

// A template shown on the overlay layer; without its file an empty object of that name stands in,
// so the flow that waits on it still works.
engine::GameObject* ShowOnLayer(const char* path, engine::GameObject* layer) {
    if (auto tpl = engine::Template::Load(path)) return tpl->Instantiate(layer);
    return engine::GameObject::Create(path, layer);
}

// The state of one waiting step; shared with the adapter's callback, which may outlive the run.
struct StepWait {
    // Polled each frame without the mutex, hence atomic. result and errMsg change together under
    // the mutex, so a reader cannot get the code of one answer with the message of another.
    std::atomic<bool> waiting{false};
    std::mutex mutex;
    int result = 0;
    std::string errMsg;
};

}  // namespace

namespace {

// The vendor's adapter wherever a Java runtime answers (a phone, or the desktop's SDK simulator);
// the contract's own behaviour in a process that has none (in-process tests).
std::unique_ptr<AdapterBase> MakeAdapter() {
    if (engine::JavaBridge::HasRuntime()) return std::make_unique<AdapterVivoApk>();
    return std::make_unique<AdapterBase>();
}

}  // namespace

PlatformManager::PlatformManager() : adapter(MakeAdapter()) {}

// Requests that can put up a tracked ad go through here so that the hook is in place before the ad
// shows. A hook that is already set is left alone.
AdapterBase& PlatformManager::Adapter() {
    // The adapter may be replaced (tests, tools): whichever is in place reports what it showed.
    if (!adapter->mOnShown) adapter->mOnShown = [this](AdKind kind) { mAds.RecordShown(kind); };
    return *adapter;
}

PlatformManager::~PlatformManager() {
    // The listener captures this, so it must be gone before the object is. A zero handle means
    // that InitSingleton did not register one.
    if (mLogListener) engine::Log::RemoveListener(mLogListener);
}

void PlatformManager::InitSingleton() {
    RegisterAdPlatformComponents();
    // Has to be set before the log listener is added: HandleLog compares against it to choose
    // between appending directly and posting.
    mMainThread = std::this_thread::get_id();
    // The overlay layer above everything else, for this manager's dialogs.
    canvas = engine::GameObject::Create("PlatformCanvas", gameObject());
    canvas->SetLayer(5);
    auto* rect = canvas->AddComponent<engine::RectTransform>();
    // Anchors at both corners with no extra size stretch the layer over its whole parent, whatever
    // the screen size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    canvas->AddComponent<engine::Canvas>()->SetSortOrder(32767);
    mLogListener = engine::Log::AddListener(
        [this](engine::LogLevel, std::string_view message) { HandleLog(std::string(message)); });
    // The game's vibration goes through the throttle here.
    BaseDataMgrBase::sVibrateShort = [] { PlatformManager::Instance()->vibrateShort(); };
}

// The time stamp is taken and formatted on the logging thread, so a line that waits in the queue
// still shows when it was logged, for example "[09:05:07]:text".
void PlatformManager::HandleLog(const std::string& message) {
    const std::time_t now = std::time_t(engine::WallClock::NowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    // Whatever was logged, the log view shows text: stray bytes read as U+FFFD.
    std::string line = fmt::format("[{:%H:%M:%S}]:{}\n", local, ValidUtf8(message));
    // Lines logged on other threads (HTTP, the ad SDK) join the list on the main thread.
    if (std::this_thread::get_id() == mMainThread)
        AppendLog(std::move(line));
    else
        engine::MainThreadQueue::Instance().Post(
            [this, line = std::move(line)]() mutable { AppendLog(std::move(line)); });
}

// Runs on the main thread only, which is why logList needs no lock. With a capacity of 3 a fourth
// line pushes out the oldest; a capacity of 0 counts as 1, so the newest line stays.
void PlatformManager::AppendLog(std::string line) {
    logList.push_back(std::move(line));
    while (logList.size() > std::max<size_t>(1, mLogCapacity))
        logList.pop_front();
    if (logScroll) logScroll->SetTotal(static_cast<int>(logList.size()));
}

std::vector<std::string> PlatformManager::LogSnapshot() const {
    return {logList.begin(), logList.end()};
}

// --- privacy gate ------------------------------------------------------------------------------

bool PlatformManager::HasAgreement() const {
    return engine::SettingsStore::Instance().GetInt(kAgreementKey, 0) != 0;
}

// This stored flag is what waitAgreement polls, so setting it is enough to let start-up go on.
void PlatformManager::agreeAgreement() {
    engine::SettingsStore::Instance().SetInt(kAgreementKey, 1);
}

void PlatformManager::showFirstStartTip(engine::GameObject* layer) {
    (void)layer;
    if (!adapter->needPrivacyAgreement()) {
        engine::Log::Info("不需要隐私协议");
        // Consent is stored although nobody was asked, because waitAgreement would otherwise wait
        // without end on a platform that shows no dialog.
        agreeAgreement();
        return;
    }
    if (HasAgreement()) {
        engine::Log::Info("已经同意隐私协议");
        return;
    }
    engine::Log::Info("显示隐私协议");
    ShowPrivacyDialog();
}

void PlatformManager::ShowPrivacyDialog() {
    // One dialog at a time: a second call while it is open changes nothing.
    if (mPrivacyDialog && !mPrivacyDialog->IsDestroyed()) return;
    mPrivacyDialog = ShowOnLayer("FirstStartTip", canvas);
    if (!mPrivacyDialog->GetComponentInChildren<PrivacyPolicy>(true))
        mPrivacyDialog->AddComponent<PrivacyPolicy>();
    mPrivacyShown = true;
}

// The flow that start-up hangs on: it checks the stored consent once a frame and goes on to
// initSDK half a second after finding it. The dialog is reopened only if one has been shown
// before, so until showFirstStartTip runs this just waits.
engine::Routine PlatformManager::waitAgreement() {
    while (!HasAgreement()) {
        // Closed or declined (and the platform's quit cancelled): the player must not be left on an
        // empty loading screen, so the dialog comes back.
        if (mPrivacyShown && (!mPrivacyDialog || mPrivacyDialog->IsDestroyed())) {
            engine::Log::Info("隐私协议未同意, 再次显示");
            mPrivacyDialog = nullptr;
            ShowPrivacyDialog();
        }
        co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForSeconds(0.5);
    co_await initSDK();
}

void PlatformManager::ShowUserAgreement() {
    engine::GameObject* view = ShowOnLayer("UserAgreement", canvas);
    engine::GameObject* node = view ? view->Find("Scroll View/Viewport/Content/Content") : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::Error("the user agreement has no text at Scroll View/Viewport/Content/Content");
        return;
    }
    const PlatformConfig& c = adapter->config();
    std::string agreement = text->GetText();
    const std::pair<const char*, const std::string*> fields[] = {
        {"{OperatingCompany}", &c.OperatingCompany},
        {"{OperatingCompanyEmail}", &c.OperatingCompanyEmail},
        {"{OperatingCompanyAddr}", &c.OperatingCompanyAddr}};
    // The search resumes behind the inserted value, so a value that contains its own placeholder
    // cannot loop for ever. The closing brace is part of each key, which keeps {OperatingCompany}
    // from matching the start of {OperatingCompanyEmail}.
    for (const auto& [key, value] : fields)
        for (size_t at = agreement.find(key); at != std::string::npos;
             at = agreement.find(key, at + value->size()))
            agreement.replace(at, std::string_view(key).size(), *value);
    text->SetText(agreement);
    if (engine::GameObject* close = view->Find("Panel/btnClose"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->onClick.AddCallable([view] {
                if (!view->IsDestroyed()) engine::Scene::Active().Destroy(view);
            });
}

void PlatformManager::ShowPrivacyPolicy() {
    const std::string url = adapter->getPrivacyUrl();
    if (url.empty()) {
        engine::Log::Info("open privacy page: none on this platform");
        return;
    }
    engine::OpenUrl(url);
}

// --- start-up ----------------------------------------------------------------------------------

engine::Routine PlatformManager::initSDK() {
    {
        engine::RealTimeHold hold;  // an SDK call to the outside keeps a headless run on the wall clock
        co_await adapter->init();
    }
    // The fetch has to finish before ReadStrategyConfig, which takes its values from RemoteConfig.
    // It lies outside the hold above, which covers the adapter's init alone.
    co_await RemoteConfig::Instance()->initConfig(*adapter);
    ReadStrategyConfig();
    // Until this is set Update returns early, so the interval clock starts here and not at launch.
    running = true;
    adapter->resume();
    mStartupEndedAt = engine::Time::GameTime();
    engine::Log::Info("ad start-up ended at {:.2f} s game time", mStartupEndedAt);
    // Started as a routine of its own, so start-up is over without waiting for the home ad's three
    // seconds.
    StartCoroutine(homeAd());
}

void PlatformManager::ReadStrategyConfig() {
    RemoteConfig* rc = RemoteConfig::Instance();
    // The present value is passed as the fallback, so a configuration without the entry leaves the
    // setting unchanged.
    customAdInterval = rc->getAdConfig("CustomAdInterval", customAdInterval);
    openBanner = rc->getAdConfig("OpenBanner", openBanner);
    // Reads a list of [number, strategy] pairs and drops bad entries one by one. From
    // [[30,"customAd"],[30,"box"],[0,"box"]] only the first survives: the second repeats 30 and
    // the third is not above zero.
    auto readPairs = [](const Json::Value& list, const char* what, std::map<int32_t, std::string>& out) {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const Json::Value& entry = list[i];
            int32_t key = 0;
            std::string strategy;
            // The size is tested before the elements are read, and ReadConfigInt fills key as part
            // of the test.
            if (!entry.isArray() || entry.size() < 2 || !ReadConfigInt(entry[0], key) ||
                !entry[1].isString()) {
                engine::Log::Error("{} entry {} is not a pair of a number and a text; it is skipped", what,
                                   i);
                continue;
            }
            strategy = entry[1].asString();
            if (key <= 0) {
                engine::Log::Error("{} entry {} has {} and would never fire; it is skipped", what, i, key);
                continue;
            }
            if (!out.emplace(key, strategy).second)
                engine::Log::Error("{} entry {} repeats {}; the first one is kept", what, i, key);
        }
    };
    readPairs(rc->getAdConfigArray("Interval"), "Interval", intervalDict);
    readPairs(rc->getAdConfigArray("Click"), "Click", clickDict);
}

engine::Routine PlatformManager::homeAd() {
    co_await engine::WaitForSeconds(3.0);
    showAd("home", nullptr, nullptr);
}

// --- strategies ----------------------------------------------------------------------------------

std::vector<std::string> PlatformManager::SplitStrategy(const std::string& strategy) {
    // Empty pieces vanish: "box,,customAd," gives box and customAd, and an empty text gives no
    // steps. The loop runs up to and including size(), and at moves past the comma or the end each
    // time, so it stops.
    std::vector<std::string> steps;
    size_t at = 0;
    while (at <= strategy.size()) {
        size_t end = strategy.find(',', at);
        if (end == std::string::npos) end = strategy.size();
        if (end > at) steps.push_back(strategy.substr(at, end - at));
        at = end + 1;
    }
    return steps;
}

// A scene without a configured strategy becomes an empty list of steps. It is still counted and
// logged, and since no step can fail its success callback is called.
void PlatformManager::showAd(const std::string& scene, SuccessCallback success, FailCallback fail) {
    showAd(scene, SplitStrategy(RemoteConfig::Instance()->getAdConfig(scene, "")), std::move(success),
           std::move(fail));
}

void PlatformManager::showAd(const std::string& scene, const std::vector<std::string>& steps,
                             SuccessCallback success, FailCallback fail) {
    ++mScenesPlayed[scene];
    engine::Log::Info("ad scene {} at {:.2f} s of game time", scene, engine::Time::GameTime());
    if (steps.empty())
        engine::Log::Info("广告场景:{},没有配置广告策略", scene);
    else
        engine::Log::Info("广告场景:{},策略:{}", scene, Join(steps));
    StartCoroutine(_showAd(steps, std::move(success), std::move(fail)));
}

// The steps are taken by value because the coroutine goes on after showAd has returned and the
// caller's list may be gone. Rewarded and box steps hold up the ones after them, while custom and
// interstitial runs are started and left to themselves. Only rewarded answers decide between
// success and fail.
engine::Routine PlatformManager::_showAd(std::vector<std::string> steps, SuccessCallback success,
                                         FailCallback fail) {
    auto state = std::make_shared<StepWait>();
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string step = Trim(steps[i]);
        if (step == "rewardedAd") {
            // Set before the request, since a refusal calls back from inside RequestVideo. Set
            // afterwards, it would overwrite that answer and the loop below would not end.
            state->waiting = true;
            RequestVideo(
                [state](int code, const std::string& message) {
                    {
                        std::lock_guard lock(state->mutex);
                        // The worst code wins and keeps its message: answers 1 then 2 end as 2
                        // with the second message, and 2 then 1 stay with the first. On equal
                        // codes the earlier message stays.
                        if (code > state->result) state->errMsg = message;
                        state->result = std::max(state->result, code);
                    }
                    // Cleared last, so the result is already stored when the waiting loop lets go.
                    state->waiting = false;
                },
                VideoOrigin::Strategy);
            co_await engine::WaitForSeconds(0.1);
            while (state->waiting)
                co_await engine::WaitForNextFrame{};
        } else if (step == "customAd" || step == "interstitialAd") {
            // Equal neighbours are gathered into one run. For customAd,customAd,rewardedAd the
            // count is 2 and i moves to 1, so the loop goes on with rewardedAd while customAdRun
            // plays its two ads one after the other.
            size_t last = i;
            while (last + 1 < steps.size() && steps[last + 1] == step)
                ++last;
            const size_t count = last - i + 1;
            i = last;
            StartCoroutine(step == "customAd" ? customAdRun(count) : interstitialRun(count));
        } else if (step == "box") {
            // Steps alternate between index 0 and 1, so at most two boxes are made, each at its
            // first turn and then used again.
            const int index = currentBox % 2;
            ++currentBox;
            if (size_t(index) >= boxList.size()) {
                VideoBox* box = CreateBox();
                if (!box) continue;
                boxList.push_back(box);
            }
            state->waiting = true;
            boxList[size_t(index)]->BeginBox(index, [state] {
                engine::Log::Info("宝箱结束");
                state->waiting = false;
            });
            co_await engine::WaitForSeconds(0.1);
            while (state->waiting)
                co_await engine::WaitForNextFrame{};
        }
        // any other entry describes the strategy for people and is skipped
    }
    int result;
    std::string errMsg;
    {
        // The pair is copied under the lock and the callbacks run after it is released, so they
        // are free to start another ad.
        std::lock_guard lock(state->mutex);
        result = state->result;
        errMsg = state->errMsg;
    }
    if (result != 0) {
        if (fail) fail(errMsg);
    } else if (success) {
        success();
    }
}

VideoBox* PlatformManager::CreateBox() {
    // A square screen counts as portrait. The layout is chosen when a box is made, and _showAd
    // keeps that box for later turns.
    const bool portrait = engine::Screen::Width() <= engine::Screen::Height();
    if (portrait)
        engine::Log::Info("当前屏幕方向是竖屏");
    else
        engine::Log::Info("当前屏幕方向是横屏");
    engine::GameObject* box = ShowOnLayer(portrait ? "PortraitBox" : "LandscapeBox", canvas);
    VideoBox* component = box->GetComponentInChildren<VideoBox>(true);
    if (!component) component = box->AddComponent<VideoBox>();
    return component;
}

engine::Routine PlatformManager::customAdRun(size_t count) {
    for (size_t n = 0; n < count; ++n) {
        // A new flag for each ad: a late answer to an earlier one cannot release the wait for the
        // next. The callback shares ownership, so the flag outlives this routine if need be.
        auto waiting = std::make_shared<std::atomic<bool>>(true);
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        // Centred and a third of the screen high, in whole pixels: 1080 x 1920 gives position
        // (540, 960) and size (1080, 640). This path neither checks nor restarts the cool-down of
        // direct requests.
        Adapter().showCustomAd(
            glm::vec3(float(w / 2), float(h / 2), 0.0f), glm::vec2(float(w), float(h / 3)),
            mAds.Track(AdKind::Custom, [waiting](int, const std::string&) { *waiting = false; }));
        co_await engine::WaitForSeconds(0.1);
        while (*waiting)
            co_await engine::WaitForNextFrame{};
    }
}

// Plays the ads strictly one after the other. Each goes through TellInterstitialEnd, so
// onInterstitialEnd also hears of ads that a strategy played.
engine::Routine PlatformManager::interstitialRun(size_t count) {
    for (size_t n = 0; n < count; ++n) {
        auto waiting = std::make_shared<std::atomic<bool>>(true);
        Adapter().showInterstitialAd(
            mAds.Track(AdKind::Interstitial,
                       TellInterstitialEnd([waiting](int, const std::string&) { *waiting = false; })));
        co_await engine::WaitForSeconds(0.1);
        while (*waiting)
            co_await engine::WaitForNextFrame{};
    }
}

// --- direct requests -----------------------------------------------------------------------------

void PlatformManager::showVideo(AdResultCallback callback) {
    RequestVideo(std::move(callback), VideoOrigin::Player);
}

void PlatformManager::showPlayerVideo(AdResultCallback callback) {
    // The ad layer's own words, in the player's language (its other texts are the platform's).
    auto tell = [this](const char* chinese, const char* english) {
        showTip(engine::Localization::Instance().CurrentLanguage() == "English" ? english : chinese);
    };
    // Only the tip is given here; RequestVideo meets the refusal itself and answers the callback
    // with kNotCompleted. That code brings no second tip, because the wrapper speaks up on kFailed
    // alone.
    if (adapter->rewardedRefusal(VideoOrigin::Player))
        tell("视频请求太多，请稍等片刻", "Videos busy, wait a moment");
    RequestVideo(
        [tell, callback = std::move(callback)](int code, const std::string& message) {
            if (code == AdResult::kFailed)
                tell("暂时没有可播放的视频，请稍后再试", "No video now, try again later");
            if (callback) callback(code, message);
        },
        VideoOrigin::Player);
}

void PlatformManager::RequestVideo(AdResultCallback callback, VideoOrigin origin) {
    // A request refused at once never reaches the SDK: it is not a video asked for, so it does not
    // count towards the attribution report.
    if (std::optional<std::string> refusal = adapter->rewardedRefusal(origin)) {
        engine::Log::Info("rewarded request answered 1 at once: {}", *refusal);
        mAds.RecordRefused(AdKind::Rewarded, AdResult::kNotCompleted, *refusal);
        if (callback) callback(AdResult::kNotCompleted, *refusal);
        return;
    }
    ++videoCount;
    // Tested for equality so that later requests do not report again: with the default of 3 the
    // third request starts the report and the fourth does not.
    if (videoCount == RemoteConfig::Instance()->getConfig("TrackVideoCount", int32_t(3)))
        StartCoroutine(RemoteConfig::Instance()->trackUCEvent(67));
    Adapter().showVideoFor(mAds.Track(AdKind::Rewarded, std::move(callback)), origin);
}

void PlatformManager::showInterstitialAd(AdResultCallback callback) {
    Adapter().showInterstitialAd(mAds.Track(AdKind::Interstitial, TellInterstitialEnd(std::move(callback))));
}

// The requester hears first and the general listener second, and the listener only for a completed
// ad. onInterstitialEnd is looked up when the answer comes, so one set after the request is still
// called.
AdResultCallback PlatformManager::TellInterstitialEnd(AdResultCallback inner) {
    return [this, inner = std::move(inner)](int code, const std::string& message) {
        if (inner) inner(code, message);
        if (code == AdResult::kCompleted && onInterstitialEnd) onInterstitialEnd();
    };
}

void PlatformManager::showCustomAd(glm::vec3 position, glm::vec2 size, AdResultCallback callback) {
    const int64_t now = NowMillis();
    // Whole seconds, rounded down: with an interval of 30 and the last request 12.4 s ago, elapsed
    // is 12 and the message names 18 seconds left.
    const int64_t elapsed = (now - customAdLastTime) / 1000;
    if (elapsed >= customAdInterval) {
        Adapter().showCustomAd(position, size, mAds.Track(AdKind::Custom, std::move(callback)));
        // The cool-down starts with the request, whatever its answer turns out to be. Refused
        // requests do not move it, so asking again does not lengthen the wait.
        customAdLastTime = NowMillis();
        return;
    }
    mAds.RecordRefused(AdKind::Custom, AdResult::kNotCompleted, "cooling down");
    if (callback)
        callback(AdResult::kNotCompleted,
                 fmt::format("广告冷却中,剩余冷却时间:{}秒", customAdInterval - elapsed));
}

void PlatformManager::showBanner(bool force) {
    // force passes over both the configured switch and the adapter's own answer. Only calls that
    // get through are counted.
    if (isBannerOpened() || force) {
        ++mAds.mBannerShows;
        adapter->showBanner();
    }
}

void PlatformManager::hideBanner() {
    ++mAds.mBannerHides;
    adapter->hideBanner();
}

bool PlatformManager::isBannerOpened() {
    return openBanner && adapter->isBannerOpened();
}

void PlatformManager::addClickTimes() {
    ++clickTimes;
    engine::Log::Info("点击次数:{}", clickTimes);
    // Several strategies can fire on one click: with divisors 3 and 5 click 9 fires the first and
    // click 15 both, the smaller divisor first. The test for a positive divisor comes before the
    // modulo, which would fail on zero.
    for (const auto& [divisor, strategy] : clickDict)
        if (divisor > 0 && clickTimes % divisor == 0)
            showAd(fmt::format("{}次点击广告", divisor), SplitStrategy(strategy), nullptr, nullptr);
}

void PlatformManager::vibrateShort() {
    const int64_t now = NowMillis();
    // After a pulse at 1000 ms a call at 1100 is dropped and one at 1101 goes through. Dropped
    // calls leave the stamp alone, so a steady stream still vibrates now and then.
    if (now - _nearestVibrateTimestampMillisecond > 100) {
        _nearestVibrateTimestampMillisecond = now;
        adapter->vibrate("light");
    }
}

void PlatformManager::showTip(const std::string& message) {
    engine::GameObject* tip = ShowOnLayer("ADTip", canvas);
    if (engine::GameObject* label = tip->Find("Text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(message);
    ++mTipsShown;
    engine::Log::Info("ADTip: {}", message);
    // Every tip has its own object and timer, so tips shown close together do not cut each other
    // short.
    StartCoroutine(destroyAfter(tip, 3.0));
}

engine::Routine PlatformManager::destroyAfter(engine::GameObject* object, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Something else may have destroyed the object during the wait, so that is checked before it
    // is destroyed here.
    if (object && !object->IsDestroyed()) engine::Scene::Active().Destroy(object);
}

void PlatformManager::openLogView() {
    // Built on the first call and afterwards only hidden and shown. The close button must not
    // destroy it, because AppendLog goes on using logScroll while the view is hidden.
    if (!logGo) {
        logGo = ShowOnLayer("Log", canvas);
        logScroll = logGo->GetComponentInChildren<ScrollRectEx>(true);
        if (logScroll) {
            logScroll->ItemSetter = [this](ScrollRectEx::Cell* cell) {
                const int index = cell->Index();
                auto* text = cell->gameObject()->GetComponentInChildren<engine::Text>(true);
                // The index counts from the oldest line still kept. It is checked against the
                // present list before the text is read, as a cell may ask for a row that does not
                // exist.
                if (text && index >= 0 && static_cast<size_t>(index) < logList.size())
                    text->SetText(logList[index]);
            };
        } else {
            engine::Log::Error("the log view has no list");
        }
        if (engine::GameObject* close = logGo->Find("btnClose"))
            if (auto* button = close->GetComponent<engine::Button>())
                button->onClick.AddCallable([this] { logGo->SetActive(false); });
    }
    logGo->SetActive(true);
    if (logScroll) logScroll->SetTotal(static_cast<int>(logList.size()));
}

void PlatformManager::pause() {
    // With this off Update stops adding to time, so the interval ads carry on after resume from
    // where they stood.
    running = false;
    adapter->pause();
}

void PlatformManager::resume() {
    running = true;
    adapter->resume();
}

// --- per frame -----------------------------------------------------------------------------------

void PlatformManager::Update() {
    // This and the overdue check come before the running test, so requests already made can still
    // run out while the manager is paused.
    adapter->checkLimits(engine::Time::GameTime());
    mAds.CheckOverdue(engine::Time::UnscaledTime(), mAnswerLimitSeconds);
    // Taken and cleared even while paused, so a back key pressed then does not close the game
    // after resume.
    const bool backKey = std::exchange(mBackKeyDown, false);
    if (!running) return;
    const float t0 = time;
    time += engine::Time::DeltaTime();
    for (const auto& [period, strategy] : intervalDict) {
        if (period <= 0) continue;
        // The remainder drops when a multiple of the period is passed: for 30, going from 29.99 to
        // 30.01 compares 29.99 with 0.01 and fires, while 10.00 to 10.02 does not.
        if (std::fmod(t0, float(period)) > std::fmod(time, float(period)))
            showAd(fmt::format("{}秒间隔广告", period), SplitStrategy(strategy), nullptr, nullptr);
    }
    if (backKey) adapter->exitGame();
    adapter->update();
}

void PlatformManager::OnApplicationQuit() {
    engine::Log::Info("Application is quitting");
    const AdKindCounts total = mAds.Total();
    if (total.pending > 0) engine::Log::Warn("ads pending at quit: {}", total.pending);
    adapter->onApplicationQuit();
}

}  // namespace Kestrel
