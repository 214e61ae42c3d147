#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::bullet {

// A collider's Bullet shape with everything it points into (a triangle mesh keeps its arrays here).
struct ShapeData {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

}  // namespace engine::bullet
