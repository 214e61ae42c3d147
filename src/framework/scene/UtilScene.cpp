/*
 * Small scene helpers for layers, curve and rotation math, orientation and tagged logging. The two
 * look-rotation functions share one implementation: the point version turns its points into
 * directions and passes them on. Null objects and transforms are ignored, and a null component
 * still logs, under the tag "null".
 */
#include "framework/scene/UtilScene.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Kestrel::Util {

void SetLayerRecursively(engine::GameObject* obj, int layer) {
    if (obj) obj->SetLayerRecursively(layer);
}

glm::vec3 GetBezierPoint(const glm::vec3& start, const glm::vec3& end, const glm::vec3& center, float t) {
    float u = 1.0f - t;
    // The weights add up to 1: at t = 0.5 they are 0.25 for start, 0.5 for center and 0.25 for
    // end, so the curve is pulled towards `center` without reaching it.
    return start * (u * u) + center * (2.0f * t * u) + end * (t * t);
}

glm::vec3 GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle, bool yAxis) {
    float radians = glm::radians(angle);
    float c = std::cos(radians), s = std::sin(radians);
    glm::vec3 d = pos1 - centerPos;
    glm::vec3 out = centerPos;
    if (yAxis) {
        // With 90 degrees an offset of (1, 0, 0) becomes (0, 0, 1), so positive angles turn +x
        // towards +z here, and towards +y in the other branch.
        out.x = centerPos.x + d.x * c - d.z * s;
        out.z = centerPos.z + d.z * c + d.x * s;
    } else {
        out.x = centerPos.x + d.x * c - d.y * s;
        out.y = centerPos.y + d.y * c + d.x * s;
    }
    return out;
}

void UpLookRotationByDir(engine::Transform* trans, const glm::vec3& up, const glm::vec3& forward,
                         bool fixUp) {
    if (!trans) return;
    float fl = glm::length(forward), ul = glm::length(up);
    // The comparisons are negated so that a NaN length also returns here.
    if (!(fl > 1e-6f) || !(ul > 1e-6f)) return;  // no direction: leave the rotation alone
    glm::vec3 f = forward / fl, u = up / ul;
    glm::vec3 right = glm::cross(u, f);
    // For unit vectors this length is the sine of the angle between them, near 0 when they point
    // the same or opposite ways.
    if (!(glm::length(right) > 1e-6f)) return;  // parallel: no unique rotation
    right = glm::normalize(right);
    if (fixUp) {
        // The operand order keeps the basis right-handed: with up = y and forward = z, `right` is
        // x, z cross x gives y, and x cross y gives z. Swapping operands would mirror the basis,
        // which quat_cast cannot represent.
        u = glm::cross(f, right);
    } else {
        f = glm::cross(right, u);
    }
    glm::mat3 basis(right, u, f);  // columns: x, y, z axes in world space
    trans->SetRotation(glm::normalize(glm::quat_cast(basis)));
}

void UpLookRotation(engine::Transform* trans, const glm::vec3& upPoint, const glm::vec3& forwardPoint,
                    bool fixUp) {
    if (!trans) return;
    glm::vec3 origin = trans->Position();
    UpLookRotationByDir(trans, upPoint - origin, forwardPoint - origin, fixUp);
}

void Log(const engine::Component* component, std::string_view msg) {
    OrnLog::Log(component ? ShortTypeName(typeid(*component)) : std::string("null"), msg);
}

void LogWarning(const engine::Component* component, std::string_view msg) {
    OrnLog::LogWarning(component ? ShortTypeName(typeid(*component)) : std::string("null"), msg);
}

}  // namespace Kestrel::Util
