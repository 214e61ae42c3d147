#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace bench {

// A synthetic ball board built from engine components: walls, staggered rows of pegs, a few
// tilted ladders, trigger score points between the pegs, and `balls` balls that fall through it
// and are put back at the top when they leave at the bottom (as the game recycles its balls).
struct BoardScene {
    static constexpr float kTop = 11.0f;
    static constexpr float kBottom = -1.0f;

    engine::GameObject* root = nullptr;
    std::vector<engine::Rigidbody*> balls;
    int fixedColliders = 0;
    int triggers = 0;

    explicit BoardScene(int ballCount);
    ~BoardScene();
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    // Where ball `i` re-enters; the same for the engine board and its bare twin.
    static glm::vec3 SpawnPoint(size_t i);
    // Puts the balls that fell out back at the top; returns how many.
    int Recycle();
};

}  // namespace bench
