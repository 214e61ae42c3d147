/*
 * Shows an amount as floating text for kShowSeconds, then returns the object to the pool and tells
 * its parent. SetData writes the text for the chosen type, keeps the parent in OnClear and starts
 * the timer. ClearData is the common end, whether the timer runs out or a caller ends the text
 * early.
 */
#include "world/FxEarnProxy.h"

#include "economy/data/DataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "framework/numbers/Util.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"

namespace Kestrel {

void FxEarnProxy::Awake() {
    if (!txtEarn) txtEarn = Util::GetChildControl<engine::TextMesh>(gameObject(), "Text (TMP)");
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction) {
    const bool showDecimal = DataMgr::IsEnabled() && DataMgr::Instance()->mShowDecimal;
    SetData(gain, clearAction, FxEarnType::Default, showDecimal);
}

void FxEarnProxy::SetIcon(const std::string* sprite) {
    // A null sprite hides the icon object, as the damage and HP types ask; otherwise it is shown
    // with the given sprite.
    if (!mImg) return;
    mImg->SetActive(sprite != nullptr);
    if (!sprite) return;
    if (auto* icon = mImg->GetComponent<engine::SpriteMesh>()) icon->mSprite = *sprite;
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal) {
    // Covers a call that comes before Awake has found the text.
    if (!txtEarn) Awake();
    DataMgr* data = DataMgr::IsEnabled() ? DataMgr::Instance() : nullptr;
    static const std::string kNoSprite;
    std::string* text = txtEarn ? &txtEarn->mText : nullptr;
    std::string scratch;
    // The amount is built directly in the text's own string; without a text it goes to a scratch
    // string, so the cases below need no null test.
    std::string& out = text ? *text : scratch;
    out.clear();
    switch (fxEarnType) {
        case FxEarnType::Default:
            out += mPreStr;
            Util::AppendShortStr(out, gain, showDecimal);
            break;
        case FxEarnType::Gold:
            SetIcon(data ? &data->Sprite_Coin : &kNoSprite);
            out += mPreStr;
            Util::AppendShortStr(out, gain, showDecimal);
            break;
        case FxEarnType::Silver:
            SetIcon(data ? &data->Sprite_Silver : &kNoSprite);
            out += mPreStr;
            Util::AppendShortStr(out, gain, showDecimal);
            break;
        case FxEarnType::Damage:
            SetIcon(nullptr);
            out += '-';
            Util::AppendShortStr(out, gain, showDecimal);
            break;
        case FxEarnType::HP:
            SetIcon(nullptr);
            out += '+';
            // HP shows decimals whatever the caller passed.
            Util::AppendShortStr(out, gain, true);
            break;
    }
    OnClear = clearAction;
    gameObject()->SetActive(true);
    // A timer left from an earlier SetData would otherwise end the new text too soon.
    StopCoroutine(mCoroutine);
    mCoroutine = StartCoroutine(ClearAfterShow());
}

engine::Routine FxEarnProxy::ClearAfterShow() {
    co_await engine::WaitForSeconds(kShowSeconds);
    // The handle is dropped first, so that ClearData does not try to stop the very routine it is
    // called from.
    mCoroutine = {};
    ClearData();
}

void FxEarnProxy::ClearData() {
    StopCoroutine(mCoroutine);
    mCoroutine = {};
    ObjectPool::Instance()->Recycle(gameObject(), true);
    if (IFlyTxtParent* parent = OnClear) {
        OnClear = nullptr;  // told once, even if the board clears it again
        parent->HideEarn(this);
    }
}

}  // namespace Kestrel
