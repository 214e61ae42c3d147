/*
 * Draws the player's settings and passes clicks on to the active data manager. A click changes
 * nothing on screen itself: OnSound, for example, calls ToggleSound, and the display follows when
 * LGEventSettingChange reaches OnSettingChange, which calls Refresh. Refresh also runs before
 * opening, so changes made while the window was closed are picked up. The window keeps no copy of
 * the settings, only the pointer to its art record.
 */
#include "ui/windows/SettingsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/data/BaseDataMgr.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "ui/art/SettingsArt.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

namespace {

// The on image shows while the setting is on, the off image while it is off; a switch the
// template leaves out is skipped.
void ShowSwitch(const engine::Button* button, engine::Image* on, engine::Image* off, bool isOn) {
    if (!button) return;
    Ui::SetShown(on, isOn);
    Ui::SetShown(off, !isOn);
}

// For the click handlers, where a missing manager means the player's tap is lost, so it is logged.
// Refresh asks for the manager directly and returns without a message.
BaseDataMgrBase* Data() {
    BaseDataMgrBase* data = BaseDataMgrBase::Active();
    if (!data) engine::Log::Error("SettingsWindow: there is no data manager to hold the settings");
    return data;
}

}  // namespace

void SettingsWindow::InitCtrl() {
    mSettingsArtWin = gameObject()->GetComponent<SettingsArtWin>();
    if (!mSettingsArtWin) {
        engine::Log::Error("SettingsWindow template has no SettingsArtWin");
        return;
    }
    // The game offers no music switch.
    Ui::SetShown(mSettingsArtWin->mBtnMusic, false);
}

void SettingsWindow::OnPreOpen() {
    Refresh();
}

void SettingsWindow::Refresh() {
    SettingsArtWin* art = mSettingsArtWin;
    BaseDataMgrBase* data = BaseDataMgrBase::Active();
    if (!art || !data) return;
    ShowSwitch(art->mBtnSound, art->mImgSoundOn, art->mImgSoundOff, data->mSound());
    // Kept in step although InitCtrl hides the music button, so showing the button again needs no
    // change here.
    ShowSwitch(art->mBtnMusic, art->mImgMusicOn, art->mImgMusicOff, data->mMusic());
    ShowSwitch(art->mBtnVibration, art->mImgVibrationOn, art->mImgVibrationOff, data->mVibration());
    if (art->mTxtLanguage) {
        const std::string language = data->mLaungue();
        engine::Log::Info("Refresh Lang Show {}", language);
        Util::SetText(art->mTxtLanguage, language);
    }
}

void SettingsWindow::InitMsg() {
    SettingsArtWin* art = mSettingsArtWin;
    if (art) Ui::OnClick(art->mBtnClose, this, &SettingsWindow::OnCloseWin);
    // Registered even without an art record, which is why the null check is split around it.
    // ClearMsg has the same split; keep the two alike, or a listener could stay behind.
    EventManager::AddListener<LGEventSettingChange>(this, &SettingsWindow::OnSettingChange);
    if (!art) return;
    Ui::OnClick(art->mBtnSound, this, &SettingsWindow::OnSound);
    Ui::OnClick(art->mBtnMusic, this, &SettingsWindow::OnMusic);
    Ui::OnClick(art->mBtnVibration, this, &SettingsWindow::OnVibration);
    Ui::OnClick(art->mBtnLanguage, this, &SettingsWindow::OnLanguage);
}

void SettingsWindow::ClearMsg() {
    SettingsArtWin* art = mSettingsArtWin;
    if (art) Ui::OffClick(art->mBtnClose, this, &SettingsWindow::OnCloseWin);
    EventManager::RemoveListener<LGEventSettingChange>(this, &SettingsWindow::OnSettingChange);
    if (!art) return;
    Ui::OffClick(art->mBtnSound, this, &SettingsWindow::OnSound);
    Ui::OffClick(art->mBtnMusic, this, &SettingsWindow::OnMusic);
    Ui::OffClick(art->mBtnVibration, this, &SettingsWindow::OnVibration);
    Ui::OffClick(art->mBtnLanguage, this, &SettingsWindow::OnLanguage);
}

void SettingsWindow::OnCloseWin() {
    CloseWindow();
}

void SettingsWindow::OnSound() {
    if (BaseDataMgrBase* data = Data()) data->ToggleSound();
}

void SettingsWindow::OnMusic() {
    if (BaseDataMgrBase* data = Data()) data->ToggleMusic();
}

void SettingsWindow::OnVibration() {
    if (BaseDataMgrBase* data = Data()) data->ToggleVibration();
}

void SettingsWindow::OnLanguage() {
    engine::Log::Info("OnLang");
    // Opened by name and without closing this window, so the settings are still there behind the
    // language choice.
    WindowMgr::Instance()->OpenWindow("LanguagesWindow");
}

void SettingsWindow::OnSettingChange(const LGEventSettingChange& e) {
    engine::Log::Info("settingChange:{}", e.mSettingType);
    // Redraws everything whatever setting changed; the type is used only for the log.
    Refresh();
}

}  // namespace Kestrel
