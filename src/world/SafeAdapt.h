#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "framework/util/EnumNames.h"

namespace Kestrel {

enum class Device { Phone = 0, PhoneX = 1, Ipad = 2 };

// Moves a UI element down on tall screens of Android versions older than 9 (API level 28), which
// report no screen cut-outs, so that the element clears the notch. Runs once when it wakes.
class SafeAdapt : public engine::Component {
public:
    int32_t _sdkVersion = -1;  // not read yet
    Device device = Device::Phone;
    float AdaptMoveY = -88.0f;

    // The Android API level the platform reports; none on the desktop, which counts as current.
    static inline std::optional<int32_t> sPlatformApiLevel;
    static constexpr int32_t kCurrentApiLevel = 34;

    static const engine::FieldList& Fields();

    void Awake() override;
    int32_t AndroidSDKVersion();
    static Device GetDeviceType(int width, int height);
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::Device, {Kestrel::Device::Phone, "Phone"}, {Kestrel::Device::PhoneX, "PhoneX"},
                   {Kestrel::Device::Ipad, "Ipad"});
