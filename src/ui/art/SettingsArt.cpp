/*
 * Builds the name-to-member tables of the settings dialog and the language list. Each table is
 * made once, on the first ArtFields call, and later calls return the same object, so a caller may
 * keep the reference.
 */
#include "ui/art/SettingsArt.h"

#include "ui/core/UiElements.h"

namespace Kestrel {

const ArtFieldTable<SettingsArtWin>& SettingsArtWin::ArtFields() {
    using R = SettingsArtWin;
    // Sound, music and vibration each take three entries: a button, an "on" image and an "off"
    // image. Language differs, with a button and a text.
    static const ArtFieldTable<R> table{{"mBtnClose", &R::mBtnClose},
                                        {"mBtnSound", &R::mBtnSound},
                                        {"mImgSoundOn", &R::mImgSoundOn},
                                        {"mImgSoundOff", &R::mImgSoundOff},
                                        {"mBtnMusic", &R::mBtnMusic},
                                        {"mImgMusicOn", &R::mImgMusicOn},
                                        {"mImgMusicOff", &R::mImgMusicOff},
                                        {"mBtnVibration", &R::mBtnVibration},
                                        {"mImgVibrationOn", &R::mImgVibrationOn},
                                        {"mImgVibrationOff", &R::mImgVibrationOff},
                                        {"mBtnLanguage", &R::mBtnLanguage},
                                        {"mTxtLanguage", &R::mTxtLanguage}};
    return table;
}

const ArtFieldTable<LanguagesArtWin>& LanguagesArtWin::ArtFields() {
    using R = LanguagesArtWin;
    static const ArtFieldTable<R> table{{"mBtnClose", &R::mBtnClose}, {"mBtnContainer", &R::mBtnContainer}};
    return table;
}

}  // namespace Kestrel
