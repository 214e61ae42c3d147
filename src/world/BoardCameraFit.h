#pragma once

#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Kestrel {

class BallFactory;
class BallLayout;

// Keeps the board on screen framed between the windows' top and bottom bands: whenever the board,
// its layout, the screen size or the banner's room changes, the camera glides to the new frame.
class BoardCameraFit : public engine::Component {
public:
    void LateUpdate() override;

    // The box around the board's fixed parts (its walls, ramps, pegs and score points); none when
    // the board has no colliders.
    static std::optional<std::pair<glm::vec3, glm::vec3>> BoardBounds(const BallFactory& board);

private:
    const BallFactory* mBoard = nullptr;
    const BallLayout* mLayout = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    float mBanner = -1.0f;
};

}  // namespace Kestrel
