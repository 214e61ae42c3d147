/*
 * Shifts a UI element once at wake-up, by AdaptMoveY, if the platform's API level is below 28 and
 * the screen ratio falls in the tallest class.
 */
#include "world/SafeAdapt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/ComponentFields.h"

namespace Kestrel {

const engine::FieldList& SafeAdapt::Fields() {
    static const engine::FieldList fields{{"_sdkVersion", &SafeAdapt::_sdkVersion},
                                          {"device", &SafeAdapt::device},
                                          {"AdaptMoveY", &SafeAdapt::AdaptMoveY}};
    return fields;
}

int32_t SafeAdapt::AndroidSDKVersion() {
    // -1 means not read yet, so a level set through the template field wins over the platform's.
    // Without a reported level, 34 applies and Awake returns at once.
    if (_sdkVersion == -1) _sdkVersion = sPlatformApiLevel.value_or(kCurrentApiLevel);
    return _sdkVersion;
}

Device SafeAdapt::GetDeviceType(int width, int height) {
    // Width over height: 1536x2048 gives 0.75 (Ipad), 1080x1920 gives 0.5625 (Phone), 1080x2340
    // gives about 0.46 (PhoneX). A height of zero counts as ratio 1, hence Ipad and no shift.
    const float r = height > 0 ? float(width) / float(height) : 1.0f;
    if (r > 0.7f) return Device::Ipad;
    if (r > 0.5f) return Device::Phone;
    return Device::PhoneX;
}

void SafeAdapt::Awake() {
    if (AndroidSDKVersion() >= 28) return;
    device = GetDeviceType(engine::Screen::Width(), engine::Screen::Height());
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Error("RectTransfrom is null!");
        return;
    }
    if (device == Device::PhoneX)
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, AdaptMoveY));
}

}  // namespace Kestrel
