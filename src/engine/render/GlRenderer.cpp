/*
 * Draws the whole frame with OpenGL whenever the App reaches its Render phase. Init needs a
 * current context and builds the programs, meshes and buffers; until it succeeds, RenderFrame
 * returns at once. A frame renders shadows, then the cameras into an offscreen scene buffer that
 * may be smaller than the window, copies that to the window, and draws the UI and overlay on top
 * at full size. Render targets and textures are made on first use and rebuilt when their size or
 * content changes. A ring of timer queries measures the GPU time into RenderStats.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ShadowProjector.h"
#include "engine/render/TextureData.h"
#include "engine/render/UiDrawSource.h"

namespace engine {
namespace {

// Timer results of the first frames on a software GPU are meaningless.
constexpr int kDroppedTimerSamples = 8;
// An upper bound: Init lowers it to what the GL offers.
constexpr int kWantedSamples = 4;

}  // namespace

// Makes no GL calls, so the renderer can be constructed before a context exists.
GlRenderer::GlRenderer(App& app) : mApp(app) {
    mApp.AddHook(FramePhase::Render, this);
}

// The GL context must still be current here when Init succeeded. Targets that were never created
// have the name 0, which the glDelete calls ignore.
GlRenderer::~GlRenderer() {
    mApp.RemoveHook(FramePhase::Render, this);
    if (!mReady) return;
    for (GlMesh& m : mMeshes)
        Release(m);
    for (auto& [_, tube] : mTubes)
        Release(tube.mesh);
    for (auto& [_, texture] : mTextures)
        glDeleteTextures(1, &texture.id);
    GLuint programs[] = {mSceneProgram, mShadowProgram, mBackgroundProgram, mBillboardProgram, mUiProgram};
    for (GLuint p : programs)
        glDeleteProgram(p);
    GLuint buffers[] = {mInstanceBuffer, mBillboardBuffer, mUiBuffer};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {mEmptyVao, mBillboardVao, mUiVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &mWhiteTexture);
    glDeleteFramebuffers(1, &mSceneFbo);
    glDeleteFramebuffers(1, &mResolveFbo);
    glDeleteFramebuffers(1, &mShadowFbo);
    glDeleteRenderbuffers(1, &mSceneColor);
    glDeleteRenderbuffers(1, &mSceneDepth);
    glDeleteTextures(1, &mResolveColor);
    glDeleteTextures(1, &mShadowTexture);
    if (mTimerAvailable) glDeleteQueries(GLsizei(mTimerQueries.size()), mTimerQueries.data());
}

// Returns 0 after logging when a stage or the link fails. Each stage is compiled from two strings,
// the version header for desktop or ES followed by the shared body, so one shader source serves
// both APIs. mEs must therefore be set before the first call.
GLuint GlRenderer::Compile(const char* vertex, const char* fragment, const char* name) {
    auto stage = [&](GLenum kind, const char* source) -> GLuint {
        GLuint shader = glCreateShader(kind);
        const char* parts[] = {shaders::VersionHeader(mEs), source};
        glShaderSource(shader, 2, parts, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            Log::Error("renderer: the {} {} shader does not compile: {}", name,
                       kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    };
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = stage(GL_VERTEX_SHADER, vertex);
    GLuint fs = stage(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion; it goes away with the program, which leaves
    // the program as the one name to keep.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("renderer: the {} program does not link: {}", name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Copies the mesh into static buffers and records its layout in a vertex array. Each attribute
// pointer captures the array buffer bound at that moment, so the vertex buffer has to be bound
// before the pointers are set.
GlRenderer::GlMesh GlRenderer::Upload(const MeshData& data) {
    GlMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.mVertices.size() * sizeof(MeshVertex)),
                 data.mVertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          GlOffset(offsetof(MeshVertex, mPosition)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          GlOffset(offsetof(MeshVertex, mNormal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), GlOffset(offsetof(MeshVertex, mUv)));
    // The index buffer binding is part of the vertex array's state, so it is made while mesh.vao
    // is bound and must not be unbound before the vertex array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.mIndices.size() * sizeof(uint32_t)),
                 data.mIndices.data(), GL_STATIC_DRAW);
    // Locations 3 to 8 advance once per instance instead of once per vertex. They get no pointer
    // here, so a draw has to point them at instance data first.
    for (GLuint loc = 3; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    mesh.indexCount = GLsizei(data.mIndices.size());
    return mesh;
}

// Resetting the struct forgets the deleted names, so they cannot be bound or deleted again.
void GlRenderer::Release(GlMesh& mesh) {
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
    mesh = GlMesh{};
}

// Call with the GL context current. A second call after success returns true and changes nothing;
// mReady is set only once everything below has been created.
bool GlRenderer::Init(int drawableWidth, int drawableHeight) {
    if (mReady) return true;
    mEs = !epoxy_is_desktop_gl();
    // epoxy packs the version as major times ten plus minor: 3.3 is 33, and ES 3.0 is 30.
    const int version = epoxy_gl_version();
    const int needed = mEs ? 30 : 33;
    if (version < needed) {
        Log::Error("renderer: OpenGL {}{}.{} is below the {}.{} it needs", mEs ? "ES " : "", version / 10,
                   version % 10, needed / 10, needed % 10);
        return false;
    }
    mSceneProgram = Compile(shaders::kSceneVertex, shaders::kSceneFragment, "scene");
    mShadowProgram = Compile(shaders::kShadowVertex, shaders::kShadowFragment, "shadow");
    mBackgroundProgram = Compile(shaders::kBackgroundVertex, shaders::kBackgroundFragment, "background");
    mBillboardProgram = Compile(shaders::kBillboardVertex, shaders::kBillboardFragment, "billboard");
    mUiProgram = Compile(shaders::kUiVertex, shaders::kUiFragment, "ui");
    // All five programs are required. With one missing, mReady stays false and no frame is drawn.
    if (!mSceneProgram || !mShadowProgram || !mBackgroundProgram || !mBillboardProgram || !mUiProgram)
        return false;

    mMeshes[size_t(MeshShape::Sphere)] = Upload(MakeSphereMesh());
    mMeshes[size_t(MeshShape::Box)] = Upload(MakeBoxMesh());
    mMeshes[size_t(MeshShape::Cylinder)] = Upload(MakeCylinderMesh());
    mMeshes[size_t(MeshShape::Capsule)] = Upload(MakeCapsuleMesh());
    mMeshes[size_t(MeshShape::Ring)] = Upload(MakeRingMesh());
    mMeshes[size_t(MeshShape::Quad)] = Upload(MakeQuadMesh());
    glGenBuffers(1, &mInstanceBuffer);
    // A core context refuses to draw with no vertex array bound, even for a shader that reads no
    // attributes; this one is left without any.
    glGenVertexArrays(1, &mEmptyVao);

    // A single opaque white texel, which leaves a colour multiplied by it unchanged. TextureFor
    // hands it out when there is no usable texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhiteTexture);
    glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mip levels; with only level 0 present the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Only the layout is set up here. The vertex array remembers the buffer's name, so vertices
    // uploaded into that buffer later are found without setting the pointers again.
    glGenVertexArrays(1, &mBillboardVao);
    glGenBuffers(1, &mBillboardBuffer);
    glBindVertexArray(mBillboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBillboardBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          GlOffset(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          GlOffset(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          GlOffset(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          GlOffset(offsetof(BillboardVertex, extra)));

    // Same arrangement as the billboards, but positions have two components.
    glGenVertexArrays(1, &mUiVao);
    glGenBuffers(1, &mUiBuffer);
    glBindVertexArray(mUiVao);
    glBindBuffer(GL_ARRAY_BUFFER, mUiBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a maximum of 8 this gives 4, with 2 it gives 2. A result of 1 is turned into 0, the
    // value the rest of the code reads as no multisampling.
    mSamples = std::min(kWantedSamples, int(maxSamples));
    if (mSamples < 2) mSamples = 0;

    // ES has GPU timers only through an extension (most phones have it); without one the governor
    // reads no GPU time and keeps its level.
    mTimerAvailable = mEs ? epoxy_has_gl_extension("GL_EXT_disjoint_timer_query")
                          : version >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
    // One query per slot of the ring that BeginGpuTimer and EndGpuTimer walk through.
    if (mTimerAvailable) glGenQueries(GLsizei(mTimerQueries.size()), mTimerQueries.data());

    // Room for a busy board up front, so steady play does not grow the lists frame by frame.
    mItems.reserve(1024);
    mBatches.reserve(32);
    // At two triangles, or six vertices, per quad, each of these lists has room for 2048 quads
    // before it must grow.
    mBillboards.reserve(6 * 2048);
    mUiVertices.reserve(6 * 2048);
    mCameras.reserve(8);

    mReady = true;
    SetDrawableSize(drawableWidth, drawableHeight);
    Log::Info(
        "renderer: {} on {}, {}x MSAA, GPU timer {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)), mSamples, mTimerAvailable ? "on" : "off");
    return true;
}

// Clamped to at least one pixel, so a window that reports a zero size never leads to empty render
// targets.
void GlRenderer::SetDrawableSize(int width, int height) {
    mWidth = std::max(width, 1);
    mHeight = std::max(height, 1);
}

// Makes the multisampled scene buffer and the single-sample resolve texture at the given size. The
// GL names are created once; a new size only replaces their storage. When it rebuilds, it ends
// with framebuffer 0 bound, so the caller has to bind the scene buffer afterwards.
void GlRenderer::EnsureSceneTargets(int width, int height) {
    if (mSceneFbo && width == mSceneWidth && height == mSceneHeight) return;
    mSceneWidth = width;
    mSceneHeight = height;
    if (!mSceneFbo) {
        glGenFramebuffers(1, &mSceneFbo);
        glGenRenderbuffers(1, &mSceneColor);
        glGenRenderbuffers(1, &mSceneDepth);
        glGenFramebuffers(1, &mResolveFbo);
        glGenTextures(1, &mResolveColor);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, mSceneColor);
    // Colour and depth need the same sample count for the framebuffer to be complete. A count of 0
    // gives ordinary single-sample storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, mSceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mSceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mSceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && mSamples > 0) {
        // Some GLs (ES among them) refuse a sample count for a format: draw without MSAA.
        Log::Warn("renderer: the {}x MSAA scene buffer of {}x{} is not complete; drawing without MSAA",
                  mSamples, width, height);
        mSamples = 0;
        // Forgetting the stored width defeats the early return above, since a requested width is
        // at least 1. The repeat runs with mSamples at 0, which this branch excludes, so it
        // recurses only once.
        mSceneWidth = 0;
        EnsureSceneTargets(width, height);
        return;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("renderer: the scene buffer of {}x{} is not complete", width, height);
    // Blits with several samples per pixel cannot scale, so this texture takes the resolved
    // picture at scene size before it is stretched.
    glBindTexture(GL_TEXTURE_2D, mResolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, mResolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mResolveColor, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns whether shadows can be drawn at this size. A refusal by the GL is remembered in
// mShadowUsable, so later frames neither retry nor log the warning again.
bool GlRenderer::EnsureShadowTarget(int size) {
    if (!mShadowUsable) return false;
    if (mShadowFbo && size == mShadowSize) return true;
    mShadowSize = size;
    if (!mShadowFbo) {
        glGenFramebuffers(1, &mShadowFbo);
        glGenTextures(1, &mShadowTexture);
    }
    glBindTexture(GL_TEXTURE_2D, mShadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The trilinear filter needs the whole mip chain for a complete texture, and this call
    // allocates it. The base level has no data yet, so the levels mean nothing until a shadow is
    // drawn and they are generated anew.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindFramebuffer(GL_FRAMEBUFFER, mShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mShadowTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warn(
            "renderer: this GL cannot render the {}x{} shadow texture; the board is drawn without shadows",
            size, size);
        mShadowUsable = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return mShadowUsable;
}

// Uploads a texture on first use and keeps it under the TextureData's address. It is uploaded
// again only when the version, size or channel count differs, so pixels edited in place need a new
// mVersion to show up. Null, empty, too short or otherwise unusable data yields the white texture
// instead of failing.
GLuint GlRenderer::TextureFor(const TextureData* texture) {
    if (!texture || texture->mWidth <= 0 || texture->mHeight <= 0) return mWhiteTexture;
    // Each factor is widened first, so the product is not computed in int. A 256x256 texture of 4
    // channels needs 262144 bytes.
    const size_t needed = size_t(texture->mWidth) * size_t(texture->mHeight) * size_t(texture->mChannels);
    if ((texture->mChannels != 1 && texture->mChannels != 4) || texture->mPixels.size() < needed)
        return mWhiteTexture;
    GpuTexture& gpu = mTextures[texture];
    if (gpu.id && gpu.version == texture->mVersion && gpu.width == texture->mWidth &&
        gpu.height == texture->mHeight && gpu.channels == texture->mChannels)
        return gpu.id;
    // An entry being refreshed keeps its GL name and only gets new storage.
    if (!gpu.id) glGenTextures(1, &gpu.id);
    gpu.version = texture->mVersion;
    gpu.width = texture->mWidth;
    gpu.height = texture->mHeight;
    gpu.channels = texture->mChannels;
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // The rows are tightly packed. At the default alignment of 4, a one-channel image 5 pixels
    // wide would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = texture->mChannels == 1;
    // One-channel images are stored as red alone, so a shader samples them as (r, 0, 0, 1) and has
    // to take the coverage from red.
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, texture->mWidth, texture->mHeight, 0,
                 coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->mPixels.data());
    // Both minifying filters below read mip levels, so these are rebuilt with each upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->mLinearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture->mLinearFilter ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gpu.id;
}

void GlRenderer::OnFrame(FramePhase phase, float) {
    if (phase == FramePhase::Render) RenderFrame();
}

void GlRenderer::RenderFrame() {
    if (!mReady) return;
    ++mFrame;
    // The size is read again each frame, so a resized window takes effect on the next frame
    // without a separate call.
    SetDrawableSize(Screen::Width(), Screen::Height());
    RenderStats& stats = RenderStats::Last();
    stats.mSceneDrawCalls = 0;
    stats.mUiDrawCalls = 0;
    stats.mTriangles = 0;
    // Started ahead of the shadow pass and ended after the overlay, so the measured time covers
    // everything this frame draws.
    BeginGpuTimer();

    // The quality scale shrinks the scene only: a 720x1280 window at 0.75 on both axes renders
    // 540x960. The lower bound of 1 keeps a tiny scale from giving an empty buffer.
    const int sceneWidth = std::max(1, int(float(mWidth) * RenderQuality::RenderScaleX()));
    const int sceneHeight = std::max(1, int(float(mHeight) * RenderQuality::RenderScaleY()));
    EnsureSceneTargets(sceneWidth, sceneHeight);

    GatherFrame();
    // Cleared every frame, so one without an enabled projector does not inherit the previous
    // frame's value.
    mShadowLive = false;
    ShadowProjector* projector = ShadowProjector::Main();
    // The projector is switched by its own flag; the quality shadow flag does not reach it.
    if (projector && projector->mShadowEnabled) RenderShadows(*projector);

    // Bound only now because a rebuild in EnsureSceneTargets or EnsureShadowTarget leaves
    // framebuffer 0 bound.
    glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
    glViewport(0, 0, sceneWidth, sceneHeight);
    // Cameras draw from the lowest depth up.
    // An insertion sort: stable, in place, and the list is a camera or two.
    mCameras.assign(Camera::All().begin(), Camera::All().end());
    // Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. The strict comparison keeps cameras of equal
    // depth in their listed order, and sorting the copy leaves Camera::All() as it is.
    for (size_t i = 1; i < mCameras.size(); ++i)
        for (size_t j = i; j > 0 && mCameras[j]->mDepth < mCameras[j - 1]->mDepth; --j)
            std::swap(mCameras[j], mCameras[j - 1]);
    // Tells RenderCamera whether an earlier camera has already drawn into this frame's buffer.
    // Disabled cameras do not use it up.
    bool first = true;
    for (Camera* camera : mCameras) {
        if (!camera->IsActiveAndEnabled()) continue;
        RenderCamera(*camera, first, sceneWidth, sceneHeight);
        first = false;
    }
    // No camera was active, so the buffer still holds old contents and is cleared to a dark colour
    // here.
    if (first) {
        glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Resolve the samples, then stretch to the window when the scene renders smaller.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mSceneFbo);
    // ES resolves samples only into a buffer of the same format, which the window's need not be:
    // there the samples always go through the resolve texture first.
    const bool direct = sceneWidth == mWidth && sceneHeight == mHeight && (!mEs || mSamples == 0);
    // One blit both resolves and copies when the sizes match. Otherwise, for example from 540x960
    // to 720x1280, the picture is first resolved at its own size and then stretched with linear
    // filtering.
    if (direct) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolveFbo);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mResolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    // From here on drawing goes straight to the window at its full size, so the UI stays sharp
    // when the scene is rendered smaller.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, mWidth, mHeight);

    // The order decides what covers what: the UI lies over the scene, the overlay over both.
    if (const UiDrawList* ui = CurrentUiDrawList()) RenderUi(*ui);
    if (mOverlay) mOverlay();
    EndGpuTimer();

    // Tubes whose renderers went away give their buffers back after a while.
    if (mFrame % 120 == 0) {
        // Stale tubes are collected first because erasing from the map inside the loop would
        // invalidate its iterator. One last used in frame 100 is 20 frames old at frame 120 and
        // stays; at frame 240 it is 140 frames old and is freed.
        mStaleTubes.clear();
        for (auto& [renderer, tube] : mTubes)
            if (mFrame - tube.lastUsedFrame > 120) mStaleTubes.push_back(renderer);
        // The renderer may be gone by now; its pointer serves only as a key and is not followed.
        for (const MeshRenderer* renderer : mStaleTubes) {
            Release(mTubes[renderer].mesh);
            mTubes.erase(renderer);
        }
    }
}

// Collects the result left in the current slot, then starts a new query in it. A slot comes round
// again only after the whole ring, which gives the GPU time to finish, so the CPU need not wait
// for it.
void GlRenderer::BeginGpuTimer() {
    if (!mTimerAvailable) return;
    GLuint query = mTimerQueries[size_t(mTimerIndex)];
    if (mTimerPending[size_t(mTimerIndex)]) {
        // The slot's previous frame: read it when ready (it is a few frames old by now).
        GLuint ready = 0;
        // Asking for the result of an unfinished query would block until the GPU is done, so
        // availability is checked first.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &ready);
        if (ready) {
            GLuint64 ns = 0;
            if (mEs)
                glGetQueryObjectui64vEXT(query, GL_QUERY_RESULT, &ns);
            else
                glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);
            // A disjoint event (a clock change on a phone) makes the results of the time meaningless.
            GLint disjoint = 0;
            if (mEs) glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
            // Disjoint results are neither counted nor published. The ninth good one is the first
            // to reach RenderStats; 16600000 ns become 16.6 ms.
            if (!disjoint && ++mTimerSamples > kDroppedTimerSamples)
                RenderStats::Last().mGpuFrameMs = double(ns) / 1.0e6;
        }
        // Cleared even when the result was not ready. EndGpuTimer then knows that no query runs in
        // this frame, and on the next round the slot starts afresh, giving up the late result.
        mTimerPending[size_t(mTimerIndex)] = false;
        if (!ready) return;  // no second query on a busy slot; try again next time around
    }
    glBeginQuery(GL_TIME_ELAPSED, query);
    mTimerPending[size_t(mTimerIndex)] = true;
}

// The pending flag is set only if BeginGpuTimer started a query this frame; ending one that was
// never begun is a GL error. The index moves on either way, so a busy slot does not hold up the
// others.
void GlRenderer::EndGpuTimer() {
    if (!mTimerAvailable) return;
    if (mTimerPending[size_t(mTimerIndex)]) glEndQuery(GL_TIME_ELAPSED);
    mTimerIndex = (mTimerIndex + 1) % int(mTimerQueries.size());
}

}  // namespace engine
