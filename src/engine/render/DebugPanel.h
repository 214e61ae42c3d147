#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine's debug panel, drawn over everything in a window while it is shown: a grid of
// buttons that run their callbacks, lines of information, the frame rate and the renderer's
// triangle count. The game fills it; only the window build draws it.
class DebugPanel {
public:
    static DebugPanel& Instance();

    void SetShown(bool shown) { mShown = shown; }
    bool Shown() const { return mShown; }

    // A button; a label already present gets the new callback.
    void AddButton(const std::string& label, std::function<void()> onClick);
    void ClearButtons() { mButtons.clear(); }
    // Lines shown under the buttons, asked for once per drawn frame.
    void SetInfoSource(std::function<void(std::vector<std::string>&)> source) {
        mInfoSource = std::move(source);
    }

    struct Button {
        std::string mLabel;
        std::function<void()> mOnClick;
    };
    const std::vector<Button>& Buttons() const { return mButtons; }
    // Runs the button's callback; false when there is none of that label.
    bool Click(const std::string& label);
    const std::vector<std::string>& InfoLines();

private:
    bool mShown = false;
    std::vector<Button> mButtons;
    std::function<void(std::vector<std::string>&)> mInfoSource;
    std::vector<std::string> mInfo;
};

}  // namespace engine
