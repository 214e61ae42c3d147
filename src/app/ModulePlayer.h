#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace kestrel {

class GameScriptTaps;

// What the built-in player does with the switched-on modules, through taps as a player would: it
// follows the guide notes of the tips (the button on the main screen, then GO), claims every
// finished mission in the mission list, and in the research list buys the cheapest common upgrade
// it can afford while that costs less than a tenth of its cash (most research bonuses have no
// visible effect in this game, so payback cannot rank them), and any epic upgrade its diamonds
// pay for. A list with nothing left to do is closed.
class ModulePlayer {
public:
    // One turn; true when it tapped something (the player's turn is used up).
    bool Act(GameScriptTaps& taps);

    int GuidesFollowed() const { return mGuidesFollowed; }
    int MissionsClaimed() const { return mMissionsClaimed; }
    int CommonUpgrades() const { return mCommonUpgrades; }
    int EpicUpgrades() const { return mEpicUpgrades; }

private:
    bool InUpgradeList(GameScriptTaps& taps);
    bool InMissionList(GameScriptTaps& taps);
    bool TapGuideOffer(GameScriptTaps& taps);
    bool TapElement(engine::GameObject* element, const char* what);

    int mGuidesFollowed = 0;
    int mMissionsClaimed = 0;
    int mCommonUpgrades = 0;
    int mEpicUpgrades = 0;
};

}  // namespace kestrel
