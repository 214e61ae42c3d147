#pragma once

namespace engine {

// Registers Rigidbody and the colliders with the template component registry, under their class
// names, with their public fields.
void RegisterPhysicsComponents();

}  // namespace engine
