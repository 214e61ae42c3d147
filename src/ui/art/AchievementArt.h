#pragma once

#include <string>

#include "ui/core/ArtRecord.h"

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace Kestrel {

class OSAListArtView;

// The achievement list: its close button and the recycling list of the current factory's rows.
class AchievementArtWin : public ArtRecord<AchievementArtWin> {
public:
    static const ArtFieldTable<AchievementArtWin>& ArtFields();

    engine::Button* btnClose = nullptr;
    OSAListArtView* mOSAListArtView = nullptr;
};

// One row of the achievement list.
class AchievementItemArtView : public ArtRecord<AchievementItemArtView> {
public:
    static const ArtFieldTable<AchievementItemArtView>& ArtFields();
    engine::GameObject* PrimaryElement() const override;

    engine::Text* txtReward = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtFill = nullptr;
    engine::Image* imgFill = nullptr;
    engine::GameObject* imgComplete = nullptr;  // shown once collected
    engine::Button* btnComplete = nullptr;
    engine::GameObject* unActive = nullptr;  // covers the collect button while the goal is not reached
};

// The notice of a collected achievement.
class AchievementCompleteArtWin : public ArtRecord<AchievementCompleteArtWin> {
public:
    static const ArtFieldTable<AchievementCompleteArtWin>& ArtFields();

    engine::Text* txtTip = nullptr;
    std::string mTipFormat = "Reward: Factory {0} profit +{1}";
    engine::Button* btnOK = nullptr;
};

}  // namespace Kestrel
