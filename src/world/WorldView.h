#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace Kestrel {

// How a piece of the ball world looks: the primitive the renderer draws for the object, in its
// colour, at the object's placement and scale. Headless nothing reads it but the templates' own
// checks; it keeps the look (ball colours by level, the factory palettes) with the content.
class WorldPaint : public engine::Component {
public:
    std::string mShape = "Sphere";  // Sphere, Box, Cylinder, Tube (along the object's spline), Ring
    glm::vec4 mColor{1.0f};
    float mGlow = 0.0f;  // 0: lit only; up to 1: shines in its own colour

    static const engine::FieldList& Fields();
};

// A line of text placed in the scene, drawn facing the way its object faces (earn texts turn to
// the camera). Headless it only holds the string.
class WorldText : public engine::Component {
public:
    std::string mText;
    glm::vec4 mColor{1.0f};
    float mFontSize = 4.0f;

    static const engine::FieldList& Fields();
};

// A sprite shown in the scene next to a text (the currency icon of an earn text).
class WorldIcon : public engine::Component {
public:
    std::string mSprite;  // resource path of the sprite; empty shows nothing

    static const engine::FieldList& Fields();
};

}  // namespace Kestrel
