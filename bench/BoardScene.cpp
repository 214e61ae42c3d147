/*
 * Builds a ball board in the active engine scene and keeps its balls in circulation. The
 * constructor places walls, pegs, score triggers and ladders, then the balls, whose bodies it
 * remembers in `balls`. A benchmark steps the engine and calls Recycle, which sends fallen balls
 * back to their SpawnPoint. The destructor clears the scene, which ends the use of those pointers.
 */
#include "BoardScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace bench {
namespace {

// Counts what a ball hears, so contact dispatch does the virtual calls a game component would.
struct ContactCounter final : engine::Component {
    int triggers = 0;
    int collisions = 0;
    void OnTriggerEnter(engine::GameObject*) override { ++triggers; }
    void OnTriggerStay(engine::GameObject*) override { ++triggers; }
    void OnCollisionEnter(const engine::Collision&) override { ++collisions; }
    void OnCollisionStay(const engine::Collision&) override { ++collisions; }
};

engine::GameObject* Fixed(engine::GameObject* parent, const char* name, const glm::vec3& position,
                          const glm::vec3& euler = glm::vec3(0.0f)) {
    auto* object = engine::GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalEulerAngles(euler);
    return object;
}

}  // namespace

BoardScene::BoardScene(int ballCount) {
    root = engine::GameObject::Create("Board");
    auto box = [&](const char* name, const glm::vec3& p, const glm::vec3& size, bool trigger = false,
                   const glm::vec3& euler = glm::vec3(0.0f)) {
        auto* collider = Fixed(root, name, p, euler)->AddComponent<engine::BoxCollider>();
        collider->mSize = size;
        collider->mIsTrigger = trigger;
        // The conditional picks which counter to raise, so trigger boxes are not included in
        // fixedColliders.
        collider->mBounciness = 0.3f;
        (trigger ? triggers : fixedColliders)++;
    };
    box("WallL", {-4.25f, 5, 0}, {0.5f, 14, 1.2f});
    box("WallR", {4.25f, 5, 0}, {0.5f, 14, 1.2f});
    box("WallB", {0, 5, -0.6f}, {9, 14, 0.2f});
    box("WallF", {0, 5, 0.6f}, {9, 14, 0.2f});
    for (int row = 0; row < 10; ++row) {
        const float y = 9.0f - float(row) * 0.9f;
        const float shift = row % 2 ? 0.4f : 0.0f;
        for (int col = 0; col < 9; ++col) {
            // Odd rows are shifted by half the 0.8 spacing, so pegs stand between those of the row
            // above: even rows run from -3.6 to 2.8, odd rows from -3.2 to 3.2.
            const float x = -3.6f + shift + float(col) * 0.8f;
            if (x > 3.8f) continue;
            auto* peg = Fixed(root, "Peg", {x, y, 0})->AddComponent<engine::CapsuleCollider>();
            peg->mRadius = 0.1f;
            peg->mHeight = 1.0f;
            peg->mDirection = 2;
            peg->mBounciness = 0.5f;
            ++fixedColliders;
        }
        // Rows 1, 4 and 7 get a score trigger half a row below their pegs. Row 1 has y = 8.1 and
        // shift 0.4, so its trigger sits at (0, 7.65).
        if (row % 3 == 1) box("ScorePoint", {shift - 0.4f, y - 0.45f, 0}, {0.4f, 0.3f, 1.0f}, true);
    }
    box("Ladder", {-2.5f, 0.6f, 0}, {2.5f, 0.15f, 1.0f}, false, {0, 0, -12});
    box("Ladder", {2.5f, 0.6f, 0}, {2.5f, 0.15f, 1.0f}, false, {0, 0, 12});
    for (int i = 0; i < ballCount; ++i) {
        auto* ball = engine::GameObject::Create("Ball" + std::to_string(i), root);
        ball->SetLayer(7);
        // Spreads the balls down the board at the start instead of stacking them at the top. Ball
        // 13 has spawn height 10.55 and drops by 0.8 to 9.75.
        ball->transform().SetPosition(SpawnPoint(size_t(i)) - glm::vec3(0, float(i % 12) * 0.8f, 0));
        auto* sphere = ball->AddComponent<engine::SphereCollider>();
        sphere->mRadius = 0.2f;
        sphere->mBounciness = 0.4f;
        auto* body = ball->AddComponent<engine::Rigidbody>();
        body->mDrag = 0.1f;
        // Keeps each ball in the plane of the pegs, so it cannot drift towards the front or back
        // wall.
        body->mConstraints = engine::kFreezePositionZ;
        ball->AddComponent<ContactCounter>();
        balls.push_back(body);
    }
}

BoardScene::~BoardScene() {
    // Clears the whole active scene, not just `root`, so objects a benchmark added beside the
    // board go as well.
    engine::Scene::Active().Clear();
}

glm::vec3 BoardScene::SpawnPoint(size_t i) {
    // Lays the points out in 4 rows of 13, with x from -3.0 to 3.0. Ball 14 gets (-2.5, 10.55),
    // and from ball 52 on the points repeat.
    return {-3.0f + float(i % 13) * 0.5f, kTop - float((i / 13) % 4) * 0.45f, 0.0f};
}

int BoardScene::Recycle() {
    int moved = 0;
    for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i]->Position().y < kBottom) {
            balls[i]->SetPosition(SpawnPoint(i));
            // Without this a ball would re-enter with the speed it had gained in its fall.
            balls[i]->SetVelocity(glm::vec3(0.0f));
            ++moved;
        }
    return moved;
}

}  // namespace bench
