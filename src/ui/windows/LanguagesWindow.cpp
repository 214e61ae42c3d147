/*
 * Fills a template's buttons with the languages the localization runtime offers and hands a pick
 * to the data manager. Buttons and languages are matched by position alone, so the order in which
 * InitCtrl collects the buttons decides which language each one stands for. InitCtrl has to run
 * before Refresh and InitMsg, which work on what it found.
 */
#include "ui/windows/LanguagesWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "framework/data/BaseDataMgr.h"
#include "ui/art/SettingsArt.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

namespace {

// The active buttons under `object`, in their order there.
void CollectButtons(engine::GameObject* object, std::vector<engine::Button*>& out) {
    // Depth first: the search does not go below a button, and an inactive child is skipped with
    // everything under it.
    for (engine::GameObject* child : object->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* button = child->GetComponent<engine::Button>())
            out.push_back(button);
        else
            CollectButtons(child, out);
    }
}

const std::vector<std::string>& OfferedLanguages() {
    return engine::Localization::Instance().GetAllLanguages();
}

}  // namespace

void LanguagesWindow::InitCtrl() {
    mLanguagesArtWin = gameObject()->GetComponent<LanguagesArtWin>();
    if (!mLanguagesArtWin) {
        engine::Log::Error("LanguagesWindow template has no LanguagesArtWin");
        return;
    }
    if (!mLanguagesArtWin->mBtnContainer) {
        engine::Log::Error("LanguagesWindow template has no button container; no language can be picked");
        return;
    }
    // Gathered here and not on each Refresh, so a button that Refresh hides keeps its index and
    // can be shown again.
    mBtns.clear();
    CollectButtons(mLanguagesArtWin->mBtnContainer, mBtns);
    // The index is captured by value, so each callback keeps its own position.
    for (size_t i = 0; i < mBtns.size(); ++i)
        mBtns[i]->onClick.AddCallable([this, i] { OnClickLang(int(i)); });
}

void LanguagesWindow::OnPreOpen() {
    engine::Log::Info("LanguagesWindow PreOpen");
    Refresh();
}

void LanguagesWindow::Refresh() {
    const std::vector<std::string>& languages = OfferedLanguages();
    engine::Log::Info("Refresh langs {}", languages.size());
    for (size_t i = 0; i < mBtns.size(); ++i) {
        // With 5 buttons and 3 languages, buttons 0 to 2 are labelled and 3 and 4 are hidden.
        const bool offered = i < languages.size();
        Ui::SetShown(mBtns[i], offered);
        if (!offered) continue;
        if (auto* label = mBtns[i]->gameObject()->GetComponentInChildren<engine::Text>(true))
            Util::SetText(label, languages[i]);
    }
    if (languages.size() > mBtns.size())
        engine::Log::Warn("LanguagesWindow has {} buttons for {} languages; the rest cannot be picked",
                          mBtns.size(), languages.size());
}

void LanguagesWindow::InitMsg() {
    if (mLanguagesArtWin) Ui::OnClick(mLanguagesArtWin->mBtnClose, this, &LanguagesWindow::OnCloseWin);
}

void LanguagesWindow::ClearMsg() {
    if (mLanguagesArtWin) Ui::OffClick(mLanguagesArtWin->mBtnClose, this, &LanguagesWindow::OnCloseWin);
}

void LanguagesWindow::OnCloseWin() {
    CloseWindow();
}

void LanguagesWindow::OnClickLang(int index) {
    // Closes first, so a bad index or an absent data manager still dismisses the window. Nothing
    // below reads a member.
    CloseWindow();
    const std::vector<std::string>& languages = OfferedLanguages();
    if (index < 0 || size_t(index) >= languages.size()) {
        engine::Log::Info("LanguagesWindow: no language at {} of {}", index, languages.size());
        return;
    }
    // A copy, so the name does not depend on the runtime's list while the language is being
    // switched.
    const std::string language = languages[size_t(index)];
    engine::Log::Debug("LanguagesWindow pick {} {}", index, language);
    BaseDataMgrBase* data = BaseDataMgrBase::Active();
    if (!data) {
        engine::Log::Error("LanguagesWindow: there is no data manager to take the language {}", language);
        return;
    }
    data->SetmLaungue(language);
}

}  // namespace Kestrel
