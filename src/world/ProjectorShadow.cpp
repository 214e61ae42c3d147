/*
 * Finds the shadow projector to use, hands it this component's settings and, in command-list mode,
 * refills its caster list. LateUpdate drives this each frame: it looks the projector up, attaches
 * a different one when found, applies changed settings, then gathers casters. The public fields
 * are the wanted values, while mProjectorSize and mUseCommandBuf remember what was last applied,
 * so a difference between the two triggers an update.
 */
#include "world/ProjectorShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowProjector.h"
#include "framework/debug/RenderVis.h"

namespace Kestrel {

const engine::FieldList& ProjectorShadow::Fields() {
    // The applied copies are left out of this list because Start fills them from the listed
    // fields.
    static const engine::FieldList fields{{"UseShadow", &ProjectorShadow::UseShadow},
                                          {"ProjectorSize", &ProjectorShadow::ProjectorSize},
                                          {"mRenderTexSize", &ProjectorShadow::mRenderTexSize},
                                          {"mLayerCaster", &ProjectorShadow::mLayerCaster},
                                          {"mLayerIgnoreReceiver", &ProjectorShadow::mLayerIgnoreReceiver},
                                          {"mRenderTarget", &ProjectorShadow::mRenderTarget},
                                          {"UseCommandBuf", &ProjectorShadow::UseCommandBuf},
                                          {"replaceshader", &ProjectorShadow::replaceshader}};
    return fields;
}

engine::ShadowProjector* ProjectorShadow::FindProjector() const {
    // A null result is cached too, so a scene without a projector is not searched again until the
    // structure version or mRenderTarget changes.
    if (mFoundVersion == engine::GameObject::StructureVersion() && mFoundUnder == mRenderTarget)
        return mFound;
    mFoundVersion = engine::GameObject::StructureVersion();
    mFoundUnder = mRenderTarget;
    // Our own object's projector, or the one the shown board brings with its light.
    mFound = gameObject()->GetComponent<engine::ShadowProjector>();
    if (!mFound && mRenderTarget)
        mFound = mRenderTarget->gameObject()->GetComponentInChildren<engine::ShadowProjector>(true);
    return mFound;
}

void ProjectorShadow::Start() {
    engine::Log::Info("ProjectorShadow Start");
    mProjectorSize = ProjectorSize;
    mUseCommandBuf = UseCommandBuf;
    Attach(FindProjector());
}

// The texture size and the ignored receiver layers are passed on only here, so changing those
// fields later has no effect until another projector is attached.
void ProjectorShadow::Attach(engine::ShadowProjector* projector) {
    mProjector = projector;
    if (!mProjector) return;
    mProjector->mTextureSize = mRenderTexSize;
    mProjector->mSize = mProjectorSize;
    mProjector->mIgnoreReceiverLayers = mLayerIgnoreReceiver;
    SwitchCommandBuffer();
}

void ProjectorShadow::SwitchCommandBuffer() {
    if (!mProjector) return;
    mProjector->mCasters.clear();
    mProjector->mUseCasterList = mUseCommandBuf;
    // The two caster sources exclude each other: list mode sets the layer mask to 0, and layer
    // mode leaves the list empty. The default mask, 1 << 7, selects layer 7 alone.
    mProjector->mCasterLayers = mUseCommandBuf ? 0 : mLayerCaster;
}

void ProjectorShadow::LateUpdate() {
    if (engine::ShadowProjector* found = FindProjector(); found != mProjector) Attach(found);
    if (!mProjector) return;
    // Returning here skips the comparisons below, so settings changed while shadows are off are
    // applied in the first frame after they come back on.
    if (!UseShadow) {
        mProjector->SetEnabled(false);
        return;
    }
    mProjector->SetEnabled(true);
    if (ProjectorSize != mProjectorSize) {
        mProjectorSize = ProjectorSize;
        mProjector->mSize = mProjectorSize;
    }
    if (UseCommandBuf != mUseCommandBuf) {
        mUseCommandBuf = UseCommandBuf;
        SwitchCommandBuffer();
    }
    if (mUseCommandBuf) FillCommandBuffer();
}

void ProjectorShadow::FillCommandBuffer() {
    if (!mRenderTarget || !mProjector) return;
    // The lists keep their room from frame to frame, so steady play allocates nothing here.
    mProjector->mCasters.clear();
    mMarks.clear();
    mRenderTarget->gameObject()->GetComponentsInChildren(mMarks);
    for (const RenderVis* mark : mMarks) {
        // A disabled mark contributes nothing from its subtree, even where the renderers
        // themselves are enabled.
        if (!mark->Enabled()) continue;
        mRenderers.clear();
        mark->gameObject()->GetComponentsInChildren(mRenderers);
        for (engine::MeshRenderer* renderer : mRenderers)
            if (renderer->Enabled()) mProjector->mCasters.push_back(renderer);
    }
}

}  // namespace Kestrel
