#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// A line of text in the scene, centred on its object and always turned to the camera that draws
// it, with a dark outline so it reads on any board. mFontSize is the height of a line in the
// object's units (its scale applies).
class TextMesh final : public Component {
public:
    std::string mText;
    glm::vec4 mColor{1.0f};  // sRGB
    glm::vec4 mOutlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float mFontSize = 1.0f;

    static const FieldList& Fields();
    static const std::vector<TextMesh*>& All() { return sAll; }

    void OnEnable() override;
    void OnDisable() override;
    ~TextMesh() override;

private:
    void Unlist();
    static inline std::vector<TextMesh*> sAll;
    int mListIndex = -1;
};

// A picture in the scene beside a text (an earn text's coin), turned to the camera like it.
class SpriteMesh final : public Component {
public:
    std::string mSprite;  // resource path of a PNG; empty shows nothing
    glm::vec4 mColor{1.0f};
    float mSize = 1.0f;

    static const FieldList& Fields();
    static const std::vector<SpriteMesh*>& All() { return sAll; }

    void OnEnable() override;
    void OnDisable() override;
    ~SpriteMesh() override;

private:
    void Unlist();
    static inline std::vector<SpriteMesh*> sAll;
    int mListIndex = -1;
};

}  // namespace engine
