#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

class MeshRenderer;

// Cheap soft shadows: an orthographic shadow camera on this object (looking along its forward)
// draws the casters as a flat silhouette into a single-channel square texture, and the renderer
// projects that texture along the same direction onto the receivers, blurred at the edges.
// Casters are the renderers in mCasters when the owner fills that list each frame (mUseCasterList),
// otherwise every renderer with mCastShadow on a layer of mCasterLayers. Receivers are renderers
// with mReceiveShadow, not casting this frame, on a layer outside mIgnoreReceiverLayers.
class ShadowProjector final : public Component {
public:
    bool mShadowEnabled = true;
    float mSize = 23.0f;      // half the height (and width) of the covered area, world units
    int mTextureSize = 2048;  // pixels on each side of the shadow texture
    float mNearClip = -40.0f;
    float mFarClip = 60.0f;
    int mCasterLayers = 1 << 7;
    int mIgnoreReceiverLayers = 1 << 5;
    bool mUseCasterList = false;
    std::vector<MeshRenderer*> mCasters;
    float mStrength = 0.55f;  // how dark a full shadow is, 0 to 1
    float mSoftness = 2.0f;   // blur of the edges, in shadow-texture mip levels

    static const FieldList& Fields();
    // The first active projector, or null.
    static ShadowProjector* Main();

    // The shadow camera's view-projection (world → clip).
    glm::mat4 ViewProjection() const;

    void OnEnable() override;
    void OnDisable() override;
    ~ShadowProjector() override;
};

}  // namespace engine
