#pragma once

#include <deque>
#include <string>
#include <vector>

#include "adplatform/AdapterBase.h"

namespace ad_test {

// An adapter that answers as told: each ad kind answers at once with the next scripted code (0 when
// the script is empty), or holds its callbacks for the test to answer later.
class ScriptedAdapter : public Kestrel::AdapterBase {
public:
    struct Kind {
        std::deque<int> codes;
        bool hold = false;
        int calls = 0;
        std::vector<Kestrel::AdResultCallback> held;
        void Answer(Kestrel::AdResultCallback cb, const std::string& what) {
            ++calls;
            if (hold) {
                held.push_back(std::move(cb));
                return;
            }
            int code = 0;
            if (!codes.empty()) {
                code = codes.front();
                codes.pop_front();
            }
            if (cb) cb(code, what + " " + std::to_string(code));
        }
    };

    void showVideo(Kestrel::AdResultCallback cb) override { video.Answer(std::move(cb), "video"); }
    void showInterstitialAd(Kestrel::AdResultCallback cb) override { inter.Answer(std::move(cb), "inter"); }
    void showCustomAd(glm::vec3 position, glm::vec2 size, Kestrel::AdResultCallback cb) override {
        lastCustomPosition = position;
        lastCustomSize = size;
        custom.Answer(std::move(cb), "custom");
    }
    void vibrate(const std::string& kind) override { vibrations.push_back(kind); }
    void exitGame() override { ++exits; }
    void update() override { ++updates; }

    Kind video, inter, custom;
    glm::vec3 lastCustomPosition{0.0f};
    glm::vec2 lastCustomSize{0.0f};
    std::vector<std::string> vibrations;
    int exits = 0;
    int updates = 0;
};

}  // namespace ad_test
