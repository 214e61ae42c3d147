#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "framework/util/EnumNames.h"

namespace engine {
class Animation;
}

namespace Kestrel {

// The kinds of checkpoint; only Fixed1 changes behaviour (its earn text sits 0.5 to the right).
enum class CheckPointType : int32_t {
    None = 0,
    Fixed1 = 1,
    Fixed2 = 2,
    Fixed3 = 3,
    Accel = 4,
    RoundAccel = 5
};

// A trigger on the board that balls touch: a score point credits the ball's unit price, an
// accelerator pushes the ball along its forward direction, a checkpoint may do both.
class BallCheckPoint : public engine::Component {
public:
    CheckPointType mCheckPointType = CheckPointType::None;
    engine::Animation* mAnimation = nullptr;
    bool mIsTriggerAddCoin = true;
    bool mIsTriggerForce = false;
    float mForce = 40.0f;

    bool mIsShow() const { return _mIsShow; }
    void SetmIsShow(bool isShow) { _mIsShow = isShow; }

    // A checkpoint that is not shown credits nothing and hides its visual (its first child); its
    // collider, push and animation stay.
    void SetData(bool isShow);
    // Plays the default clip of mAnimation unless it is already playing.
    void PlayTrigger();

    static const engine::FieldList& Fields();

private:
    bool _mIsShow = true;
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::CheckPointType, {Kestrel::CheckPointType::None, "None"},
                   {Kestrel::CheckPointType::Fixed1, "Fixed1"}, {Kestrel::CheckPointType::Fixed2, "Fixed2"},
                   {Kestrel::CheckPointType::Fixed3, "Fixed3"}, {Kestrel::CheckPointType::Accel, "Accel"},
                   {Kestrel::CheckPointType::RoundAccel, "RoundAccel"});
