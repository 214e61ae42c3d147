/*
 * Checks which addresses the HTTP client agrees to contact, how it escapes text for a URL and how
 * answers come back. A small server on its own thread and a loopback port answers the requests.
 * Results become visible only when the test thread drains MainThreadQueue, which Await does in a
 * loop.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

using engine::HttpClient;

namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

// An empty fixture, there so that each row of the table runs as a test of its own.
class UrlRule : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlRule, PlainHttpOnlyReachesLoopback) {
    EXPECT_EQ(HttpClient::IsAllowedUrl(GetParam().url), GetParam().allowed) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, UrlRule,
    ::testing::Values(UrlCase{"https://config.example.com/a/b.json", true},
                      UrlCase{"HTTPS://Config.Example.com/", true},
                      UrlCase{"http://127.0.0.1:8080/x.json", true}, UrlCase{"http://127.8.9.10/", true},
                      UrlCase{"http://localhost:1/", true}, UrlCase{"http://[::1]:99/", true},
                      UrlCase{"http://config.example.com/", false},
                      UrlCase{"http://127.0.0.1@evil.example/", false},
                      UrlCase{"http://127.0.0.1.evil.example/", false}, UrlCase{"http://10.0.0.1/", false},
                      UrlCase{"ftp://127.0.0.1/", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"not a url", false}, UrlCase{"", false}));

TEST(HttpClient, PercentEncodingLeavesOnlyTheUnreservedSet) {
    EXPECT_EQ(HttpClient::PercentEncode("aZ09-._~"), "aZ09-._~");
    // The percent sign is escaped too, so encoding a text twice changes it again.
    EXPECT_EQ(HttpClient::PercentEncode("a%b"), "a%25b");
    EXPECT_EQ(HttpClient::PercentEncode("x y&z=1/?#"), "x%20y%26z%3D1%2F%3F%23");
    // Each byte of the UTF-8 form is escaped by itself, giving three groups for one character.
    EXPECT_EQ(HttpClient::PercentEncode("点"), "%E7%82%B9");
}

// Steps the main-thread queue until the call ends (or 5 s pass).
void Await(engine::HttpCall& call) {
    // A steady clock keeps the limit right even if the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!call.CheckDeadline() && std::chrono::steady_clock::now() < end) {
        // Without this the answer would stay in the queue and the loop would run to its limit.
        engine::MainThreadQueue::Instance().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(HttpClient, AnswersArriveThroughTheMainThreadQueueWithTheirHeaders) {
    httplib::Server server;
    // Written on a server thread and read after Await, by which time the handler has answered.
    std::string seenHeader;
    server.Get("/doc", [&](const httplib::Request& req, httplib::Response& res) {
        seenHeader = req.get_header_value("Content-Type");
        res.set_content("hello", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    // The system picks a free port, and binding before the thread starts makes the number known
    // here.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    // Requests and the later stop() must wait until the server is listening.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string root = "http://127.0.0.1:" + std::to_string(port);

    auto ok = HttpClient::Get({root + "/doc", {{"Content-Type", "text/plain"}}, 2.0});
    EXPECT_FALSE(ok->Done());  // nothing changes before the main thread drains its queue
    Await(*ok);
    EXPECT_TRUE(ok->Response().ok);
    EXPECT_EQ(ok->Response().body, "hello");
    EXPECT_EQ(seenHeader, "text/plain");

    auto missing = HttpClient::Get({root + "/missing", {}, 2.0});
    Await(*missing);
    // An answer with an error status is a finished call that is not ok; its status and error text
    // are still filled in.
    EXPECT_FALSE(missing->Response().ok);
    EXPECT_EQ(missing->Response().status, 404);
    EXPECT_EQ(missing->Response().error, "HTTP 404");

    // Stopping makes the listening call return, so that the join can finish. Destroying a thread
    // that was not joined would end the program.
    server.stop();
    serving.join();
    EXPECT_EQ(HttpClient::InFlight(), 0);
}

TEST(HttpClient, ARefusedUrlEndsAtOnceWithoutARequest) {
    auto call = HttpClient::Get({"http://example.com/", {}, 2.0});
    // The call is already over when Get returns, so no Await is needed.
    EXPECT_TRUE(call->Done());
    EXPECT_NE(call->Response().error.find("refused"), std::string::npos);
}

}  // namespace
