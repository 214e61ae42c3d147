#pragma once

#include <optional>
#include <string>

namespace kestrel {

// Where a script's taps land: the element a target names, pressed and released like a finger.
// Each returns empty when the element took the tap, else the reason it did nothing (not shown,
// not clickable, covered, no such element).
class ScriptTaps {
public:
    virtual ~ScriptTaps() = default;
    virtual std::optional<std::string> Tap(const std::string& target) = 0;
    // Presses now; Release lets go (a button clicks on a release over it).
    virtual std::optional<std::string> Press(const std::string& target) = 0;
    virtual std::optional<std::string> Release(const std::string& target) = 0;
    // Whether taps reach the elements of every window, not only the main window's action buttons.
    virtual bool ReachesWindows() const { return false; }
};

// The game's own taps: the main window's four action buttons follow the cost buttons' rules on
// the current factory; other elements need the window's drawn form.
class GameScriptTaps : public ScriptTaps {
public:
    std::optional<std::string> Tap(const std::string& target) override;
    std::optional<std::string> Press(const std::string& target) override;
    std::optional<std::string> Release(const std::string& target) override;
};

}  // namespace kestrel
