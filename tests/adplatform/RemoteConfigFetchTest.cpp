/*
 * Runs the configuration request against a loopback HTTP server and checks which block is in force
 * afterwards. A test points the static RemoteConfig::ConfigUrl at its target, runs requestADConfig
 * as a routine through RunToEnd, then reads mBlock, getAdConfig and the captured log. The last
 * test does no networking and hands a ready answer to ApplyConfigAnswer. ConfigUrl and
 * RequestTimeoutSeconds keep their values from one test to the next, so a test that depends on one
 * sets it before its request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "LoopbackServer.h"
#include "adplatform/AdapterBase.h"
#include "adplatform/PlatformConfig.h"
#include "adplatform/RemoteConfig.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "framework/timing/CoDelegator.h"
#include "kestrel/Version.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

// Runs a routine on the frame loop until it ends; false when it is still running after `seconds` of
// wall time.
bool RunToEnd(engine::App& app, engine::Routine routine, double seconds = 10.0) {
    engine::RoutineHandle handle = CoDelegator::Coroutine(std::move(routine));
    // The limit is in wall time because the answers come from a real server, while each Step moves
    // the game on by a fixed 1/60 s however fast this loop spins.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::RoutineScheduler::Instance().IsRunning(handle)) {
        if (std::chrono::steady_clock::now() > end) return false;
        app.Step(1.0f / 60.0f);
    }
    return true;
}

// Builds the path a handler must be registered under for the request to reach it. With
// ProjectNameEn "Foo" and PackageName "com.foo" it is "/Foo/com.foo.json"; an empty ProjectNameEn
// falls back to ProjectName.
std::string ConfigPath() {
    const PlatformConfig& c = PlatformConfig::instance();
    return "/" + (c.ProjectNameEn.empty() ? c.ProjectName : c.ProjectNameEn) + "/" + c.PackageName + ".json";
}

// Body sends the case's own status and text, NotFound and ServerError force 404 and 500, Refused
// starts no server, and NeverAnswers holds its reply until teardown or for five seconds.
enum class Serve { Body, NotFound, ServerError, Refused, NeverAnswers };

struct FetchCase {
    const char* name;
    Serve serve;
    // Sent only for Body and NeverAnswers; the zeros in the other rows go unused.
    int status;
    std::string body;
    std::string block;   // expected block name ("" = none)
    std::string reason;  // expected reason
    std::string home;    // the "home" strategy then in force
};

class ConfigFetch : public ::testing::TestWithParam<FetchCase> {
protected:
    engine::App app;
    engine::LogCapture log;
    ad_test::LoopbackServer server;
    std::mutex mutex;
    std::condition_variable release;
    // Written by the test and read by the waiting handler, both under `mutex`.
    bool released = false;

    // The handler of a NeverAnswers case may still be waiting here, so it is released before the
    // server is stopped; otherwise stopping could last as long as the handler's own wait.
    void TearDown() override {
        {
            // Setting the flag under the handler's mutex keeps the wake-up from falling between
            // its check of the flag and its sleep.
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        server.Stop();
    }
};

// The value of 'home' holds a '#' and a real line break. Comment removal cuts from the '#' to the
// end of the line even inside quotes but keeps the break, so 'customAd#x' plus newline is expected
// as "customAd\n".
const std::string kGoodDocument = R"(# the operator's document, edited by hand
{
  '!!配置说明': 'comments and single quotes are allowed',   # a note at the end of a line
  'ADMode': 'ADMode_Live',
  'ADMode_Live': { 'Interval': [[45, 'customAd']],
# a line that holds only a comment
    'home': 'customAd#x
' }
}
)";

// The 'home' strategy expected when the server answers 200 with an HTML page, nothing, or plain
// text.
const std::string kHomeDemo = "customAd,rewardedAd,启动进入游戏广告";

TEST_P(ConfigFetch, EachAnswerPutsItsBlockInForce) {
    const FetchCase& c = GetParam();
    engine::Log::SetLevel(engine::LogLevel::Info);
    // Far below the handler's five seconds and the two-second bound checked later, so NeverAnswers
    // ends by timeout and its 200 body plays no part.
    RemoteConfig::RequestTimeoutSeconds = 0.4;
    if (c.serve == Serve::Refused) {
        RemoteConfig::ConfigUrl = testing_support::kClosedLoopbackUrl;
    } else {
        server.server.Get(ConfigPath(), [&](const httplib::Request& req, httplib::Response& res) {
            EXPECT_EQ(req.get_header_value("Content-Type"), "text/plain");
            if (c.serve == Serve::NeverAnswers) {
                std::unique_lock lock(mutex);
                release.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
            }
            res.status = c.serve == Serve::NotFound ? 404 : c.serve == Serve::ServerError ? 500 : c.status;
            res.set_content(c.body, "text/plain");
        });
        server.Start();
        RemoteConfig::ConfigUrl = server.Root();
    }
    RemoteConfig config;
    AdapterBase adapter;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunToEnd(app, config.requestADConfig(adapter)));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 2.0) << "start-up must never hang on the network";

    EXPECT_EQ(config.mBlock.name, c.block);
    EXPECT_EQ(config.mBlock.reason, c.reason);
    EXPECT_EQ(config.getAdConfig("home", ""), c.home);
    // A document that selects no block is logged as "none", for example "ad-mode block: none
    // (ADMode)" for ArrayDocument.
    EXPECT_TRUE(log.Contains("ad-mode block: " + (c.block.empty() ? std::string("none") : c.block) + " (" +
                             c.reason + ")"));
    if (c.reason == "fetch failed") {
        EXPECT_TRUE(log.Contains("conf Error:"));
    }
}

// A bad status, a refused connection and a timeout all lead to ADMode_Normal, while a 200 with
// unusable text leads to ADMode_Demo. An array or a bare string parses but yields no block. In
// CheckVersion the app version matches both version entries, and the check block wins over the
// test block and over 'ADMode'.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfigFetch,
    ::testing::Values(
        FetchCase{"GoodDocument", Serve::Body, 200, kGoodDocument, "ADMode_Live", "ADMode", "customAd\n"},
        FetchCase{"NotFound", Serve::NotFound, 0, "missing", "ADMode_Normal", "fetch failed", ""},
        FetchCase{"ServerError", Serve::ServerError, 0, "{}", "ADMode_Normal", "fetch failed", ""},
        FetchCase{"Refused", Serve::Refused, 0, "", "ADMode_Normal", "fetch failed", ""},
        FetchCase{"NeverAnswers", Serve::NeverAnswers, 200, "{'ADMode':'x'}", "ADMode_Normal", "fetch failed",
                  ""},
        FetchCase{"HtmlPage", Serve::Body, 200, "<html><body>maintenance</body></html>", "ADMode_Demo",
                  "ADMode", kHomeDemo},
        FetchCase{"EmptyBody", Serve::Body, 200, "", "ADMode_Demo", "ADMode", kHomeDemo},
        FetchCase{"PlainTextError", Serve::Body, 200, "Service Unavailable", "ADMode_Demo", "ADMode",
                  kHomeDemo},
        FetchCase{"ArrayDocument", Serve::Body, 200, "[1,2]", "", "ADMode", ""},
        FetchCase{"BareString", Serve::Body, 200, "'just a text'", "", "ADMode", ""},
        FetchCase{"CheckVersion", Serve::Body, 200,
                  std::string("{'Check_version':'") + kestrel::kAppVersion + "', 'Test_version':'" +
                      kestrel::kAppVersion +
                      "', 'ADMode_Check': {'home': 'rewardedAd'}, 'ADMode_Test': {'home': 'box'}, 'ADMode': "
                      "'ADMode_Demo'}",
                  "ADMode_Check", "check", "rewardedAd"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ConfigFetchTimeout, AnAnswerAfterTheTimeoutIsDiscarded) {
    engine::App app;
    ad_test::LoopbackServer server;
    // Atomic because the server's handler sets it while the frame loop reads it.
    std::atomic<bool> answered{false};
    server.server.Get(ConfigPath(), [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        res.set_content("{'ADMode':'ADMode_Late','ADMode_Late':{'home':'rewardedAd'}}", "text/plain");
        answered = true;
    });
    server.Start();
    RemoteConfig::ConfigUrl = server.Root();
    RemoteConfig::RequestTimeoutSeconds = 0.2;
    RemoteConfig config;
    AdapterBase adapter;
    ASSERT_TRUE(RunToEnd(app, config.requestADConfig(adapter)));
    EXPECT_EQ(config.mBlock.reason, "fetch failed");
    // Frames go on past the late answer; nothing of it reaches the configuration.
    for (int i = 0; i < 120 && !answered; ++i) {
        // 120 rounds of 10 ms allow at least 1.2 s for a reply due after 0.7 s; the loop leaves
        // early once the handler has run.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app.Step(1.0f / 60.0f);
    }
    // The flag is set before the handler returns, so these frames leave time for the reply itself
    // to arrive.
    for (int i = 0; i < 10; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_EQ(config.mBlock.name, "ADMode_Normal");
    EXPECT_EQ(config.getAdConfig("home", ""), "");
    // Stopped by hand because `answered`, which the handler writes, is destroyed before `server`.
    server.Stop();
}

// No server runs here, and an ordinary connection failure would give the same "fetch failed"
// reason, so the log text is what proves the refusal.
TEST(ConfigFetchUrl, PlainHttpToAnotherHostIsRefusedBeforeAnyRequest) {
    engine::App app;
    engine::LogCapture log;
    RemoteConfig::ConfigUrl = "http://config.kestrel-games.example/";
    RemoteConfig config;
    AdapterBase adapter;
    ASSERT_TRUE(RunToEnd(app, config.requestADConfig(adapter)));
    EXPECT_EQ(config.mBlock.reason, "fetch failed");
    EXPECT_TRUE(log.Contains("conf Error:refused: plain http"));
}

TEST(ConfigLaunchQuery, AMaiLiangPlayerGetsItsBlock) {
    RemoteConfig config;
    // The launch query has to be read before the answer is applied: with mailiang set to 1,
    // 'ADModeMaiLiang' names the block and 'ADMode' is passed over.
    config.ReadLaunchOptions("{'query': {'mailiang': 1}}");
    engine::HttpResponse answer;
    answer.ok = true;
    answer.status = 200;
    answer.body = "{'ADMode':'ADMode_Free','ADModeMaiLiang':'ADMode_Paid','ADMode_Paid':{'home':'box'}}";
    config.ApplyConfigAnswer(answer, "1.0.0");
    EXPECT_EQ(config.mBlock.name, "ADMode_Paid");
    EXPECT_EQ(config.mBlock.reason, "mailiang");
    EXPECT_EQ(config.getAdConfig("home", ""), "box");
}

}  // namespace
