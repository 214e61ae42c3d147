/*
 * Pins down how the base adapter behaves with no ad platform behind it, and how the build settings
 * are read and turned into configuration URLs. Most calls answer inside the call itself, so these
 * tests need no app and step no frames. The URL tests touch the remote configuration singleton
 * first, because the static server URL they compare against is settled there. Settings are checked
 * both as shipped and as parsed from incomplete or unreadable text.
 */
#include <gtest/gtest.h>

#include <string>

#include "adplatform/AdapterBase.h"
#include "adplatform/PlatformConfig.h"
#include "adplatform/RemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "kestrel/Version.h"

using namespace Kestrel;

namespace {

// The code starts at -1, a value the adapter does not answer with here, so a 0 proves that the
// callback ran. The checks follow directly, which also proves that it ran before the call
// returned.
TEST(AdapterBase, AdsEndAtOnceWithSuccess) {
    AdapterBase adapter;
    struct Seen {
        int code = -1;
        std::string message;
    };
    Seen video, inter, custom;
    adapter.showVideo([&](int c, const std::string& m) { video = {c, m}; });
    adapter.showInterstitialAd([&](int c, const std::string& m) { inter = {c, m}; });
    adapter.showCustomAd({360, 640, 0}, {720, 426}, [&](int c, const std::string& m) { custom = {c, m}; });
    EXPECT_EQ(video.code, 0);
    EXPECT_EQ(video.message, "编辑器环境只打印log直接给奖励");
    EXPECT_EQ(inter.code, 0);
    EXPECT_EQ(inter.message, "编辑器环境只打印log直接回调");
    EXPECT_EQ(custom.code, 0);
    // Absent callbacks are skipped.
    adapter.showVideo(nullptr);
    adapter.showInterstitialAd(nullptr);
    adapter.share(nullptr, Json::Value());
}

TEST(AdapterBase, PlatformServicesAnswerWithoutAPlatform) {
    AdapterBase adapter;
    EXPECT_TRUE(adapter.isBannerOpened());
    EXPECT_TRUE(adapter.needPrivacyAgreement());
    EXPECT_TRUE(adapter.hadShareAbility());
    EXPECT_FALSE(adapter.hadRecordAbility());
    EXPECT_FALSE(adapter.isRecording());
    EXPECT_EQ(adapter.getPrivacyUrl(), "");
    auto options = engine::ParseJson(adapter.getLaunchOptions(), "launch options");
    ASSERT_TRUE(options);
    EXPECT_EQ((*options)["key"].asString(), "value");
    // The launch options parse as an object but carry no query member, so code that looks for
    // campaign data under it has to cope with its absence.
    EXPECT_FALSE(options->isMember("query"));
    // The first three counters add the answer itself, so a sum of 3 needs one true answer from
    // each call. Logins are counted whatever the answer, so 0 means that the callback was not
    // called.
    int shared = 0, shortcut = 0, recorded = 0, logins = 0;
    adapter.share([&](bool ok) { shared += ok; }, Json::Value());
    adapter.tryShortcutIndesktop([&](bool ok) { shortcut += ok; });
    adapter.shareRecordVideo([&](bool ok) { recorded += ok; });
    adapter.login([&](bool) { ++logins; });
    EXPECT_EQ(shared + shortcut + recorded, 3);
    EXPECT_EQ(logins, 0);
}

TEST(AdapterBase, InitEndsAtOnce) {
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    AdapterBase adapter;
    engine::Routine init = adapter.init();
    // Release hands the raw coroutine handle to the test, which then has to destroy it. A single
    // resume must carry the routine to its end, which shows that the base adapter waits for
    // nothing.
    auto handle = init.Release();
    handle.resume();
    EXPECT_TRUE(handle.done());
    handle.destroy();
    EXPECT_TRUE(log.Contains("编辑器环境 SDK 初始化"));
}

TEST(AdapterBase, ConfigurationUrlsFollowTheBuildSettings) {
    RemoteConfig::Instance();  // settles the server settings before they are compared
    AdapterBase adapter;
    const PlatformConfig& config = adapter.config();
    ASSERT_FALSE(config.PackageName.empty());
    EXPECT_EQ(adapter.getCommonUrl(), RemoteConfig::ConfigUrl + "通用区域屏蔽.json");
    EXPECT_EQ(adapter.getConfigUrl(),
              RemoteConfig::ConfigUrl + config.ProjectNameEn + "/" + config.PackageName + ".json");
}

TEST(PlatformConfig, TheShippedSettingsAreCompleteAndCarryTheBuildVersion) {
    const PlatformConfig& config = PlatformConfig::instance();
    EXPECT_EQ(config.VersionName, kestrel::kAppVersion);
    EXPECT_GE(config.VersionCode, 20000101);
    // Accepts exactly 32 lowercase hexadecimal digits; an uppercase letter, a dash or a stray
    // space fails.
    auto isHexId = [](const std::string& id) {
        return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    for (const auto* list :
         {&config.RewardedId, &config.BannerId, &config.InterstitialId, &config.CustomId}) {
        // An empty list would skip the loop below and pass unnoticed, so it stops the test here.
        ASSERT_FALSE(list->empty());
        for (const auto& id : *list)
            EXPECT_TRUE(isHexId(id)) << id;
    }
    EXPECT_TRUE(isHexId(config.AdAppId));
    EXPECT_EQ(config.AppId.size(), 9u);
    EXPECT_FALSE(config.ProjectID.empty());
}

// Reading is forgiving per field: a VersionCode of 'x' leaves 0 and an empty id list stays empty,
// each with a log line, while the valid package name is kept. Text that cannot be parsed leaves
// the package name empty, yet the version name still comes from the build.
TEST(PlatformConfig, ABrokenOrPartialDocumentKeepsDefaults) {
    engine::LogCapture log;
    PlatformConfig partial =
        PlatformConfig::FromJsonText("{'PackageName': 'a.b', 'VersionCode': 'x', 'BannerId': []}");
    EXPECT_EQ(partial.PackageName, "a.b");
    EXPECT_EQ(partial.VersionCode, 0);
    EXPECT_TRUE(partial.BannerId.empty());
    EXPECT_TRUE(log.Contains("VersionCode is not a whole number"));
    EXPECT_TRUE(log.Contains("BannerId has no id"));
    PlatformConfig broken = PlatformConfig::FromJsonText("{ not json");
    EXPECT_TRUE(broken.PackageName.empty());
    EXPECT_EQ(broken.VersionName, kestrel::kAppVersion);
}

// With the getConfigUrl rule: the Latin project name wins, else the display name.
TEST(AdapterBase, TheConfigFileFolderFallsBackToTheDisplayName) {
    RemoteConfig::Instance();
    // Overriding the virtual config() lets the test change settings between calls. The URL is
    // built anew on each call, so filling in the Latin name switches the folder from the display
    // name to Marbles.
    struct FixedConfig : AdapterBase {
        PlatformConfig settings;
        const PlatformConfig& config() override { return settings; }
    } adapter;
    adapter.settings.ProjectName = "弹珠工厂";
    adapter.settings.PackageName = "com.x.y";
    EXPECT_EQ(adapter.getConfigUrl(), RemoteConfig::ConfigUrl + "弹珠工厂/com.x.y.json");
    adapter.settings.ProjectNameEn = "Marbles";
    EXPECT_EQ(adapter.getConfigUrl(), RemoteConfig::ConfigUrl + "Marbles/com.x.y.json");
}

}  // namespace
