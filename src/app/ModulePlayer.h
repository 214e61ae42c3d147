#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
    int Spins() const { return mSpins; }

    // The player's video budget, told by its owner: whether a video is due now, and that one was
    // spent (a spin costs one).
    std::function<bool()> VideoDue;
    std::function<void()> OnVideoSpent;

private:
    bool InUpgradeList(GameScriptTaps& taps);
    bool InMissionList(GameScriptTaps& taps);
    bool InSpinWindow(GameScriptTaps& taps);
    // Turns (half a second each) the player waits for a spin's video and wheel: a minute.
    static constexpr int kSpinWaitTurns = 120;
    bool SpinWanted() const;
    bool TapGuideOffer(GameScriptTaps& taps);
    bool TapElement(engine::GameObject* element, const char* what);

    int mGuidesFollowed = 0;
    int mMissionsClaimed = 0;
    int mCommonUpgrades = 0;
    int mEpicUpgrades = 0;
    int mSpins = 0;
    // After a tap on the spin button: the paid spins counted before it, and the turns left to wait
    // for its video and wheel before the player gives up on it.
    std::optional<int64_t> mSpinsBefore;
    int mSpinWaitTurns = 0;
};

}  // namespace kestrel
