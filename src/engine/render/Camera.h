#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

enum class CameraClear { Color, DepthOnly, Background };

// A camera on a scene object: it looks along the object's forward (+z) with the object's up, right
// to the screen's right. Cameras draw in order of mDepth (lower first) into the window.
class Camera final : public Component {
public:
    bool mOrthographic = false;
    float mOrthographicSize = 8.0f;  // half the view's height, world units
    float mFieldOfView = 60.0f;      // vertical, degrees
    float mNearClip = 0.3f;
    float mFarClip = 1000.0f;
    int mCullingMask = ~0;  // bit n: draws objects of layer n
    float mDepth = 0.0f;
    CameraClear mClearFlags = CameraClear::Color;
    glm::vec4 mBackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // sRGB
    std::string mBackgroundTexture;  // resource path of a PNG (without ".png"), for Background

    static const FieldList& Fields();
    static const std::vector<Camera*>& All() { return sAll; }

    // Shows a picture behind the scene (empty: clear to the colour instead).
    void SetBackgroundTexture(const std::string& path);
    void SetBackgroundColor(const glm::vec4& colour);

    float Aspect(float width, float height) const { return height > 0.0f ? width / height : 1.0f; }
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Window pixels (origin top left) to a world ray; and a world point to window pixels.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& pixel, float depth, const glm::vec2& screen) const;
    glm::vec2 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    void Unlist();
    static inline std::vector<Camera*> sAll;
};

// The view of an eye at `position` with the given axes: right goes to the screen's right, up
// up, forward into the screen.
glm::mat4 ViewFromAxes(const glm::vec3& position, const glm::vec3& right, const glm::vec3& up,
                       const glm::vec3& forward);

}  // namespace engine
