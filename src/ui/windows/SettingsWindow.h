#pragma once

#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class SettingsArtWin;
struct LGEventSettingChange;

// The player's switches: sound, vibration and the language (through the languages window). The
// switches only ask the data manager to flip a setting; the window redraws when the data manager
// announces the change, so it never shows a state the setting does not have.
class SettingsWindow : public BaseWindowWrapper<SettingsWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void Refresh();
    void OnCloseWin();
    void OnSound();
    void OnMusic();
    void OnVibration();
    void OnLanguage();
    void OnSettingChange(const LGEventSettingChange& e);

    SettingsArtWin* mSettingsArtWin = nullptr;
};

}  // namespace Kestrel
