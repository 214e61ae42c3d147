#pragma once

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace kestrel {

struct ScriptTarget;

// Where a script's taps land: the element a target names, pressed and released like a finger
// (held for `holdSeconds` first, when given). Returns empty when the element took the tap, else the
// reason it did nothing (not open, not shown, covered, not clickable, no such element).
class ScriptTaps {
public:
    virtual ~ScriptTaps() = default;
    // `asFinger`: as a touch screen's finger rather than a pointer.
    virtual std::optional<std::string> Tap(const std::string& target, float holdSeconds = 0.0f,
                                           bool asFinger = false) = 0;
    // Whether taps reach the elements of every window, not only the main window's action buttons.
    virtual bool ReachesWindows() const { return false; }
};

// The game's taps. Where the UI layer runs and the window is built, a tap goes through its input
// routing at the element: "Window.mField" is the element of that name in the window (a button
// view resolves to its btnMain button), "Window/child/path" the object at that path under the
// window. Until the windows are built, the main window's four action buttons follow the cost
// buttons' rules on the current factory (a hold clicks at once there).
class GameScriptTaps : public ScriptTaps {
public:
    std::optional<std::string> Tap(const std::string& target, float holdSeconds = 0.0f,
                                   bool asFinger = false) override;
    bool ReachesWindows() const override;

    // The scene object of a window ("Win_" + class, or the class name), or nullptr while the
    // window is not built or the UI layer does not run.
    static engine::GameObject* FindWindowObject(const std::string& window);
    // A tap through the UI layer's routing at the element `target` names under `window`.
    static std::optional<std::string> TapInWindow(engine::GameObject* window, const ScriptTarget& target,
                                                  float holdSeconds, bool asFinger = false);
};

}  // namespace kestrel
