#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Transform;
}

namespace Kestrel {

// Three balls merging: they gather on a small circle around the merge point, then whirl into it
// on a shrinking spiral; the finish action runs once, after both phases. Driven by the board's
// frame update.
class MergeAnimProxy {
public:
    using FinishCB = std::function<void(MergeAnimProxy*)>;

    MergeAnimProxy(std::vector<engine::Transform*> balls, engine::Transform* newBall, FinishCB finishCB);
    MergeAnimProxy(std::vector<engine::Transform*> balls, engine::Transform* newBall, FinishCB finishCB,
                   float animTimeStep1, float animTimeStep2, const glm::vec3& target, float rotationDis,
                   float rotationSpeed, const glm::vec3& rotationAxis, const glm::vec3& rotationStartDir);

    // Start and circle points of each ball from where the balls are now; restarts the clock.
    void BuildData();
    void LogicUpdate();
    // Returns the balls (and the extra ball) to the pool and forgets them.
    void ClearData();

    std::vector<engine::Transform*> mBalls;
    engine::Transform* mNewBall = nullptr;
    FinishCB mFinishCB;
    std::vector<glm::vec3> mStartStep1;
    std::vector<glm::vec3> mStartStep2;
    glm::vec3 mTarget{0.0f, 10.0f, 0.0f};
    glm::vec3 mRotationAxis{0.0f, 1.0f, 0.0f};
    glm::vec3 mRotationStartDir{1.0f, 0.0f, 0.0f};
    float mRotationSpeed = 1500.0f;
    float mRotationDis = 1.0f;
    float mAnimTimeStep1 = 0.5f;
    float mAnimTimeStep2 = 1.0f;
    float mAnimTime = 1.5f;
    float mPassTime = 0.0f;

private:
    bool mFinished = false;
};

}  // namespace Kestrel
