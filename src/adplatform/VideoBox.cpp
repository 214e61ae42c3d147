/*
 * Runs a tapping round that ends in a rewarded video. BeginBox sets up the round, ClickBox raises
 * `value` with each tap, and Update drains it and moves the gauge after it. Once `value` reaches
 * `videoTimes` the video is asked for, and either outcome hides the box and runs the callback
 * given to BeginBox.
 */
#include "adplatform/VideoBox.h"

#include <algorithm>

#include "adplatform/PlatformManager.h"
#include "adplatform/UiHelpers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Kestrel {

const engine::FieldList& VideoBox::Fields() {
    static const engine::FieldList fields = {{"modelList", &VideoBox::modelList},
                                             {"mBoxButton", &VideoBox::mBoxButton},
                                             {"mGauge", &VideoBox::mGauge},
                                             {"animChicken", &VideoBox::animChicken}};
    return fields;
}

void VideoBox::Awake() {
    scrollbar = 0.0f;
    if (mBoxButton) mBoxButton->onClick.AddCallable([this] { ClickBox(); });
    if (mGauge) mGauge->SetFillAmount(0.0f);
}

void VideoBox::BeginBox(int index, std::function<void()> done) {
    gameObject()->SetActive(true);
    for (size_t i = 0; i < modelList.size(); ++i)
        if (modelList[i]) modelList[i]->SetActive(int(i) == index);
    videoTimes = float(engine::Random::Range(5, 8));  // 5, 6 or 7
    time = 0.0f;
    value = 0.0f;
    scrollbar = 0.0f;
    cb = std::move(done);
}

void VideoBox::Update() {
    const float dt = engine::Time::DeltaTime();
    time += dt;
    // A tap resets `time`, so draining starts only after `autoReduceTime` without one.
    if (time >= autoReduceTime) {
        time = 0.0f;
        value = std::clamp(value - 1.0f, 0.0f, kGaugeMax);
    }
    // Closes part of the gap: at dt 0.02 a gap of 5 shrinks by 0.2. The clamp keeps a long frame
    // from overshooting `value`.
    scrollbar += (value - scrollbar) * std::clamp(2.0f * dt, 0.0f, 1.0f);
    if (mGauge) mGauge->SetFillAmount(std::clamp(scrollbar / kGaugeMax, 0.0f, 1.0f));
}

void VideoBox::ClickBox() {
    value += value < 3.0f ? 0.8f : 0.5f;
    time = 0.0f;
    ++mBirthTriggers;
    if (animChicken) animChicken->SetTrigger("Birth");
    // The goal is `videoTimes`, not kGaugeMax: for 5, eight quick taps do (4 × 0.8 = 3.2, then 4 ×
    // 0.5 makes 5.2).
    if (value >= videoTimes) {
        auto close = [this] {
            HideBox();
            if (cb) cb();
        };
        PlatformManager::Instance()->showAd("hideBox", {"rewardedAd"}, close,
                                            [close](const std::string&) { close(); });
    }
}

void VideoBox::HideBox() {
    gameObject()->SetActive(false);
}

}  // namespace Kestrel
