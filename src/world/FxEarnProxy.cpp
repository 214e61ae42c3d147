/*
 * Shows one pooled floating text from SetData until its timed wait runs out or someone calls
 * ClearData. SetData stores the amount and look, draws the text and starts the wait; AddGain
 * raises the amount, redraws from the stored type and may replace the wait with a longer one. Both
 * endings pass through ClearData, which recycles the object and then notifies the parent held in
 * OnClear.
 */
#include "world/FxEarnProxy.h"

#include <algorithm>
#include "economy/data/DataMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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

// A null pointer hides the icon object; any other pointer shows it and copies the sprite path.
void FxEarnProxy::SetIcon(const std::string* sprite) {
    if (!mImg) return;
    mImg->SetActive(sprite != nullptr);
    if (!sprite) return;
    if (auto* icon = mImg->GetComponent<engine::SpriteMesh>()) icon->mSprite = *sprite;
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal) {
    if (!txtEarn) Awake();
    // One counter serves all instances, and it is raised before use, so 0 stays the mark of an
    // object not yet shown.
    static uint64_t showings = 0;
    mShowing = ++showings;
    mGain = gain;
    mMembers = 1;
    mType = fxEarnType;
    mShowDecimal = showDecimal;
    ShowText();
    OnClear = clearAction;
    gameObject()->SetActive(true);
    // A wait left from an earlier showing would otherwise clear this one too soon.
    StopCoroutine(mCoroutine);
    mShownAt = engine::Time::GameTime();
    mEndsAt = mShownAt + kShowSeconds;
    mCoroutine = StartCoroutine(ClearAfterShow(kShowSeconds));
}

void FxEarnProxy::AddGain(double gain) {
    mGain += gain;
    ++mMembers;
    ShowText();
    const double now = engine::Time::GameTime();
    // For a text shown at 0 s and due to end at 2 s: a touch at 0.5 s changes nothing (1.5 is
    // earlier than 2), one at 1.5 s moves the end to 2.5, and one at 2.4 s asks for 3.4 but is
    // held to 3.
    const double end = std::min(std::max(mEndsAt, now + kMergedShowSeconds), mShownAt + kMergedMaxSeconds);
    if (end <= mEndsAt || mCoroutine == engine::RoutineHandle{}) return;
    mEndsAt = end;
    StopCoroutine(mCoroutine);
    mCoroutine = StartCoroutine(ClearAfterShow(end - now));
}

void FxEarnProxy::ShowText() {
    DataMgr* data = DataMgr::IsEnabled() ? DataMgr::Instance() : nullptr;
    static const std::string kNoSprite;
    std::string* text = txtEarn ? &txtEarn->mText : nullptr;
    std::string scratch;
    // Writing straight into the mesh's string reuses its storage; without a mesh the text goes to
    // a scratch string, while the icon is still updated.
    std::string& out = text ? *text : scratch;
    out.clear();
    switch (mType) {
        case FxEarnType::Default:
            out += mPreStr;
            Util::AppendShortStr(out, mGain, mShowDecimal);
            break;
        case FxEarnType::Gold:
            SetIcon(data ? &data->Sprite_Coin : &kNoSprite);
            out += mPreStr;
            Util::AppendShortStr(out, mGain, mShowDecimal);
            break;
        case FxEarnType::Silver:
            SetIcon(data ? &data->Sprite_Silver : &kNoSprite);
            out += mPreStr;
            Util::AppendShortStr(out, mGain, mShowDecimal);
            break;
        case FxEarnType::Damage:
            SetIcon(nullptr);
            out += '-';
            Util::AppendShortStr(out, mGain, mShowDecimal);
            break;
        case FxEarnType::HP:
            SetIcon(nullptr);
            out += '+';
            // Health amounts pass true here, whatever mShowDecimal says.
            Util::AppendShortStr(out, mGain, true);
            break;
    }
}

engine::Routine FxEarnProxy::ClearAfterShow(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The handle is dropped first so that ClearData does not try to stop the very routine that is
    // calling it.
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
