#pragma once

#include "ui/art/ButtonArt.h"

namespace Kestrel {

// The settings dialog (SettingsWindow). Every element is optional: the window skips a missing one.
class SettingsArtWin : public ArtRecord<SettingsArtWin> {
public:
    static const ArtFieldTable<SettingsArtWin>& ArtFields();

    engine::Button* mBtnClose = nullptr;
    engine::Button* mBtnSound = nullptr;
    engine::Image* mImgSoundOn = nullptr;
    engine::Image* mImgSoundOff = nullptr;
    engine::Button* mBtnMusic = nullptr;
    engine::Image* mImgMusicOn = nullptr;
    engine::Image* mImgMusicOff = nullptr;
    engine::Button* mBtnVibration = nullptr;
    engine::Image* mImgVibrationOn = nullptr;
    engine::Image* mImgVibrationOff = nullptr;
    engine::Button* mBtnLanguage = nullptr;
    engine::Text* mTxtLanguage = nullptr;
};

// The language list (LanguagesWindow): one button per offered language under the container.
class LanguagesArtWin : public ArtRecord<LanguagesArtWin> {
public:
    static const ArtFieldTable<LanguagesArtWin>& ArtFields();

    engine::Button* mBtnClose = nullptr;
    engine::GameObject* mBtnContainer = nullptr;
};

}  // namespace Kestrel
