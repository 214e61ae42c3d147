#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/TextureData.h"

namespace engine {

class GameObject;

// What the UI layer hands the renderer each frame: canvases in draw order, each a run of
// textured quads in window pixels (origin top left, y down) followed by the UI-layer mesh
// renderers placed under that canvas, which the renderer draws with the UI camera. Images,
// nine-slices, fills and text glyphs are all flattened to quads by the UI layer; the renderer
// batches consecutive quads that share a texture.
struct UiQuad {
    glm::vec2 mMin{0.0f};  // top-left corner, window pixels
    glm::vec2 mMax{0.0f};  // bottom-right corner
    glm::vec2 mUvMin{0.0f};
    glm::vec2 mUvMax{1.0f};
    glm::vec4 mColor{1.0f};                 // sRGB, straight alpha, already multiplied by group alpha
    const TextureData* mTexture = nullptr;  // nullptr: plain colour
};

struct UiClip {
    bool mEnabled = false;
    glm::vec2 mMin{0.0f};
    glm::vec2 mMax{0.0f};
};

struct UiCanvasDraw {
    std::vector<UiQuad> mQuads;
    std::vector<UiClip> mQuadClips;    // empty, or one per quad (scroll views clip their content)
    std::vector<GameObject*> mMeshes;  // active UI-layer MeshRenderer objects under this canvas
};

struct UiDrawList {
    // The UI camera: an orthographic camera spanning mWorldSize units, centred on mWorldCenter;
    // 100 reference pixels make one unit.
    glm::vec2 mWorldCenter{0.0f};
    glm::vec2 mWorldSize{7.5f, 13.34f};
    std::vector<UiCanvasDraw> mCanvases;  // in sort order, back to front

    void Clear() { mCanvases.clear(); }
};

}  // namespace engine
