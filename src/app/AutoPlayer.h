#pragma once

#include <array>
#include <optional>

#include "app/AutoPlayerDecision.h"
#include "app/ModulePlayer.h"
#include "app/script/ScriptTaps.h"
#include "app/sim/PlayerProfile.h"
#include "engine/core/Component.h"

namespace kestrel {

// The built-in player of --autoplay: every half second of play it reads the main screen's
// buttons, decides as a patient player would (AutoPlayerDecision) and taps the button it chose,
// through the same taps a script uses. It merges whenever it can, saves up for the buy that pays
// back soonest, watches at most one video every three minutes, and unlocks and enters the next
// factory when that pays back soonest (for the income its board will give). Between unlocked
// factories it plays where the board pays more, and visits the other when cash buys something
// there; it stays at least a minute after each move. Where taps reach every window it also answers them as a
// player would: closes notices, takes a flying bonus or the offline income by video when one is
// due. It counts what it did: paid and by video apart. A profile (--profile) changes its habits:
// how often it bears a video (or never), whether it takes bonuses and notices' video offers, how
// it chooses among what cash buys.
class AutoPlayer : public engine::Component {
public:
    static constexpr float kTapIntervalSecs = 0.5f;

    struct ActionCount {
        int paid = 0;
        int byVideo = 0;
        double spent = 0.0;
        int savedUpFor = 0;  // buys made after passing over something affordable to save for them
    };

    void Update() override;
    void UseProfile(const PlayerProfile& profile);

    const ActionCount& Count(MainAction action) const { return mCounts[size_t(action)]; }
    int FactoriesEntered() const { return mFactoriesEntered; }
    // Moves between factories with the arrows, the unlocks' among them.
    int FactoryMoves() const { return mFactoryMoves; }
    // When the last factory was entered for the first time, in seconds of play.
    std::optional<double> LastEnteredAt() const { return mLastEnteredAt; }
    // Taps on the windows around the main screen (notices closed, bonuses and offline income taken).
    int ScreenTaps() const { return mScreenTaps; }
    int BonusVideos() const { return mBonusVideos; }
    // The buy the player is saving up for right now, if any, and since when.
    std::optional<MainAction> SavingFor() const { return mSavingFor; }
    double SavingSince() const { return mSavingSince; }
    double LongestSaveSecs() const { return mLongestSave; }
    double PlaySeconds() const { return mPlaySecs; }
    // What it did with the switched-on modules.
    const ModulePlayer& Modules() const { return mModules; }

private:
    void Act(Kestrel::FactoryInfo& factory);
    void TapAction(Kestrel::FactoryInfo& factory, const PlayerChoice& choice);
    // Moves between factories: the unlock the choice asks for, answering a locked factory's
    // screen, or going where the board pays more. True when it tapped.
    bool MoveBetweenFactories(Kestrel::FactoryInfo& factory, const PlayerChoice& choice);
    bool TapArrow(bool next);
    void NoteFactory(const Kestrel::FactoryInfo& factory);
    bool DoScreenChore(bool bonusVideoWanted);
    bool VideoDue() const;

    std::optional<double> mVideoGapSecs = AutoPlayerDecision::kVideoGapSecs;
    ChoiceRule mRule = ChoiceRule::Payback;
    bool mTakesBonuses = true;
    bool mTakesNoticeVideos = true;
    GameScriptTaps mTaps;
    ModulePlayer mModules;
    std::array<ActionCount, 4> mCounts{};
    static constexpr double kStayAfterMoveSecs = 60.0;

    int mFactoriesEntered = 0;
    int32_t mHighestFactory = 0;  // the highest unlocked factory played so far
    int mFactoryMoves = 0;
    std::optional<double> mLastMoveAt;
    std::optional<double> mLastEnteredAt;
    int mScreenTaps = 0;
    int mBonusVideos = 0;
    float mSinceTap = 0.0f;
    double mPlaySecs = 0.0;
    std::optional<double> mLastVideoAt;
    std::optional<MainAction> mSavingFor;
    bool mSavingSkipped = false;
    double mSavingSince = 0.0;
    double mLongestSave = 0.0;
};

}  // namespace kestrel
