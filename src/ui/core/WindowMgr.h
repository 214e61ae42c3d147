#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/log/TypeName.h"
#include "framework/singleton/OrnSingleton.h"

namespace Kestrel {

// Opens and closes windows by class (the window's name is its class name), keeps the list of open
// windows in opening order and tells the game through LGEventOpenWindow / LGEventCloseWindow.
class WindowMgr : public OrnSingleton<WindowMgr> {
public:
    // A window template registered under its name without "Win_".
    void RegPrefab(std::string_view name, std::string_view templatePath);

    void OpenWindow(std::string_view name);
    void CloseWindow(std::string_view name);
    template <class T>
    void OpenWindow() {
        OpenWindow(ClassName<T>());
    }
    template <class T>
    void CloseWindow() {
        CloseWindow(ClassName<T>());
    }

    bool IsOpen(std::string_view name) const;
    // True while an open window blocks camera control.
    bool IsBlockCtrl() const;
    void LogicUpdate();

    std::string mUIPath;
    std::map<std::string, std::string, std::less<>> mUIPrefabs;
    std::vector<std::string> mOpenWinNames;
};

}  // namespace Kestrel
