#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Kestrel {

// Takes the display model at `path` from the pool into `container` on the UI layer, at rest in the
// container's middle, and turns the container about its vertical axis once every 5 seconds, for
// ever. The model, or nullptr when the pool has none.
engine::GameObject* ShowSpinningModel(engine::GameObject* container, const std::string& path);

}  // namespace Kestrel
