/*
 * Stands in for a platform where there is none: ad requests are reported as shown and completed
 * within the call itself, and most other operations log a line or do nothing. Nothing is kept
 * between calls, so the answers about banners, recording and sharing are fixed. The configuration
 * addresses are built from RemoteConfig and PlatformConfig.
 */
#include "adplatform/AdapterBase.h"

#include "adplatform/RemoteConfig.h"
#include "engine/core/Log.h"

namespace Kestrel {

const PlatformConfig& AdapterBase::config() {
    return PlatformConfig::instance();
}

// The co_return makes this a coroutine although it waits for nothing, so callers can run it like
// an adapter that does wait.
engine::Routine AdapterBase::init() {
    engine::Log::Info("编辑器环境 SDK 初始化");
    co_return;
}

std::string AdapterBase::getCommonUrl() {
    RemoteConfig::Instance();  // settles the server settings
    return RemoteConfig::ConfigUrl + "通用区域屏蔽.json";
}

// Project Foo with package com.foo gives ConfigUrl + "Foo/com.foo.json". No separator is added
// after ConfigUrl, so it must bring its own. The English name wins when both are set.
std::string AdapterBase::getConfigUrl() {
    const PlatformConfig& c = config();
    const std::string& project = c.ProjectNameEn.empty() ? c.ProjectName : c.ProjectNameEn;
    RemoteConfig::Instance();
    return RemoteConfig::ConfigUrl + project + "/" + c.PackageName + ".json";
}

std::string AdapterBase::getPrivacyUrl() {
    return std::string();
}

std::string AdapterBase::getLaunchOptions() {
    if (!LaunchOptions.empty()) return LaunchOptions;
    return "{'key':'value'}";
}

// Shown is reported before the answer, as with a real ad. Both happen before the call returns, so
// a caller must have its own state ready beforehand.
void AdapterBase::showVideo(AdResultCallback callback) {
    engine::Log::Info("编辑器环境只打印log,显示video");
    if (mOnShown) mOnShown(AdKind::Rewarded);
    if (callback) callback(AdResult::kCompleted, "编辑器环境只打印log直接给奖励");
}

// Goes through the virtual showVideo, so an adapter that replaces only that one serves both kinds
// of origin.
void AdapterBase::showVideoFor(AdResultCallback callback, VideoOrigin origin) {
    (void)origin;
    showVideo(std::move(callback));
}

std::optional<std::string> AdapterBase::rewardedRefusal(VideoOrigin origin) {
    (void)origin;
    return std::nullopt;
}

bool AdapterBase::rewardedVideoLikely() {
    return true;
}

// Requests are answered inside the call here, so none can run past a limit.
void AdapterBase::checkLimits(double now) {
    (void)now;
}

void AdapterBase::showBanner() {
    engine::Log::Info("显示banner");
}

void AdapterBase::hideBanner() {
    engine::Log::Info("隐藏baner");
}

// A fixed answer that hideBanner does not change; isBannerShowing is the one that tells whether
// windows must leave room.
bool AdapterBase::isBannerOpened() {
    return true;
}

void AdapterBase::showInterstitialAd(AdResultCallback callback) {
    engine::Log::Info("编辑器环境只打印log,显示Interstitial");
    if (mOnShown) mOnShown(AdKind::Interstitial);
    if (callback) callback(AdResult::kCompleted, "编辑器环境只打印log直接回调");
}

void AdapterBase::showCustomAd(glm::vec3 position, glm::vec2 size, AdResultCallback callback) {
    (void)position;
    (void)size;
    engine::Log::Info("编辑器环境只打印log,显示Custom");
    if (mOnShown) mOnShown(AdKind::Custom);
    if (callback) callback(AdResult::kCompleted, "编辑器环境只打印log直接回调");
}

void AdapterBase::share(BoolCallback callback, const Json::Value& parameter) {
    (void)parameter;
    engine::Log::Info("开始拉起分享了");
    if (callback) callback(true);
}

bool AdapterBase::hadShareAbility() {
    return true;
}

void AdapterBase::trackEvent(const std::string& key, const Json::Value& parameter) {
    (void)key;
    (void)parameter;
    engine::Log::Info("发起了事件追踪");
}

void AdapterBase::tryShortcutIndesktop(BoolCallback callback) {
    if (callback) callback(true);
    engine::Log::Info("尝试添加图标到桌面");
}

// Goes with the empty startRecord and endRecord and with isRecording, which stays false.
bool AdapterBase::hadRecordAbility() {
    return false;
}

void AdapterBase::startRecord() {}

void AdapterBase::endRecord() {}

bool AdapterBase::isRecording() {
    return false;
}

void AdapterBase::shareRecordVideo(BoolCallback callback) {
    if (callback) callback(true);
}

bool AdapterBase::needPrivacyAgreement() {
    return true;
}

void AdapterBase::vibrate(const std::string& kind) {
    (void)kind;
}

void AdapterBase::triggerGC() {
    engine::Log::Info("触发了gc");
}

void AdapterBase::exitGame() {}

void AdapterBase::login(BoolCallback callback) {
    (void)callback;  // no platform account to log in to; the callback is not called
}

// Empty bodies rather than pure virtuals from here on, so an adapter can leave out the hooks its
// platform has no use for.
void AdapterBase::pause() {}

void AdapterBase::resume() {}

void AdapterBase::update() {}

void AdapterBase::showKeyboard(engine::GameObject* inputField) {
    (void)inputField;
}

void AdapterBase::hideKeyboard() {}

void AdapterBase::onApplicationQuit() {}

}  // namespace Kestrel
