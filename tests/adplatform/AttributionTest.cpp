/*
 * Checks when trackUCEvent reports a player to the attribution service. It first asks the
 * operator's endpoint for a player count and sends the callback only if that count is a multiple
 * of the divisor and the launch options carried a click id. One loopback server plays both
 * services and records the callbacks, and each test sets count before it calls Track.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "adplatform/RemoteConfig.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "framework/timing/CoDelegator.h"

using namespace Kestrel;

namespace {

// The operator's count endpoint and the attribution service's callback, on one loopback server.
class Attribution : public ::testing::Test {
protected:
    engine::App app;
    engine::LogCapture log;
    ad_test::LoopbackServer server;
    // The handlers run on the server's threads and hold this while they read count or add to the
    // lists.
    std::mutex mutex;
    int count = 0;
    std::vector<std::string> callbackTargets;  // raw paths and queries as they arrived
    std::vector<std::string> clickIds;         // decoded

    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        server.server.Get(
            "/api/launchEventUctrackCount", [this](const httplib::Request&, httplib::Response& res) {
                std::lock_guard lock(mutex);
                res.set_content("{\"uctrack_count\": " + std::to_string(count) + "}", "application/json");
            });
        server.server.Get("/callback/appapi", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // The raw target shows how the game encoded the query; the parameter read below has
            // already been decoded.
            callbackTargets.push_back(req.target);
            clickIds.push_back(req.get_param_value("uctrackid"));
            res.set_content("ok", "text/plain");
        });
        server.Start();
        RemoteConfig::OperatorServerUrl = server.Host();
        // This address ends in a slash and the operator's does not; each matches how its URL is
        // put together.
        RemoteConfig::AttributionServerUrl = server.Host() + "/";
        RemoteConfig::RequestTimeoutSeconds = 2.0;
    }
    // Harmless after a test that has already stopped the server, since Stop returns when its
    // thread is no longer joinable.
    void TearDown() override { server.Stop(); }

    void Track(RemoteConfig& config) {
        auto handle = CoDelegator::Coroutine(config.trackUCEvent(67));
        // Real time: the count request and the callback may each use their 2 s timeout, 4 s
        // together, and still end inside the limit.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::RoutineScheduler::Instance().IsRunning(handle) &&
               std::chrono::steady_clock::now() < end)
            app.Step(1.0f / 60.0f);
        ASSERT_FALSE(engine::RoutineScheduler::Instance().IsRunning(handle));
    }
};

TEST_F(Attribution, EveryFourthPlayerSendsOneCallbackWithTheClickIdEncoded) {
    RemoteConfig config;
    config.ReadLaunchOptions("{'query': {'uctrackid': 'ab%12 c/d'}}");
    // With no divisor configured it is 4: 5 leaves a remainder of 1 and sends nothing.
    for (int players : {4, 5, 8, 12}) {
        count = players;
        Track(config);
    }
    ASSERT_EQ(callbackTargets.size(), 3u);  // 4, 8 and 12; not 5
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(clickIds[i], "ab%12 c/d");
        // The percent sign becomes %25, the space %20 and the slash %2F. Left as it was, "%12"
        // would be decoded to a control character on arrival.
        EXPECT_NE(callbackTargets[i].find("uctrackid=ab%2512%20c%2Fd&type=67&event_time="), std::string::npos)
            << callbackTargets[i];
    }
    // Without --debug the click id and the answers stay out of the log.
    EXPECT_FALSE(log.Contains("ab%12"));
    EXPECT_TRUE(log.Contains("trackUCEvent url:<"));
    EXPECT_TRUE(log.Contains("响应内容:<"));
}

TEST_F(Attribution, TheDivisorComesFromTheChosenBlock) {
    RemoteConfig config;
    config.ReadLaunchOptions("{'query': {'uctrackid': 'x'}}");
    // Given as a string here and as a number below; both must work. With 5, a count of 4 sends
    // nothing and 10 sends one callback.
    config.adConf["TrackPlayerCount"] = "5";
    count = 4;
    Track(config);
    count = 10;
    Track(config);
    EXPECT_EQ(callbackTargets.size(), 1u);
    // With 0 only a count of 0 is a multiple; nothing divides by zero.
    config.adConf["TrackPlayerCount"] = 0;
    count = 4;
    Track(config);
    EXPECT_EQ(callbackTargets.size(), 1u);
    count = 0;
    Track(config);
    EXPECT_EQ(callbackTargets.size(), 2u);
}

TEST_F(Attribution, APlayerNotFromTheCampaignAsksNothing) {
    RemoteConfig config;
    config.ReadLaunchOptions("{'query': {'mailiang': 1}}");
    // A count of 4 would trigger a callback for a campaign player, so the empty list comes from
    // the missing click id.
    count = 4;
    Track(config);
    EXPECT_TRUE(log.Contains("当前用户来源不是UC"));
    EXPECT_TRUE(callbackTargets.empty());
}

TEST_F(Attribution, ADeadCountServerOnlyLogs) {
    // The configured addresses still point at the closed port, so the count request fails. Track
    // also asserts that the routine ends despite this.
    server.Stop();
    RemoteConfig config;
    config.ReadLaunchOptions("{'query': {'uctrackid': 'x'}}");
    Track(config);
    EXPECT_TRUE(log.Contains("请求失败："));
}

}  // namespace
