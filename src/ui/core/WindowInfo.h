#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "framework/util/EnumNames.h"
#include "ui/core/ArtRecord.h"

namespace Kestrel {

// The canvas layer a window sits on; later layers draw above earlier ones.
enum class WindowType : int32_t { Normal = 0, Modal = 1, Coins = 2, ModalUpCoins = 3, Tips = 4, System = 5 };

// How a window comes in and goes out.
enum class OpenAnimType : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5
};

// Where a window sits and how it animates; one on every window template.
class WindowInfo : public ArtRecord<WindowInfo> {
public:
    static const ArtFieldTable<WindowInfo>& ArtFields();

    // While this window is open the player cannot drag the camera.
    bool mBlockCtrl = true;
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    // Local positions of the Position animation.
    glm::vec3 defaultPos{0.0f};
    glm::vec3 openPos{0.0f};
    // Windows of the same non-zero group replace each other.
    int32_t group = 0;
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::WindowType, {Kestrel::WindowType::Normal, "Normal"},
                   {Kestrel::WindowType::Modal, "Modal"}, {Kestrel::WindowType::Coins, "Coins"},
                   {Kestrel::WindowType::ModalUpCoins, "ModalUpCoins"}, {Kestrel::WindowType::Tips, "Tips"},
                   {Kestrel::WindowType::System, "System"});
KESTREL_ENUM_NAMES(Kestrel::OpenAnimType, {Kestrel::OpenAnimType::None, "None"},
                   {Kestrel::OpenAnimType::Position, "Position"}, {Kestrel::OpenAnimType::Scale, "Scale"},
                   {Kestrel::OpenAnimType::Alpha, "Alpha"},
                   {Kestrel::OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"},
                   {Kestrel::OpenAnimType::Custom, "Custom"});
