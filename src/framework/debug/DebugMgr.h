#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "framework/util/FeatureSwitch.h"

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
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

// A triangle-count label over a scene object, drawn as a scene text.
struct TriangleLabel {
    engine::GameObject* mObject = nullptr;
    std::string mText;
    int mFontSize = 0;
    glm::vec4 mColor{1.0f};
    glm::vec3 mPosition{0.0f};
    glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool mShown = false;
};

// The registry of debug actions and debug information lines, and the debug panel that shows them
// as buttons and lines with the frame rate and the scene's triangle count. Everything visible and
// every key poll is off unless the game runs with --debug (IsDebug).
class DebugMgr : public OrnSingletonMonoBehavior<DebugMgr> {
public:
    struct Menu {
        std::string name;
        KeyCode key = KeyCode::None;
        std::function<void()> action;
    };

    static inline FeatureSwitch IsDebug;

    float frameUpdateInterval = 0.5f;
    float lastFrameTime = 0.0f;
    int frames = 0;
    float fps = 0.0f;
    bool mIsHiden = false;
    bool isOpen = false;
    bool _IsShowTriangleNum = false;
    bool _IsShowVertex = false;
    std::map<int64_t, TriangleLabel> mLabels;  // by the labelled object's id
    int mBaseFontSize = 30;
    glm::vec4 mDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    int mBigThan = 2000;
    glm::vec4 mBigThanColor{1.0f, 0.0f, 0.0f, 1.0f};
    int initPosX = 40;
    int initPosY = 0;
    int width = 200;
    int height = 70;
    std::vector<std::function<std::string()>> mDebugInfoForever;
    std::vector<Menu> _menus;

    void InitSingleton() override;
    void Update() override;

    void AddDebugMenu(const std::string& name, KeyCode key, std::function<void()> action);
    void AddDebugMenu(const std::string& name, std::function<void()> action);
    void DebugForever(std::function<std::string()> textProvider);
    bool IsShowTriangleNum() const { return IsDebug && _IsShowTriangleNum; }

    // One button of the panel's grid (cell x, y), running `action` when pressed.
    void AddButton(std::function<void()> action, const std::string& name, int x, int y);

    // Once a second while the triangle overlay is on: labels every mesh with its triangle count.
    engine::Routine ShowTriangles();
    void SetTriangleLabel(engine::Transform* t, int triangles, int vertices);
    void ClearTriangleLabels();

    // Runs the entry with this label; false when there is none.
    bool RunMenu(const std::string& name);
    // A key press from the input layer; only acted on with IsDebug.
    bool OnKey(KeyCode key);

    const std::vector<Menu>& Menus() const { return _menus; }
    std::vector<std::string> DebugInfo() const;
    // What the panel shows under its buttons (beside its own frame rate and triangle count): the
    // information lines and the governor's line.
    std::vector<std::string> PanelLines() const;

protected:
    void OnDestroyed() override;

private:
    void RunMenuAt(size_t index);
    void UpdateFrameRate();
    void PollKeys();
    // Gives the engine's panel the current buttons: the collapse toggles, then the actions.
    void RefreshPanel();
    bool mPanelDirty = true;
    bool mPanelFilled = false;
};

}  // namespace Kestrel
