// The scene passes of the renderer: the shadow silhouettes, each camera's background, instanced
// mesh batches and tubes.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ShadowProjector.h"
#include "engine/render/TextureStore.h"
#include "engine/spline/Spline.h"

namespace engine {
namespace {

glm::vec3 ToLinear(const glm::vec4& c) {
    auto f = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return {f(c.r), f(c.g), f(c.b)};
}

// A mask holds one bit per layer: 5 accepts layers 0 and 2. The range test comes first because
// shifting by a negative count, or by 32 or more, is undefined.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// Spacing of the sample points along a tube's spline, so a smaller step means smoother bends and
// more triangles.
constexpr float kTubeStep = 0.12f;
constexpr int kTubeSides = 10;

}  // namespace

// Tubes have no shared mesh; TubeFor builds theirs. Null is an expected answer here, and callers
// take it as a renderer to skip.
const GlRenderer::GlMesh* GlRenderer::MeshFor(MeshShape shape) const {
    const size_t i = size_t(shape);
    if (shape == MeshShape::Tube || i >= mMeshes.size()) return nullptr;
    return &mMeshes[i];
}

// Takes the frame's snapshot of renderers and light. It has to run before RenderShadows, which
// marks casters in these items, and before RenderCamera, which reads them. The model matrices are
// computed once here and shared by the shadow pass and the cameras.
void GlRenderer::GatherFrame() {
    mItems.clear();
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        // Tube meshes are built from points sampled along the spline, so the renderer's own
        // transform must not be applied on top.
        const glm::mat4 model = renderer->mShape == MeshShape::Tube
                                    ? glm::mat4(1.0f)
                                    : renderer->gameObject()->transform().LocalToWorld();
        mItems.push_back({renderer, model, false});
    }
    // The direction is the way the light travels; the scene shader negates it to point at the
    // light. Negative intensity counts as zero. With no active main light, the fixed values below
    // keep the scene lit.
    if (Light* light = Light::Main(); light && light->IsActiveAndEnabled()) {
        mLightDirection = glm::normalize(light->gameObject()->transform().Forward());
        mLightColor = ToLinear(light->mColor) * std::max(light->mIntensity, 0.0f);
        mAmbient = ToLinear(light->mAmbient);
    } else {
        mLightDirection = glm::normalize(glm::vec3(0.45f, -0.6f, 0.65f));
        mLightColor = glm::vec3(0.95f);
        mAmbient = ToLinear(glm::vec4(0.42f, 0.44f, 0.5f, 1.0f));
    }
}

