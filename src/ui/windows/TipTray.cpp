/*
 * Places offered tips in a fixed set of buttons taken from the template. An LGEventShowTip looks
 * up the tip by id, fills the first hidden slot and calls Arrange; LogicUpdate calls Arrange again
 * to close gaps. The listener holds a pointer to the tray, so the destructor removes it.
 */
#include "ui/windows/TipTray.h"

#include "economy/modules/TipMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "ui/art/ButtonArt.h"
#include "ui/buttons/TipBtnView.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

TipTray::TipTray(engine::GameObject* container) {
    if (container)
        for (engine::GameObject* child : container->Children())
            if (auto* view = child->GetComponent<TipBtnArtView>()) {
                mSlots.push_back(std::make_unique<TipBtnView>(view));
                // Added together with the slot, so both lists have equal length, and read before
                // Arrange moves a button.
                mSlotY.push_back(Ui::AnchoredPosition(child->GetComponent<engine::RectTransform>()).y);
                Ui::SetShown(child, false);
            }
    EventManager::AddListener<LGEventShowTip>(this, &TipTray::OnShowTip);
}

TipTray::~TipTray() {
    EventManager::RemoveListener<LGEventShowTip>(this, &TipTray::OnShowTip);
}

void TipTray::OnShowTip(const LGEventShowTip& e) {
    if (!TipMgr::HasInstance()) return;
    std::shared_ptr<TipInfo> tip = TipMgr::Instance()->TipInfoOfID(e.mTipID);
    if (!tip) return;
    for (auto& slot : mSlots)
        if (!slot->IsShown()) {
            slot->Show(tip);
            Arrange();
            return;
        }
    engine::Log::Warn("TipTray: no free slot for tip {}", e.mTipID);
}

void TipTray::LogicUpdate() {
    Arrange();  // a tapped tip hides its button; the ones below move up
}

int TipTray::ShownCount() const {
    int shown = 0;
    for (const auto& slot : mSlots)
        shown += slot->IsShown() ? 1 : 0;
    return shown;
}

void TipTray::Arrange() {
    size_t next = 0;
    for (auto& slot : mSlots) {
        // Hidden slots use up no position. With positions 0, -100 and -200 and the first slot
        // hidden, the other two move to 0 and -100.
        if (!slot->IsShown()) continue;
        auto* rect = slot->mTipBtnArtView->gameObject()->GetComponent<engine::RectTransform>();
        glm::vec2 at = Ui::AnchoredPosition(rect);
        // This runs on each LogicUpdate, so positions that already match are not written again.
        if (at.y != mSlotY[next]) Ui::SetAnchoredPosition(rect, {at.x, mSlotY[next]});
        ++next;
    }
}

}  // namespace Kestrel
