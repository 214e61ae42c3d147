#pragma once

namespace engine {

// Registers the renderer's components (MeshRenderer, Camera, TextMesh, SpriteMesh, Light,
// ShadowProjector) with the template component registry, with their fields.
void RegisterRenderComponents();

}  // namespace engine
