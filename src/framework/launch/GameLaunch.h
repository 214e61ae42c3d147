#pragma once

#include "economy/factory/FactoryTuning.h"
#include "engine/core/Routine.h"
#include "framework/launch/Launch.h"

namespace Kestrel {

// The game's launcher: switches its features on, adds its tables, creates the factory model, opens
// the main windows, starts the ball world, and holds the tuning values the economy and board read
// (the factory model's share of them is FactoryTuning: mUseOldMode, the price lists, the level rules).
class GameLaunch : public Launch<GameLaunch>, public FactoryTuning {
public:
    GameLaunch();

    float mMergeFlyTime = 0.3f;
    float mMergeRotationTime = 1.0f;
    float mMergeEffectTime = 0.5f;
    float mMergeRadius = 1.0f;
    float mRotationAngles = 1000.0f;

    // Debug routines: fill the current board with balls of the highest level / of random levels,
    // one every 0.2 s while there is room.
    engine::Routine CreateMaxHero();
    engine::Routine CreateRandomHero();

protected:
    void OnPreInit() override;
    void OnProcessRefDatas(std::vector<engine::Routine>& co_list) override;
    void OnInitLogic() override;
    void OnVersionInit(const std::string& ver) override;
    void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) override;
    void OnLogicUpdate() override;

private:
    // The factory's debug commands: enlarge, summon, merge, fill the board.
    void RegisterGameCommands();
};

}  // namespace Kestrel
