#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/TemplateFields.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace engine {
class MeshRenderer;
class ShadowProjector;
}  // namespace engine

namespace Kestrel {

class RenderVis;

// Cheap soft shadows: the engine's shadow projector draws the casters as a flat silhouette into a
// small single-channel texture from an orthographic camera and projects it onto the scene in front
// of it. The projector is the one on this object or, without one, the one the shown board brings
// under mRenderTarget (each factory lights its board its own way). Casters are either the renderers
// under mRenderTarget marked by RenderVis (the command list, rebuilt each frame) or every renderer
// on the layers of mLayerCaster. Switched by UseShadow only.
class ProjectorShadow : public OrnSingletonMonoBehavior<ProjectorShadow> {
public:
    bool UseShadow = true;
    float ProjectorSize = 23.0f;
    int32_t mRenderTexSize = 2048;
    int32_t mLayerCaster = 1 << 7;
    int32_t mLayerIgnoreReceiver = 1 << 5;
    engine::Transform* mRenderTarget = nullptr;
    bool UseCommandBuf = true;
    std::string replaceshader = "Silhouette";

    float mProjectorSize = 0.0f;
    bool mUseCommandBuf = false;
    engine::ShadowProjector* mProjector = nullptr;

    static const engine::FieldList& Fields();

    void Start() override;
    void LateUpdate() override;
    void SwitchCommandBuffer();
    void FillCommandBuffer();

private:
    // Searched again only when the tree or mRenderTarget changed: asked every frame.
    engine::ShadowProjector* FindProjector() const;
    mutable uint64_t mFoundVersion = ~uint64_t(0);
    mutable const engine::Transform* mFoundUnder = nullptr;
    mutable engine::ShadowProjector* mFound = nullptr;
    // Gives a projector met for the first time the settings.
    void Attach(engine::ShadowProjector* projector);
    std::vector<RenderVis*> mMarks;
    std::vector<engine::MeshRenderer*> mRenderers;
};

}  // namespace Kestrel
