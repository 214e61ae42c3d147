#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// A byte offset into a bound buffer, as GL's pointer arguments take it.
inline const void* GlOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

class Camera;
class ShadowProjector;
struct TextureData;
struct UiDrawList;

// The renderer of a window, on OpenGL 3.3 core or OpenGL ES 3.0 (the same calls and programs): each frame, in
// the render phase, the shadow pass, every camera's scene (background, instanced mesh batches, tubes,
// billboards: texts and particles) into a multisampled buffer at the render scale, then the UI canvases at
// full size, then the overlay (the debug panel). Needs the window's GL context current on this thread.
class GlRenderer final : public FrameHook {
public:
    explicit GlRenderer(App& app);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs and makes the meshes; false (logged) when GL lacks what it needs.
    bool Init(int drawableWidth, int drawableHeight);
    void SetDrawableSize(int width, int height);
    // Drawn last, over the UI, into the window (the debug panel).
    void SetOverlay(std::function<void()> overlay) { mOverlay = std::move(overlay); }

    void OnFrame(FramePhase phase, float dt) override;
    void RenderFrame();

    int MsaaSamples() const { return mSamples; }
    bool IsEs() const { return mEs; }

private:
    struct GlMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;   // linear rgb, alpha
        glm::vec4 params;  // emissive, specular, receives shadow, unused
    };
    struct Batch {
        const GlMesh* mesh = nullptr;
        GLuint texture = 0;
        bool transparent = false;
        std::vector<Instance> instances;
    };
    struct TubeCache {
        GlMesh mesh;
        std::vector<glm::vec3> controlPoints;
        uint64_t stamp = 0;
        float radius = 0.0f;
        int64_t lastUsedFrame = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0, channels = 0;  // a new picture at a freed one's address differs here
    };
    struct BillboardVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;  // sRGB, straight alpha
        glm::vec4 extra;  // kind (0 glyph, 1 soft dot, 2 picture), outline alpha, unused, unused
    };
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct FrameItem {
        MeshRenderer* renderer;
        glm::mat4 model;
        bool casting;
    };

    // Set-up
    GLuint Compile(const char* vertex, const char* fragment, const char* name);
    GlMesh Upload(const MeshData& mesh);
    void Release(GlMesh& mesh);
    void EnsureSceneTargets(int width, int height);
    // False when the GL cannot render into a one-channel texture: shadows are then left out.
    bool EnsureShadowTarget(int size);
    GLuint TextureFor(const TextureData* texture);

    // Scene
    void GatherFrame();
    void RenderShadows(ShadowProjector& projector);
    void RenderCamera(Camera& camera, bool first, int width, int height);
    void DrawBackground(const TextureData* picture);
    void CollectBatches(int cullingMask);
    void DrawBatches(const glm::mat4& viewProjection, const glm::vec3& eye, bool transparent);
    void DrawTubes(int cullingMask, const glm::mat4& viewProjection, const glm::vec3& eye);
    const GlMesh* MeshFor(MeshShape shape) const;
    const GlMesh* TubeFor(MeshRenderer& renderer);
    void SetSceneUniforms(const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawInstanced(const GlMesh& mesh, const Instance* instances, size_t count);
    void DrawBillboards(const Camera& camera, const glm::mat4& viewProjection);

    // UI
    void RenderUi(const UiDrawList& list);
    void FlushUiQuads(GLuint texture, bool coverage);
    void DrawUiMeshes(const UiDrawList& list, size_t canvas);

    // GPU timing
    void BeginGpuTimer();
    void EndGpuTimer();

    App& mApp;
    bool mReady = false;
    bool mEs = false;  // an OpenGL ES context (the phone's API) rather than desktop core
    int mWidth = 0, mHeight = 0;
    int mSamples = 0;
    std::function<void()> mOverlay;

    GLuint mSceneProgram = 0, mShadowProgram = 0, mBackgroundProgram = 0, mBillboardProgram = 0,
           mUiProgram = 0;
    std::array<GlMesh, 7> mMeshes{};
    GLuint mInstanceBuffer = 0;
    size_t mInstanceCapacity = 0;
    GLuint mEmptyVao = 0;
    GLuint mWhiteTexture = 0;

    GLuint mSceneFbo = 0, mSceneColor = 0, mSceneDepth = 0;
    GLuint mResolveFbo = 0, mResolveColor = 0;
    int mSceneWidth = 0, mSceneHeight = 0;
    GLuint mShadowFbo = 0, mShadowTexture = 0;
    int mShadowSize = 0;
    bool mShadowUsable = true;  // false once the shadow texture proved unusable on this GL
    bool mShadowLive = false;
    glm::mat4 mShadowMatrix{1.0f};
    float mShadowStrength = 0.0f;
    float mShadowSoftness = 0.0f;
    int mIgnoreReceiverLayers = 0;

    glm::vec3 mLightDirection{0.0f};
    glm::vec3 mLightColor{1.0f};
    glm::vec3 mAmbient{0.3f};

    std::vector<Camera*> mCameras;
    std::vector<FrameItem> mItems;
    std::vector<Batch> mBatches;
    std::unordered_map<const MeshRenderer*, TubeCache> mTubes;
    std::vector<glm::vec3> mTubePoints;
    MeshData mTubeScratch;
    std::unordered_map<const TextureData*, GpuTexture> mTextures;
    std::vector<const MeshRenderer*> mStaleTubes;

    GLuint mBillboardVao = 0, mBillboardBuffer = 0;
    size_t mBillboardCapacity = 0;
    std::vector<BillboardVertex> mBillboards;

    GLuint mUiVao = 0, mUiBuffer = 0;
    size_t mUiCapacity = 0;
    std::vector<UiVertex> mUiVertices;

    std::array<GLuint, 4> mTimerQueries{};
    std::array<bool, 4> mTimerPending{};
    int mTimerIndex = 0;
    int mTimerSamples = 0;
    bool mTimerAvailable = false;
    int64_t mFrame = 0;
};

}  // namespace engine
