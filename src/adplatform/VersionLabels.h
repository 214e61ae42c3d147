#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Kestrel {

// The version label: shows "版本号:{code},版本名称:{name}"; from the seventh tap on, every tap opens
// the in-game log view.
class Version : public engine::Component {
public:
    void Start() override;
    void AddClickTimes();
    int32_t clickTimes = 0;
};

// Fills its child labels "auther" and "auther_number" (where present) with the rights-holder lines.
class Auther : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Kestrel
