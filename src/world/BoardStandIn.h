#pragma once

#include <cstdint>
#include <vector>

namespace Kestrel {

class FactoryInfo;

// What stands in for the board on physics when a run does not need to see the balls (a fast
// simulation): BallGameMgr hands it the factory on screen and the factory's ball and layout events
// instead of building a board. Like the board, it may write back only a ball's score credit
// (`HeroInfo::TriggerAddCoin`) and its merge flag (`mCanMerge`).
class BoardStandIn {
public:
    virtual ~BoardStandIn() = default;
    // The factory now on screen (the same one again after a refresh); nullptr: none.
    virtual void Show(FactoryInfo* factory) = 0;
    virtual void AddHero(int32_t heroID) = 0;
    virtual void MergeHero(int32_t newHeroID, const std::vector<int32_t>& dels) = 0;
    virtual void ReloadHero(int32_t heroID, bool isCreate) = 0;
    virtual void ReloadLayout() = 0;
    virtual void LogicUpdate() = 0;
};

}  // namespace Kestrel
