/*
 * Feeds the same configuration document to the game's RemoteConfig and to the operator's
 * CheckAdConfig, and requires the same block name, reason and content from both. The game's side
 * goes over a real HTTP request to a loopback server, with a coroutine stepped frame by frame; the
 * tool gets the text directly. The documents are mostly malformed ones, since that is where two
 * readers could drift apart. A final test hands RemoteConfig a ready-made answer and counts its
 * warnings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "LoopbackServer.h"
#include "adplatform/AdConfigCheck.h"
#include "adplatform/AdapterBase.h"
#include "adplatform/PlatformConfig.h"
#include "adplatform/RemoteConfig.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "framework/format/Utf8Text.h"
#include "framework/timing/CoDelegator.h"

using namespace Kestrel;

namespace {

struct AgreementCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string document;
};

// The operator's tool and the game read the same document the same way: the game fetches it from a
// loopback server, the tool reads its bytes; both end with the same block and its same content.
class AdDocumentAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(AdDocumentAgreement, TheToolAndTheGameAgreeOnTheBlockInForce) {
    const AgreementCase& c = GetParam();
    engine::App app;
    engine::LogCapture log;
    ad_test::LoopbackServer server;
    // The pattern matches every path, so the test does not depend on how the game builds its
    // request URL. The handler must be registered before Start.
    server.server.Get(R"(/.*)", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(c.document, "text/plain");
    });
    server.Start();
    // Static settings: they keep these values after this test ends.
    RemoteConfig::ConfigUrl = server.Root();
    RemoteConfig::RequestTimeoutSeconds = 5.0;
    RemoteConfig game;
    AdapterBase adapter;
    engine::RoutineHandle handle = CoDelegator::Coroutine(game.requestADConfig(adapter));
    // The limit is real time, not game time, because the request crosses a socket while frames are
    // stepped as fast as possible. Ten seconds leaves room for the 5 s request timeout; running
    // out shows up in the assertion on mConfigDone.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::RoutineScheduler::Instance().IsRunning(handle) && std::chrono::steady_clock::now() < end)
        app.Step(1.0f / 60.0f);
    ASSERT_TRUE(game.mConfigDone);

    AdConfigCheckOptions options;
    // Takes the version from the adapter used for the game's request, so both sides judge the
    // document for the same version.
    options.version = adapter.config().VersionName;
    const AdConfigReport tool = CheckAdConfig(c.document, options);
    EXPECT_EQ(tool.block, game.mBlock.name);
    EXPECT_EQ(tool.blockReason, game.mBlock.reason);
    EXPECT_EQ(tool.blockValue, game.adConf);
    for (const std::string& line : log.Lines())
        EXPECT_TRUE(IsValidUtf8(line)) << "no raw bytes in the log";
}

// Adding a document here is enough to test it on both sides. The last one carries 9 << 20 =
// 9,437,184 bytes of padding, to check that size alone does not make the two disagree.
INSTANTIATE_TEST_SUITE_P(
    Documents, AdDocumentAgreement,
    ::testing::Values(
        AgreementCase{"Valid", "{'ADMode':'A','A':{'home':'customAd','Interval':[[30,'rewardedAd']]}}"},
        AgreementCase{"Unparsable", "<html>maintenance</html>"}, AgreementCase{"NotAnObject", "[1,2]"},
        AgreementCase{"WrongTypes", "{'ADMode':'A','A':{'CustomAdInterval':'ten','OpenBanner':'maybe'}}"},
        AgreementCase{"NamesNoBlock", "{'ADMode':'ADMode_Live'}"},
        AgreementCase{"InvalidUtf8", "{'ADMode':'A','A':{'home':'customAd,\xff\xfe\xc0\xaf description'}}"},
        AgreementCase{"NineMegabytes",
                      "{'ADMode':'A','A':{'home':'customAd'},'pad':'" + std::string(9u << 20, 'x') + "'}"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AdDocumentAgreement, AChosenBlockThatIsMissingIsWarnedOfOnce) {
    RemoteConfig game;
    engine::LogCapture log;
    engine::HttpResponse answer;
    // A successful answer with readable content leaves the absent block as the one thing to warn
    // about.
    answer.ok = true;
    answer.status = 200;
    answer.body = "{'ADMode':'ADMode_Live'}";
    game.ApplyConfigAnswer(answer, "1.0.0");
    EXPECT_EQ(log.Count("is not in the document: no ad strategy applies"), 1u);
}

}  // namespace
