#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "adplatform/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

// The summary line's number after `label` on the line that starts with `line`.
int Count(const std::string& output, const std::string& line, const std::string& label) {
    const std::regex pattern(line + "[^\\n]*?(\\d+) " + label);
    std::smatch match;
    if (!std::regex_search(output, match, pattern)) return -1;
    return std::stoi(match[1]);
}

// The real game against the desktop ad SDK simulator and a configuration server whose answer
// cannot be read, so the built-in demo block (home, timed and click ads) is in force.
TEST(AdSimulatorGame, EveryRequestOfAFailingSdkIsAnsweredOnceAndTheRewardsMatchTheSdk) {
    ad_test::LoopbackServer config;
    config.server.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>maintenance</html>", "text/html");
    });
    config.Start();
    struct Case {
        const char* sim;
    } cases[] = {{"video_s=15"}, {"fill=0.5,close_early=0.3"}};
    for (const Case& c : cases) {
        testing_support::TempDir data;
        const auto run = testing_support::RunGame(
            "--headless --accept-privacy --autoplay --seconds 600 --log-level info"
            " --data-dir " +
            data.Str() + " --config-url " + config.Root() + " --ad-sim " + c.sim);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("ADMode_Demo"), std::string::npos) << run.output;
        const int asked = Count(run.output, "ads in all", "asked");
        EXPECT_GT(asked, 5) << c.sim << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "ads in all", "answered \\("), asked) << c.sim;
        EXPECT_EQ(Count(run.output, "ads in all", "unanswered"), 0) << c.sim;
        EXPECT_EQ(Count(run.output, "ads in all", "answered twice"), 0) << c.sim;
        // Every reward the SDK verified reached the game, and no other.
        EXPECT_EQ(Count(run.output, "  rewarded", "rewarded,"),
                  Count(run.output, "ad SDK \\(sim\\)", "rewards"))
            << c.sim << "\n"
            << run.output;
    }
}

// A server that takes connections and never answers: a port listening with nobody accepting.
class SilentServer {
public:
    SilentServer() {
        mSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(mSocket, 16);
        socklen_t length = sizeof address;
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
    }
    ~SilentServer() { close(mSocket); }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

private:
    int mSocket = -1;
    int mPort = 0;
};

TEST(AdSimulatorGame, WithASilentSdkAndASilentServerTheAdStartUpEndsWithinElevenSeconds) {
    SilentServer config;
    testing_support::TempDir data;
    const auto run =
        testing_support::RunGame("--headless --accept-privacy --seconds 14 --log-level warn --data-dir " +
                                 data.Str() + " --config-url " + config.Root() + " --ad-sim init=never");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch match;
    const std::regex ended("ad start-up +ended at ([0-9.]+) s of game time");
    ASSERT_TRUE(std::regex_search(run.output, match, ended)) << run.output;
    const double at = std::stod(match[1]);
    EXPECT_GT(at, 9.0) << "both waits ran to their limits";
    EXPECT_LE(at, 11.0) << run.output;
    EXPECT_NE(run.output.find("ADMode_Normal (fetch failed)"), std::string::npos) << run.output;
}

}  // namespace
