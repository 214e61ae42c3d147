#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "ui/core/IUILifecyle.h"
#include "ui/core/WindowInfo.h"

namespace engine {
class AlphaTarget;
class GameObject;
class Template;
}  // namespace engine

namespace Kestrel {

// The component on the root of every window template. WindowMgr makes a window once, keeps it, and
// opens and closes it through DoOpen / DoClose; concrete windows fill the hooks.
class BaseWindow : public engine::Component {
public:
    // Hooks, in the order of the window's life.
    virtual void InitCtrl() {}     // once, before the first open: bind the art record and buttons
    virtual void LogicUpdate() {}  // every frame while open
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}  // each open, before the window shows: fill it from the game data
    virtual void OnOpen() {}     // the open animation has finished
    virtual void OnPreClose() {}
    virtual void OnClose();     // the close animation has finished; hides the window
    virtual void InitMsg() {}   // each open: subscribe
    virtual void ClearMsg() {}  // each close: unsubscribe
    virtual void InitBtn() {}
    // Closes this window through the window manager.
    void CloseWindow();

    void DoOpen();
    void DoClose(bool needPlay);
    void PlayOpenAnim();
    void PlayCloseAnim();
    void CallInit();
    void RegLifecyle(IUILifecyle* view);
    bool UnRegLifecyle(IUILifecyle* view);

    // The WindowInfo on the same object; a default one is added when the template has none.
    WindowInfo* windowInfo();
    // The name the window manager knows this window by: its class name.
    const std::string& WindowName() const;

    // A new copy of one element of this window, made from the window's template and put beside
    // the element (a list's row template copied once per row); nullptr, logged, when the window
    // has no template.
    engine::GameObject* CopyElement(engine::GameObject* element);
    // The template the window was made from and the path of `element` in it; false, logged, when
    // the element is not under this window or the window has no template.
    bool TemplatePartOf(engine::GameObject* element, std::shared_ptr<const engine::Template>& source,
                        std::string& path);

    void Awake() override;

    WindowInfo* m_windowInfo = nullptr;
    bool hasOpen = false;
    engine::Tween tweener;
    engine::AlphaTarget* canvasGroup = nullptr;
    std::vector<IUILifecyle*> mSubViews;
    bool mIsInited = false;
    std::string mWindowName;
    std::shared_ptr<const engine::Template> mTemplate;  // what the window was made from, once copied from

private:
    bool UsesAdScenes() const;
    void FindCanvasGroup();
};

}  // namespace Kestrel
