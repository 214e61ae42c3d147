#pragma once

#include "framework/events/BroadcastCallBack.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

class BallFactory;
class BoardStandIn;
class FactoryInfo;
struct GameStatusData;
struct LGEventAddHero;
struct LGEventEarnCoin;
struct LGEventMergeHero;
struct LGEventReloadHero;
struct LGEventReloadLayout;

// The ball world of the current factory: builds its board when the game is ready, follows the
// factory's events and switches boards when the shown factory changes. Its object is the parent
// of every board.
class BallGameMgr : public OrnSingletonMonoBehavior<BallGameMgr> {
public:
    BallFactory* mCurFacView = nullptr;

    // Once, from the launcher's logic start-up: subscribes to the game status, the factory change
    // and the factory's ball and layout events.
    void Init();
    void LogicUpdate();
    bool IsInited() const { return mInited; }
    // Before the game is Ready: `standIn` takes the board's place for the rest of the run (no
    // board is built; the factory's events go to it). nullptr: the board on physics.
    static void UseStandIn(BoardStandIn* standIn) { sStandIn = standIn; }

    void InitFactory();
    BallFactory* CreateView(FactoryInfo* factoryInfo);
    void OnFactoryChange(SendArgs args);

private:
    void OnGameStatusChange(const GameStatusData& status);
    // Whether an event of `factoryID` concerns the board on screen.
    bool IsShown(int32_t factoryID) const;
    void OnAddHero(const LGEventAddHero& e);
    void OnMergeHero(const LGEventMergeHero& e);
    void OnReloadHero(const LGEventReloadHero& e);
    void OnReloadLayout(const LGEventReloadLayout& e);
    void OnEarnCoin(const LGEventEarnCoin& e);

    bool mInited = false;
    static inline BoardStandIn* sStandIn = nullptr;
    BoardStandIn* mStandIn = nullptr;  // taken from sStandIn at Init
    int32_t mStandInFactoryID = 0;     // the factory the stand-in shows
};

}  // namespace Kestrel
