#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/log/TypeName.h"
#include "framework/singleton/OrnSingleton.h"

namespace engine {
class Template;
}

namespace Kestrel {

class BaseWindow;

// Makes each window the first time it is asked for and keeps it for the run, opens and closes
// windows by class (a window's name is its class name, its template "Win_" + name), stacks them on
// the canvas of their layer, updates the open ones each frame and tells the game through
// LGEventOpenWindow / LGEventCloseWindow.
class WindowMgr : public OrnSingleton<WindowMgr> {
public:
    // Adds a window component of one class to an object whose template carries none.
    using WindowMaker = std::function<BaseWindow*(engine::GameObject*)>;

    template <class T>
    static void RegWindowType() {
        Instance()->RegWindowType(ClassName<T>(), [](engine::GameObject* go) -> BaseWindow* {
            return go->template AddComponent<T>();
        });
    }
    void RegWindowType(const std::string& name, WindowMaker maker);

    // A window template registered under its name without "Win_" (by resource path, loaded on
    // first use, or as a loaded template); the first registration wins.
    void RegPrefab(std::string_view name, std::string_view templatePath);
    void RegPrefab(std::string_view name, std::shared_ptr<const engine::Template> prefab);
    void RegUIPath(std::string path) { mUIPath = std::move(path); }
    void Init() {}
    // Forgets every window and the open list without closing anything.
    void Clear();

    void OpenWindow(std::string_view name);
    void CloseWindow(std::string_view name);
    template <class T>
    void OpenWindow() {
        RegWindowType<T>();
        OpenWindow(ClassName<T>());
    }
    template <class T>
    void CloseWindow() {
        RegWindowType<T>();
        CloseWindow(ClassName<T>());
    }

    // The window of that name, made (hidden) on the first request; a failure is remembered.
    BaseWindow* GetWindow(std::string_view name);
    template <class T>
    T* GetWindow() {
        RegWindowType<T>();
        return dynamic_cast<T*>(GetWindow(ClassName<T>()));
    }
    BaseWindow* InstantiateWin(std::string_view name);
    // The template a window of that name is made from (registered, else by path); nullptr when none.
    std::shared_ptr<const engine::Template> FindPrefab(std::string_view name) const;
    void WinSetParent(BaseWindow* window);
    void CloseGroupWindow(int group);

    bool IsOpen(std::string_view name) const;
    // True when at least one open window blocks camera control.
    bool IsBlockCtrl() const;
    bool mBlockCtrl() const { return IsBlockCtrl(); }
    void LogicUpdate();

    // The scene object a script or test names: "Window.field" (a field of one of the window's art
    // records; a button view resolves to its main button; "Window.a.b" goes into nested records)
    // or "Window/child/path". nullptr with the reason in `whyNot` when it names nothing.
    engine::GameObject* FindTarget(std::string_view target, std::string* whyNot = nullptr);

    std::string mUIPath;
    struct WindowPrefab {
        std::string path;
        std::shared_ptr<const engine::Template> prefab;
    };
    std::map<std::string, WindowPrefab, std::less<>> mUIPrefabs;
    std::map<std::string, BaseWindow*, std::less<>> mCachedWins;
    std::vector<std::string> mOpenWinNames;

private:
    // The windows of mOpenWinNames, in its order.
    const std::vector<BaseWindow*>& OpenWindows() const;

    std::vector<BaseWindow*> mUpdating;  // LogicUpdate's list, kept so a frame allocates nothing
    uint64_t mOpenNamesVersion = 0;      // counts the changes of mOpenWinNames
    mutable std::vector<BaseWindow*> mOpenWins;
    mutable uint64_t mOpenWinsVersion = ~uint64_t(0);
    mutable size_t mOpenWinsNames = 0;
    mutable size_t mOpenWinsMade = 0;
    std::map<std::string, WindowMaker, std::less<>> mWindowMakers;
};

}  // namespace Kestrel
