#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "adplatform/AdapterBase.h"
#include "adplatform/PlatformManager.h"

namespace ad_test {

// The ad manager as a fresh start leaves it, with a scripted platform in place; a test that runs
// beside others in one process starts from here.
inline void ResetManager(Kestrel::PlatformManager& m) {
    m.running = false;
    m.time = 0.0f;
    m.intervalDict.clear();
    m.clickDict.clear();
    m.clickTimes = 0;
    m.customAdLastTime = 0;
    m.customAdInterval = 1;
    m.openBanner = false;
    m.videoCount = 0;
    m.mAds.Clear();
}

// An adapter that answers as told: each ad kind answers at once with the next scripted code (0 when
// the script is empty), or holds its callbacks for the test to answer later.
class ScriptedAdapter : public Kestrel::AdapterBase {
public:
    struct Kind {
        std::deque<int> codes;
        bool hold = false;
        int calls = 0;
        std::vector<Kestrel::AdResultCallback> held;
        // A scripted ad that does not fail counts as one the platform put on screen.
        void Answer(Kestrel::AdResultCallback cb, const std::string& what,
                    const std::function<void()>& shown = nullptr) {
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
            if (code != Kestrel::AdResult::kFailed && shown) shown();
            if (cb) cb(code, what + " " + std::to_string(code));
        }
    };

    void showVideo(Kestrel::AdResultCallback cb) override {
        video.Answer(std::move(cb), "video", Shown(Kestrel::AdKind::Rewarded));
    }
    void showInterstitialAd(Kestrel::AdResultCallback cb) override {
        inter.Answer(std::move(cb), "inter", Shown(Kestrel::AdKind::Interstitial));
    }
    void showCustomAd(glm::vec3 position, glm::vec2 size, Kestrel::AdResultCallback cb) override {
        lastCustomPosition = position;
        lastCustomSize = size;
        custom.Answer(std::move(cb), "custom", Shown(Kestrel::AdKind::Custom));
    }
    std::function<void()> Shown(Kestrel::AdKind kind) {
        return [this, kind] {
            if (mOnShown) mOnShown(kind);
        };
    }
    void vibrate(const std::string& kind) override { vibrations.push_back(kind); }
    void exitGame() override { ++exits; }
    void update() override { ++updates; }
    void showKeyboard(engine::GameObject* field) override { keyboardFor = field; }
    void hideKeyboard() override { keyboardFor = nullptr; }

    Kind video, inter, custom;
    glm::vec3 lastCustomPosition{0.0f};
    glm::vec2 lastCustomSize{0.0f};
    std::vector<std::string> vibrations;
    int exits = 0;
    int updates = 0;
    engine::GameObject* keyboardFor = nullptr;
};

}  // namespace ad_test
