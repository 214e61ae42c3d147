// The UI pass: each canvas's quads in window pixels, batched while the texture and the clip stay
// the same, then the canvas's UI-layer meshes through the UI camera.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Draws the vertices gathered in mUiVertices with one texture, then empties the list for the next
// batch. An empty list returns at once, so RenderUi can flush before its first quad without a
// draw. The UI program and vertex array must already be bound.
void GlRenderer::FlushUiQuads(GLuint texture, bool coverage) {
    if (mUiVertices.empty()) return;
    const size_t bytes = mUiVertices.size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, mUiBuffer);
    // Growth takes the larger of the need and twice the old size: with 6000 bytes held, a need of
    // 7000 allocates 12000 and a need of 20000 allocates 20000. Smaller batches reuse the storage
    // they find.
    if (bytes > mUiCapacity) {
        mUiCapacity = std::max(bytes, mUiCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mUiCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), mUiVertices.data());
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(glGetUniformLocation(mUiProgram, "uCoverage"), coverage ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(mUiVertices.size()));
    ++RenderStats::Last().mUiDrawCalls;
    mUiVertices.clear();
}

// Canvases are drawn in list order, each one's quads first and its meshes over them. The GL state
// is set again for each canvas because DrawUiMeshes changes the depth, culling and blend state.
void GlRenderer::RenderUi(const UiDrawList& list) {
    for (size_t canvas = 0; canvas < list.mCanvases.size(); ++canvas) {
        const UiCanvasDraw& draw = list.mCanvases[canvas];
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(mUiProgram);
        glUniform2f(glGetUniformLocation(mUiProgram, "uScreen"), float(mWidth), float(mHeight));
        glUniform1i(glGetUniformLocation(mUiProgram, "uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(mUiVao);
        mUiVertices.clear();
        GLuint batchTexture = 0;
        bool batchCoverage = false;
        UiClip batchClip;
        bool started = false;
        // Clips count only when there is one for each quad; with another number they are all
        // ignored, which also keeps the index into mQuadClips in range.
        const bool clipped = draw.mQuadClips.size() == draw.mQuads.size();
        for (size_t i = 0; i < draw.mQuads.size(); ++i) {
            const UiQuad& q = draw.mQuads[i];
            const GLuint texture = TextureFor(q.mTexture);
            // Coverage is a uniform and so fixed for a whole draw call, which is why a change of
            // it ends the batch just as a new texture does.
            const bool coverage = q.mTexture && q.mTexture->mChannels == 1;
            const UiClip clip = clipped ? draw.mQuadClips[i] : UiClip{};
            // Two disabled clips are equal whatever their rectangles hold, so unclipped quads are
            // not split into needless batches.
            const bool sameClip =
                clip.mEnabled == batchClip.mEnabled &&
                (!clip.mEnabled || (clip.mMin == batchClip.mMin && clip.mMax == batchClip.mMax));
            if (!started || texture != batchTexture || coverage != batchCoverage || !sameClip) {
                // The flush has to come before the scissor changes: the queued quads belong to the
                // old clip and would otherwise be cut by the new one.
                FlushUiQuads(batchTexture, batchCoverage);
                batchTexture = texture;
                batchCoverage = coverage;
                if (!started || !sameClip) {
                    if (clip.mEnabled) {
                        glEnable(GL_SCISSOR_TEST);
                        // GL measures the scissor box from the bottom of the window, while the
                        // clip's y runs down from the top. In a window 1080 high, a clip from y
                        // 100 to 300 gives a box starting at 780 with height 200. An inverted clip
                        // gets size 0, since glScissor rejects negative sizes.
                        const int x = int(clip.mMin.x), y = int(float(mHeight) - clip.mMax.y);
                        glScissor(x, y, std::max(0, int(clip.mMax.x - clip.mMin.x)),
                                  std::max(0, int(clip.mMax.y - clip.mMin.y)));
                    } else {
                        glDisable(GL_SCISSOR_TEST);
                    }
                }
                batchClip = clip;
                started = true;
            }
            // The corners go round the quad from a at the minimum to c at the maximum, and the two
            // triangles share the a-c diagonal. Culling is off here, so their winding does not
            // matter.
            const UiVertex a{q.mMin, q.mUvMin, q.mColor};
            const UiVertex b{{q.mMax.x, q.mMin.y}, {q.mUvMax.x, q.mUvMin.y}, q.mColor};
            const UiVertex c{q.mMax, q.mUvMax, q.mColor};
            const UiVertex d{{q.mMin.x, q.mMax.y}, {q.mUvMin.x, q.mUvMax.y}, q.mColor};
            mUiVertices.insert(mUiVertices.end(), {a, b, c, a, c, d});
        }
        // The last batch is still queued when the loop ends. The scissor goes off only after it is
        // drawn, and before the meshes, because glClear obeys the scissor as well.
        FlushUiQuads(batchTexture, batchCoverage);
        glDisable(GL_SCISSOR_TEST);
        if (!draw.mMeshes.empty()) DrawUiMeshes(list, canvas);
    }
    glDisable(GL_BLEND);
}

// Sorts the canvas's enabled mesh renderers into batches by mesh and texture, then draws each
// batch with one DrawInstanced call.
void GlRenderer::DrawUiMeshes(const UiDrawList& list, size_t canvas) {
    // The UI camera: orthographic over the canvas's world rectangle, looking along +z.
    const glm::vec2 half = list.mWorldSize * 0.5f;
    const glm::vec2 centre = list.mWorldCenter;
    // With the eye at z -50 and clip distances of 0.1 and 200, meshes between z -49.9 and 150 are
    // visible.
    const glm::vec3 eye(centre, -50.0f);
    const glm::mat4 viewProjection =
        glm::ortho(centre.x - half.x, centre.x + half.x, centre.y - half.y, centre.y + half.y, 0.1f, 200.0f) *
        ViewFromAxes(eye, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    // Only the instances are dropped; the batches stay, so their vectors keep their memory.
    // Batches that get nothing this time are skipped when drawing.
    for (Batch& b : mBatches)
        b.instances.clear();
    for (GameObject* object : list.mCanvases[canvas].mMeshes) {
        if (!object || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            auto* r = dynamic_cast<MeshRenderer*>(component.get());
            if (!r || !r->Enabled()) continue;
            const GlMesh* mesh = MeshFor(r->mShape);
            if (!mesh) continue;
            const GLuint texture = r->mTexture.empty() ? 0 : TextureFor(TextureStore::Get(r->mTexture));
            Batch* batch = nullptr;
            for (Batch& bb : mBatches)
                if (bb.mesh == mesh && bb.texture == texture && !bb.transparent) batch = &bb;
            if (!batch) {
                // The pointer is taken after push_back because growing mBatches may move its
                // elements; it is used for this one renderer only.
                mBatches.push_back({mesh, texture, false, {}});
                batch = &mBatches.back();
            }
            batch->instances.push_back({object->transform().LocalToWorld(), r->mColor,
                                        glm::vec4(r->mEmissive, r->mSpecular, 0.0f, 0.0f)});
        }
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The view has x right, y up and z forward, which mirrors the right-handed meshes: outer faces
    // wound counter-clockwise reach the screen clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // The flag is off only while SetSceneUniforms runs for these meshes, then gets its old value
    // back for later drawing.
    const bool shadowWas = mShadowLive;
    mShadowLive = false;
    SetSceneUniforms(viewProjection, eye);
    mShadowLive = shadowWas;
    for (const Batch& b : mBatches) {
        if (b.instances.empty()) continue;
        // Texture 0 marks a renderer without a texture; the white one stands in for it.
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : mWhiteTexture);
        const int before = RenderStats::Last().mSceneDrawCalls;
        const int trianglesBefore = RenderStats::Last().mTriangles;
        DrawInstanced(*b.mesh, b.instances.data(), b.instances.size());
        // UI meshes count as UI draws, not scene ones.
        RenderStats::Last().mSceneDrawCalls = before;
        RenderStats::Last().mTriangles = trianglesBefore;
        ++RenderStats::Last().mUiDrawCalls;
    }
    // Goes back to the depth, culling and blend state that the quads use; RenderUi turns blending
    // off after the last canvas.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

}  // namespace engine
