#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "localization/LanguageCode.h"

namespace Kestrel {

// The version label: shows "版本号:{code},版本名称:{name}" (in the player's language); from the
// seventh tap on, every tap opens the in-game log view.
class Version : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void AddClickTimes();
    int32_t clickTimes = 0;

private:
    void Refresh(LanguageCode);
    bool mListening = false;
};

// Fills its child labels "auther" and "auther_number" (where present) with the rights-holder lines,
// labelled in the player's language.
class Auther : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh(LanguageCode);
    bool mListening = false;
};

}  // namespace Kestrel
