#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

class Spline;

// The primitive a MeshRenderer draws, each in a unit size at the object's placement and scale:
// a sphere and a capsule of diameter 1, a box of edge 1, a cylinder of diameter 1 and height 1
// along y, a ring (a torus of outer diameter 1 in the x-y plane), and a tube swept along a spline.
enum class MeshShape { Sphere, Box, Cylinder, Capsule, Ring, Tube, Quad };

// Draws one primitive mesh: lit in its colour (sRGB), optionally textured, glowing by its
// emissive amount. Every active one is drawn by each camera whose culling mask has its layer;
// renderers of one shape and texture are drawn together in one instanced draw.
class MeshRenderer final : public Component {
public:
    MeshShape mShape = MeshShape::Sphere;
    glm::vec4 mColor{1.0f};
    std::string mTexture;    // resource path of a PNG (without ".png"); empty: plain colour
    float mEmissive = 0.0f;  // 0: lit only; 1: shines fully in its own colour
    float mSpecular = 0.25f;
    bool mReceiveShadow = true;
    bool mCastShadow = true;
    // Tubes: the spline (the object's own when none), the tube's radius and its sides.
    Spline* mSpline = nullptr;
    float mTubeRadius = 0.08f;

    static const FieldList& Fields();

    // Every enabled renderer on an active object, in no particular order; the renderer walks it.
    static const std::vector<MeshRenderer*>& All() { return sAll; }

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

    // The spline a tube follows (mSpline or the object's own), or null.
    Spline* TubeSpline() const;

private:
    void Unlist();
    static inline std::vector<MeshRenderer*> sAll;
    int mListIndex = -1;
};

}  // namespace engine
