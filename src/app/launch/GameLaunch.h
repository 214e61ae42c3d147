#pragma once

#include "app/launch/Launch.h"
#include "economy/factory/FactoryTuning.h"
#include "engine/core/Routine.h"
#include "world/BallMergeTuning.h"

namespace Kestrel {

// The game's launcher: switches its features on, adds its tables, creates the factory model, opens
// the main windows, starts the ball world, and holds the tuning values the economy and board read
// (the factory model's share of them is FactoryTuning: mUseOldMode, the price lists, the level rules;
// the board's is BallMergeTuning). The kept launcher registers both records with their readers.
class GameLaunch : public Launch<GameLaunch>, public FactoryTuning, public BallMergeTuning {
public:
    GameLaunch();
    ~GameLaunch() override;

    void InitSingleton() override;

    // Debug routines: fill the current board with balls of the highest level / of random levels,
    // one every 0.2 s while there is room.
    // The level of the balls the "满级…" commands make: mMaxHeroLevel, but no higher than the last
    // ball level with a model of its own.
    int32_t DebugHeroLevel() const;
    engine::Routine CreateMaxHero();
    engine::Routine CreateRandomHero();

protected:
    void OnDestroyed() override;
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
