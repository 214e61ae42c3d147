#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

// Keys that debug commands can be bound to (letters only; `None` for menu-only entries).
enum class KeyCode {
    None = 0,
    A = 'A',
    B = 'B',
    C = 'C',
    Q = 'Q',
    R = 'R',
    T = 'T',
    V = 'V',
    W = 'W',
    X = 'X',
    Z = 'Z'
};

// The registry of debug actions and debug information lines. Off unless the game runs with
// --debug; keys are only polled then.
class DebugMgr : public OrnSingletonMonoBehavior<DebugMgr> {
public:
    struct Menu {
        std::string name;
        KeyCode key = KeyCode::None;
        std::function<void()> action;
    };

    static inline bool IsDebug = false;

    void InitSingleton() override;

    void AddDebugMenu(const std::string& name, KeyCode key, std::function<void()> action);
    void AddDebugMenu(const std::string& name, std::function<void()> action);
    void DebugForever(std::function<std::string()> textProvider);

    // Runs the entry with this label; false when there is none.
    bool RunMenu(const std::string& name);
    // A key press from the input layer; only acted on with IsDebug.
    bool OnKey(KeyCode key);

    const std::vector<Menu>& Menus() const { return _menus; }
    std::vector<std::string> DebugInfo() const;

    std::vector<std::function<std::string()>> mDebugInfoForever;
    std::vector<Menu> _menus;
};

}  // namespace Kestrel