// Uploads the instances to the shared stream buffer and draws them in one call. The caller must
// already have set the program, textures and render state.
void GlRenderer::DrawInstanced(const GlMesh& mesh, const Instance* instances, size_t count) {
    if (count == 0 || !mesh.vao) return;
    const size_t bytes = count * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    // Growth at least doubles the buffer, so slowly rising counts do not reallocate each time. At
    // 96 bytes an instance, 100 instances need 9600 bytes; a capacity of 6144 grows to 12288.
    if (bytes > mInstanceCapacity) {
        mInstanceCapacity = std::max(bytes, mInstanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mInstanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances);
    glBindVertexArray(mesh.vao);
    // Attribute pointers record the buffer bound at the time of the call and belong to the bound
    // vertex array, hence this order. A mat4 attribute takes four locations, one per column: 3 to
    // 6, then colour at 7 and params at 8, matching the layout in kSceneVertex.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              GlOffset(offsetof(Instance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), GlOffset(offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), GlOffset(offsetof(Instance, params)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    RenderStats& stats = RenderStats::Last();
    ++stats.mSceneDrawCalls;
    stats.mTriangles += int(size_t(mesh.indexCount / 3) * count);
}

// Draws the casters as flat white silhouettes on black and keeps the matrix and settings that
// SetSceneUniforms later hands to the scene shader. When the target cannot be made it returns
// before touching that state.
void GlRenderer::RenderShadows(ShadowProjector& projector) {
    const int size = std::clamp(projector.mTextureSize, 64, 4096);
    if (!EnsureShadowTarget(size)) return;
    // Casters: the owner's list, or the renderers of the caster layers.
    for (Batch& b : mBatches)
        b.instances.clear();
    // Marks the item as casting, which later stops it receiving the shadow in CollectBatches.
    // Tubes have no entry in MeshFor, so they do not cast.
    auto addCaster = [&](FrameItem& item) {
        const GlMesh* mesh = MeshFor(item.renderer->mShape);
        if (!mesh) return;
        item.casting = true;
        Batch* batch = nullptr;
        for (Batch& b : mBatches)
            if (b.mesh == mesh && b.texture == 0 && !b.transparent) batch = &b;
        if (!batch) {
            mBatches.push_back({mesh, 0, false, {}});
            batch = &mBatches.back();
            batch->instances.reserve(256);
        }
        // The shadow program reads just the model matrix; colour and params are filler that keeps
        // the instance layout the same.
        batch->instances.push_back({item.model, glm::vec4(1.0f), glm::vec4(0.0f)});
    };
    // With a caster list, membership alone decides: the renderer's cast flag and its layer are not
    // consulted.
    if (projector.mUseCasterList) {
        for (FrameItem& item : mItems)
            if (std::find(projector.mCasters.begin(), projector.mCasters.end(), item.renderer) !=
                projector.mCasters.end())
                addCaster(item);
    } else {
        for (FrameItem& item : mItems)
            if (item.renderer->mCastShadow &&
                InMask(projector.mCasterLayers, item.renderer->gameObject()->Layer()))
                addCaster(item);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mShadowFbo);
    glViewport(0, 0, size, size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A silhouette needs no depth or facing: overlapping casters write the same white, and back
    // faces fill the same outline.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(mShadowProgram);
    mShadowMatrix = projector.ViewProjection();
    glUniformMatrix4fv(glGetUniformLocation(mShadowProgram, "uViewProjection"), 1, GL_FALSE,
                       &mShadowMatrix[0][0]);
    for (Batch& b : mBatches)
        DrawInstanced(*b.mesh, b.instances.data(), b.instances.size());
    // The scene shader blurs by reading coarser mip levels, so these must be rebuilt after the
    // casters are drawn.
    glBindTexture(GL_TEXTURE_2D, mShadowTexture);
    glGenerateMipmap(GL_TEXTURE_2D);
    mShadowLive = true;
    mShadowStrength = std::clamp(projector.mStrength, 0.0f, 1.0f);
    // Softness doubles as a mip level in the shader. The smallest target, 64 texels wide, has
    // levels 0 to 6, so the upper limit still names an existing level.
    mShadowSoftness = std::clamp(projector.mSoftness, 0.0f, 6.0f);
    mIgnoreReceiverLayers = projector.mIgnoreReceiverLayers;
}

// Fills the target with the picture and leaves the depth buffer alone, since a disabled depth test
// also stops depth writes. RenderCamera sets its own depth and culling state afterwards.
void GlRenderer::DrawBackground(const TextureData* picture) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(mBackgroundProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(picture));
    glUniform1i(glGetUniformLocation(mBackgroundProgram, "uTexture"), 0);
    // The vertex shader derives its three corners from the vertex index, but a core context still
    // needs a vertex array bound to draw.
    glBindVertexArray(mEmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++RenderStats::Last().mSceneDrawCalls;
}

// Draws one camera over what earlier cameras left in the target: clear, opaque batches, tubes,
// transparent batches, then billboards. Depth writes must be on at entry, because glClear obeys
// the depth mask; the end of this method turns them back on.
void GlRenderer::RenderCamera(Camera& camera, bool first, int width, int height) {
    const glm::vec4 c = camera.mBackgroundColor;
    const TextureData* picture = camera.mClearFlags == CameraClear::Background
                                     ? TextureStore::Get(camera.mBackgroundTexture)
                                     : nullptr;
    // A background camera whose picture is not found falls back to its plain colour.
    if (camera.mClearFlags == CameraClear::Color ||
        (camera.mClearFlags == CameraClear::Background && !picture)) {
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Later cameras that do not clear colour draw over the earlier image. The first has
        // nothing beneath it, so it starts from black instead of stale pixels.
        if (first) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
        if (picture) DrawBackground(picture);
    }

    const glm::mat4 viewProjection =
        camera.ProjectionMatrix(camera.Aspect(float(width), float(height))) * camera.ViewMatrix();
    const glm::vec3 eye = camera.gameObject()->transform().Position();
    CollectBatches(camera.mCullingMask);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // The view keeps +x on the screen's right, which mirrors GL's handedness: front faces wind
    // clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    SetSceneUniforms(viewProjection, eye);
    DrawBatches(viewProjection, eye, false);
    DrawTubes(camera.mCullingMask, viewProjection, eye);
    // The separate alpha factors keep an opaque target opaque: source alpha 0.3 over 1 gives 0.3 +
    // 1 * 0.7 = 1.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not cut
    // out each other or the billboards drawn after them.
    glDepthMask(GL_FALSE);
    DrawBatches(viewProjection, eye, true);
    glDisable(GL_CULL_FACE);
    DrawBillboards(camera, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Groups the visible items by mesh, texture and transparency, so each group takes one draw.
// Emptied batches stay in the list, which keeps their instance storage for the next camera or
// frame.
void GlRenderer::CollectBatches(int cullingMask) {
    for (Batch& b : mBatches)
        b.instances.clear();
    for (const FrameItem& item : mItems) {
        MeshRenderer& r = *item.renderer;
        if (!InMask(cullingMask, r.gameObject()->Layer())) continue;
        const GlMesh* mesh = MeshFor(r.mShape);
        if (!mesh) continue;
        const GLuint texture = r.mTexture.empty() ? 0 : TextureFor(TextureStore::Get(r.mTexture));
        // An alpha of 0.999 or more counts as opaque and goes to the pass that writes depth. Alpha
        // in the texture plays no part in this choice.
        const bool transparent = r.mColor.a < 0.999f;
        Batch* batch = nullptr;
        for (Batch& b : mBatches)
            if (b.mesh == mesh && b.texture == texture && b.transparent == transparent) {
                batch = &b;
                break;
            }
        if (!batch) {
            mBatches.push_back({mesh, texture, transparent, {}});
            batch = &mBatches.back();
            batch->instances.reserve(256);
        }
        // The shadow texture holds no depth, so a caster that also received would be darkened by
        // its own silhouette.
        const bool receives =
            r.mReceiveShadow && !item.casting && !InMask(mIgnoreReceiverLayers, r.gameObject()->Layer());
        batch->instances.push_back(
            {item.model, r.mColor, glm::vec4(r.mEmissive, r.mSpecular, receives ? 1.0f : 0.0f, 0.0f)});
    }
}

// Makes the scene program current and loads the values shared by the batches and tubes that
// follow, so it must run before either is drawn.
void GlRenderer::SetSceneUniforms(const glm::mat4& viewProjection, const glm::vec3& eye) {
    glUseProgram(mSceneProgram);
    auto at = [&](const char* name) { return glGetUniformLocation(mSceneProgram, name); };
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(at("uShadowMatrix"), 1, GL_FALSE, &mShadowMatrix[0][0]);
    glUniform3fv(at("uEye"), 1, &eye[0]);
    glUniform3fv(at("uLightDirection"), 1, &mLightDirection[0]);
    glUniform3fv(at("uLightColor"), 1, &mLightColor[0]);
    glUniform3fv(at("uAmbient"), 1, &mAmbient[0]);
    glUniform1i(at("uTexture"), 0);
    glUniform1i(at("uShadowTexture"), 1);
    glUniform1i(at("uShadowOn"), mShadowLive ? 1 : 0);
    glUniform1f(at("uShadowStrength"), mShadowStrength);
    glUniform1f(at("uShadowSoftness"), mShadowSoftness);
    // Unit 1 gets the white texture when there is no shadow, so the sampler still has something
    // valid bound. Unit 0 is made active again because the draws that follow bind their textures
    // without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mShadowLive ? mShadowTexture : mWhiteTexture);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawBatches(const glm::mat4&, const glm::vec3&, bool transparent) {
    for (const Batch& b : mBatches) {
        if (b.transparent != transparent || b.instances.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : mWhiteTexture);
        DrawInstanced(*b.mesh, b.instances.data(), b.instances.size());
    }
}

// Returns the renderer's cached tube, rebuilding it when the transform stamp, radius or control
// points differ from those stored. Fewer than two control points give no tube. The use is noted
// with the frame number even when nothing is rebuilt.
const GlRenderer::GlMesh* GlRenderer::TubeFor(MeshRenderer& renderer) {
    Spline* spline = renderer.TubeSpline();
    if (!spline || spline->mControlPoints.size() < 2) return nullptr;
    TubeCache& cache = mTubes[&renderer];
    cache.lastUsedFrame = mFrame;
    const uint64_t stamp = spline->gameObject()->transform().HierarchyStamp();
    const float radius = std::max(renderer.mTubeRadius, 0.001f);
    if (cache.mesh.vao && cache.stamp == stamp && cache.radius == radius &&
        cache.controlPoints == spline->mControlPoints)
        return &cache.mesh;
    cache.stamp = stamp;
    cache.radius = radius;
    cache.controlPoints = spline->mControlPoints;
    const float length = spline->Length();
    // A length of 1 gives ceil(8.33) = 9 steps and so 10 points, both ends included. A zero length
    // still gives one step, which keeps the division below valid; very long splines stop at 4096
    // steps and get longer ones.
    const int steps = std::clamp(int(std::ceil(length / kTubeStep)), 1, 4096);
    mTubePoints.clear();
    for (int i = 0; i <= steps; ++i)
        mTubePoints.push_back(spline->PointAtDistance(length * float(i) / float(steps)));
    mTubeScratch.Clear();
    AppendTubeMesh(mTubePoints, radius, kTubeSides, mTubeScratch);
    // The old GL objects must go before the handle is overwritten, or they would leak.
    Release(cache.mesh);
    cache.mesh = Upload(mTubeScratch);
    return &cache.mesh;
}

// Each tube has its own mesh, so it is drawn as a single instance instead of through the batches.
// The casting flag is not tested because RenderShadows does not mark tubes.
void GlRenderer::DrawTubes(int cullingMask, const glm::mat4&, const glm::vec3&) {
    glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
    for (const FrameItem& item : mItems) {
        MeshRenderer& r = *item.renderer;
        if (r.mShape != MeshShape::Tube || !InMask(cullingMask, r.gameObject()->Layer())) continue;
        const GlMesh* mesh = TubeFor(r);
        if (!mesh) continue;
        const bool receives = r.mReceiveShadow && !InMask(mIgnoreReceiverLayers, r.gameObject()->Layer());
        const Instance instance{glm::mat4(1.0f), r.mColor,
                                glm::vec4(r.mEmissive, r.mSpecular, receives ? 1.0f : 0.0f, 0.0f)};
        DrawInstanced(*mesh, &instance, 1);
    }
}

}  // namespace engine
