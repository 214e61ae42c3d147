#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace ad_test {

// A real HTTP server on a free loopback port, serving the handlers a test gives it.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds and starts serving; handlers are added on `server` before.
    void Start() {
        mPort = server.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        if (!mThread.joinable()) return;
        server.stop();
        mThread.join();
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(mPort); }

    httplib::Server server;

private:
    int mPort = 0;
    std::thread mThread;
};

}  // namespace ad_test
