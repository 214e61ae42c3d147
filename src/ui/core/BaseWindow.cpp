/*
 * Runs a window through its life: one-time setup, opening, closing and the animations between.
 * DoOpen and DoClose are guarded by hasOpen and pass each stage to the window first, then to its
 * registered sub-views. The animations end in OnOpen or OnClose, either from a tween's completion
 * or directly when there is nothing to animate. The shared tweener holds the tween whose
 * completion ends the current animation. Separate helpers copy elements from the window's
 * template.
 */
#include "ui/core/BaseWindow.h"

#include <algorithm>

#include "adplatform/PlatformManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/TweenDriver.h"
#include "framework/log/TypeName.h"
#include "ui/core/WindowMgr.h"

namespace Kestrel {

// Runs at the end of closing, after any close animation, so the window stays visible until then.
void BaseWindow::OnClose() {
    gameObject()->SetActive(false);
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance()->CloseWindow(WindowName());
}

// The name is worked out on first use and cached. A first call from a constructor would cache the
// name of the class under construction, since typeid does not see the derived class yet.
const std::string& BaseWindow::WindowName() const {
    if (mWindowName.empty()) const_cast<BaseWindow*>(this)->mWindowName = ShortTypeName(typeid(*this));
    return mWindowName;
}

// A missing WindowInfo is added, not just reported, so callers can use the result without a null
// check.
WindowInfo* BaseWindow::windowInfo() {
    if (!m_windowInfo) m_windowInfo = gameObject()->GetComponent<WindowInfo>();
    if (!m_windowInfo) {
        engine::Log::Warn("{} has no WindowInfo; it opens with the defaults", WindowName());
        m_windowInfo = gameObject()->AddComponent<WindowInfo>();
    }
    return m_windowInfo;
}

// CallInit is also reached from DoOpen; whichever comes first does the setup.
void BaseWindow::Awake() {
    CallInit();
    FindCanvasGroup();
}

// The copy is made from the template, not from the live element, so changes made to the element at
// runtime are not carried over. It is placed under the same parent.
engine::GameObject* BaseWindow::CopyElement(engine::GameObject* element) {
    if (!element) return nullptr;
    std::shared_ptr<const engine::Template> source;
    std::string path;
    if (!TemplatePartOf(element, source, path)) return nullptr;
    return source->InstantiatePart(path, element->Parent());
}

bool BaseWindow::TemplatePartOf(engine::GameObject* element, std::shared_ptr<const engine::Template>& source,
                                std::string& path) {
    if (!element) return false;
    path.clear();
    const engine::GameObject* at = element;
    // Walks up to the window, putting each parent's name in front: for a "row" inside "list" the
    // path grows from "row" to "list/row". The window's own name is left out.
    for (; at && at != gameObject(); at = at->Parent())
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    // A null `at` means the walk passed the root without meeting this window; `at == element`
    // means the element is the window itself, which has no path.
    if (!at || at == element) {
        engine::Log::Error("{}: {} is not an element of the window", WindowName(), element->Name());
        return false;
    }
    if (!mTemplate) mTemplate = WindowMgr::Instance()->FindPrefab(WindowName());
    if (!mTemplate) {
        engine::Log::Error("{}: no template to copy {} from", WindowName(), path);
        return false;
    }
    source = mTemplate;
    return true;
}

// Takes the first component that can fade. DoOpen calls this again, so a group that was absent at
// Awake can still be found.
void BaseWindow::FindCanvasGroup() {
    if (canvasGroup) return;
    for (const auto& c : gameObject()->Components())
        if (auto* alpha = dynamic_cast<engine::AlphaTarget*>(c.get())) {
            canvasGroup = alpha;
            return;
        }
}

void BaseWindow::CallInit() {
    if (mIsInited) return;
    // Set before InitCtrl, so a call that comes back here during setup does not run it twice.
    mIsInited = true;
    InitCtrl();
}

// Null and repeated views are ignored, so a view gets each stage once. Only the pointer is kept: a
// view must be unregistered before it is destroyed.
void BaseWindow::RegLifecyle(IUILifecyle* view) {
    if (view && std::find(mSubViews.begin(), mSubViews.end(), view) == mSubViews.end())
        mSubViews.push_back(view);
}

bool BaseWindow::UnRegLifecyle(IUILifecyle* view) {
    auto it = std::find(mSubViews.begin(), mSubViews.end(), view);
    if (it == mSubViews.end()) return false;
    mSubViews.erase(it);
    return true;
}

bool BaseWindow::UsesAdScenes() const {
    // The loading screen and the short notice never stand for a player's visit to a window.
    const std::string& name = WindowName();
    return name != "LoadingWindow" && name != "MsgTipWindow";
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    CallInit();
    OnPreOpen();
    // Each loop walks its own copy, so a callback may register or unregister views without
    // upsetting the iteration. A view added during this loop misses OnPreOpen but gets InitMsg,
    // because the second copy is taken afresh.
    for (IUILifecyle* view : std::vector<IUILifecyle*>(mSubViews))
        view->OnPreOpen();
    InitMsg();
    for (IUILifecyle* view : std::vector<IUILifecyle*>(mSubViews))
        view->InitMsg();
    gameObject()->SetActive(true);
    FindCanvasGroup();
    PlayOpenAnim();
    if (UsesAdScenes()) PlatformManager::Instance()->showAd("func_open", {}, {});
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    // Cleared before the animation, so the window counts as closed while it is still moving and
    // DoOpen is accepted again at once.
    hasOpen = false;
    // Messages are cleared for the window and its views before any OnPreClose runs.
    ClearMsg();
    for (IUILifecyle* view : std::vector<IUILifecyle*>(mSubViews))
        view->ClearMsg();
    OnPreClose();
    for (IUILifecyle* view : std::vector<IUILifecyle*>(mSubViews))
        view->OnPreClose();
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
    if (UsesAdScenes()) PlatformManager::Instance()->showAd("func_close", {}, {});
}

namespace {
// ScaleAndAlpha answers true here and in HasAlpha, so that one type drives both effects.
bool HasScale(OpenAnimType type) {
    return type == OpenAnimType::Scale || type == OpenAnimType::ScaleAndAlpha;
}
bool HasAlpha(OpenAnimType type) {
    return type == OpenAnimType::Alpha || type == OpenAnimType::ScaleAndAlpha;
}
}  // namespace

void BaseWindow::PlayOpenAnim() {
    tweener.Kill();
    tweener = {};
    WindowInfo* info = windowInfo();
    const OpenAnimType type = info->openAnimType;
    engine::Transform& t = gameObject()->transform();
    engine::TweenDriver* driver = engine::TweenDriver::Current();
    // With ScaleAndAlpha, tweener holds only the scale tween, so a fade left from an earlier
    // animation has to be stopped through its target.
    if (driver && canvasGroup) driver->Kill(canvasGroup);
    auto finished = [this] {
        // Emptied before OnOpen, so a window that closes itself from there does not find the
        // finished tween still stored.
        tweener = {};
        OnOpen();
    };
    if (type == OpenAnimType::Custom) engine::Log::Error("未实现");
    if (type == OpenAnimType::None || type == OpenAnimType::Custom) {
        OnOpen();
        return;
    }
    // The start state is set before any tween is made: a scaling window begins at 0 and grows to
    // 1, and a fading one goes from alpha 0 to 1.
    if (type == OpenAnimType::Position) t.SetLocalPosition(info->defaultPos);
    if (HasScale(type)) t.SetLocalScale(glm::vec3(0.0f));
    if (HasAlpha(type) && canvasGroup) canvasGroup->SetAlpha(0.0f);
    if (!driver) {
        // No tween driver runs (a bare test scene): the window lands in its open state at once.
        if (type == OpenAnimType::Position) t.SetLocalPosition(info->openPos);
        if (HasScale(type)) t.SetLocalScale(glm::vec3(1.0f));
        if (HasAlpha(type) && canvasGroup) canvasGroup->SetAlpha(1.0f);
        OnOpen();
        return;
    }
    if (type == OpenAnimType::Position) {
        tweener = driver->LocalMove(&t, info->openPos, info->animTime).SetUnscaled().OnComplete(finished);
        return;
    }
    if (HasAlpha(type) && canvasGroup) {
        engine::Tween fade = driver->Fade(canvasGroup, 1.0f, info->animTime).SetUnscaled();
        // For ScaleAndAlpha the completion hangs on the scale tween alone; hooking it to the fade
        // as well would call OnOpen twice.
        if (type == OpenAnimType::Alpha) tweener = fade.OnComplete(finished);
    }
    if (HasScale(type))
        tweener = driver->Scale(&t, glm::vec3(1.0f), info->animTime).SetUnscaled().OnComplete(finished);
    if (!tweener.IsActive()) OnOpen();  // an alpha animation without an alpha group
}

void BaseWindow::PlayCloseAnim() {
    tweener.Kill();
    tweener = {};
    WindowInfo* info = windowInfo();
    const OpenAnimType type = info->closeAnimType;
    engine::Transform& t = gameObject()->transform();
    engine::TweenDriver* driver = engine::TweenDriver::Current();
    if (driver && canvasGroup) driver->Kill(canvasGroup);
    auto finished = [this] {
        tweener = {};
        OnClose();
    };
    if (type == OpenAnimType::Custom) engine::Log::Error("未实现");
    if (type == OpenAnimType::None || type == OpenAnimType::Custom || !driver) {
        // With no driver, an animated type still gets its end state, such as scale 0, before
        // OnClose. None and Custom leave the transform and alpha untouched.
        if (driver == nullptr && type != OpenAnimType::None && type != OpenAnimType::Custom) {
            if (type == OpenAnimType::Position) t.SetLocalPosition(info->defaultPos);
            if (HasScale(type)) t.SetLocalScale(glm::vec3(0.0f));
            if (HasAlpha(type) && canvasGroup) canvasGroup->SetAlpha(0.0f);
        }
        OnClose();
        return;
    }
    if (type == OpenAnimType::Position) {
        // Position closing starts from openPos, so a window caught halfway through its opening
        // move jumps there first. Scale and alpha get no such reset.
        t.SetLocalPosition(info->openPos);
        tweener = driver->LocalMove(&t, info->defaultPos, info->animTime).SetUnscaled().OnComplete(finished);
        return;
    }
    if (HasAlpha(type) && canvasGroup) {
        engine::Tween fade = driver->Fade(canvasGroup, 0.0f, info->animTime).SetUnscaled();
        if (type == OpenAnimType::Alpha) tweener = fade.OnComplete(finished);
    }
    if (HasScale(type))
        tweener = driver->Scale(&t, glm::vec3(0.0f), info->animTime).SetUnscaled().OnComplete(finished);
    // An alpha close without an alpha group creates no tween, so OnClose is called here; otherwise
    // the window would stay active.
    if (!tweener.IsActive()) OnClose();
}

}  // namespace Kestrel
