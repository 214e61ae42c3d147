#pragma once

#include <functional>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// How a drag on the scene moves the camera.
enum class CtrlMode {
    None = 0,
    PlaneXZ = 1,
    X = 2,
    Y = 3,
    Z = 4,
    RotationFree = 5,
    RotationY = 6,
    PlaneXY = 7
};

// Whether player input may move the camera now.
using FuncCanCtrl = std::function<bool()>;

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::CtrlMode, {Kestrel::CtrlMode::None, "None"},
                   {Kestrel::CtrlMode::PlaneXZ, "PlaneXZ"}, {Kestrel::CtrlMode::X, "X"},
                   {Kestrel::CtrlMode::Y, "Y"}, {Kestrel::CtrlMode::Z, "Z"},
                   {Kestrel::CtrlMode::RotationFree, "RotationFree"},
                   {Kestrel::CtrlMode::RotationY, "RotationY"}, {Kestrel::CtrlMode::PlaneXY, "PlaneXY"});
