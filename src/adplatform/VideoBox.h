#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Kestrel {

class BoxAnimal;

// The tap-to-fill treasure box of the "box" ad step: quick taps fill the gauge, idling drains it;
// once full a rewarded video plays, and the box closes whether or not the video succeeds.
class VideoBox : public engine::Component {
public:
    static constexpr float kGaugeMax = 10.0f;
    static const engine::FieldList& Fields();

    void Awake() override;
    void Update() override;

    void BeginBox(int index, std::function<void()> done);
    void ClickBox();
    void HideBox();

    std::vector<engine::GameObject*> modelList;
    float videoTimes = 8.0f;
    float autoReduceTime = 0.2f;
    float time = 0.0f;
    float value = 0.0f;
    float scrollbar = 0.0f;  // the gauge's shown level, following `value`
    std::function<void()> cb;
    int mBirthTriggers = 0;            // "Birth" triggers sent on taps
    BoxAnimal* animChicken = nullptr;  // optional: the animal that hops on each tap
    // The dialog's parts: the box the player taps and the gauge (a filled image) it fills.
    engine::Button* mBoxButton = nullptr;
    engine::Image* mGauge = nullptr;
};

}  // namespace Kestrel
