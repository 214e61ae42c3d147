#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/events/FlyRewardType.h"
#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class FlyWrapperArtWin;
struct LGEventShowFlyReward;

// The flying bonus: flies in from the side, wanders between a few points for up to 30 seconds and
// flies off again; a tap opens the offer. The window stays open (and invisible between bonuses) for
// the whole game.
class FlyWrapperWindow : public BaseWindowWrapper<FlyWrapperWindow> {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;

    void InitCtrl() override;
    void OnOpen() override;
    void OnClose() override;
    void LogicUpdate() override;

    void OnShowFlyReward(const LGEventShowFlyReward& e);
    void Show();
    void Hide();
    void OnRewardClick();
    void Reset();
    void StopAnim();
    // Whether the bonus is on screen now.
    bool IsFlying() const;

    // Offsets from the window, as world positions and back.
    glm::vec3 OffsetToWorld(const glm::vec3& offset) const;
    glm::vec3 FixedPos(const glm::vec3& world) const;

    FlyWrapperArtWin* mFlyWrapperArtWin = nullptr;
    engine::GameObject* mHeroModelOfAdBtn = nullptr;
    engine::GameObject* mSpecialHeroModelOfAdBtn = nullptr;
    int dir = 1;
    glm::vec3 spawnPos{4.0f, 0.0f, 0.0f};
    glm::vec3 repePos{2.0f, 3.0f, 0.0f};
    std::vector<glm::vec3> posList{{2.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, -3.0f, 0.0f}};
    engine::Tween moveTW;
    engine::Tween repeTW;
    bool isRecycle = false;
    engine::RoutineHandle coDelay;
    float startTime = 0.0f;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<engine::GameObject*> rewardModelList;

private:
    void RandomPos();
    void RepeMove();
    // Fills the kept path of a leg and returns it (legs recur for the whole game).
    const std::vector<glm::vec3>& GetMovePath(const glm::vec3& start, const glm::vec3& end);
    engine::Routine WaitNextLeg();
    bool mListening = false;
    static constexpr size_t kMovePathPoints = 5;
    std::vector<glm::vec3> mMovePath = std::vector<glm::vec3>(kMovePathPoints);
    std::vector<FlyRewardType> mCandidates;  // the draw of each bonus, kept between bonuses
};

}  // namespace Kestrel
