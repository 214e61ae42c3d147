#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiPointerTarget.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

// What became of a scripted tap.
struct UiTapResult {
    bool mTaken = false;  // an interactable control received it
    // Why not, in a few words: "not found", "inactive", "hidden", "covered by Root/Panel",
    // "not interactable", "nothing takes taps there", "no UI there"; empty when taken.
    std::string mReason;
    GameObject* mTarget = nullptr;  // the control that took it
};

// The UI layer of one App: brings the layout of every canvas up to date after LateUpdate
// (FramePhase::Layout), redoing only what changed, builds the draw list the renderer draws, and
// routes pointer events to UI controls.
//
// It is engine::Input's UI router and the renderer's draw-list source while it lives. Pointer
// events: HandlePointer answers whether the UI took the event; Input gives the scene what it did
// not take. A press the UI did not take belongs to the scene until it is released. Scripted taps
// enter through Input like a finger.
class UiSystem : public FrameHook {
public:
    static constexpr int kScriptPointerId = 100;  // scripted taps; holds use the ids after it

    explicit UiSystem(App& app);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    static UiSystem* Current();

    void OnFrame(FramePhase phase, float dt) override;

    // Brings the layout of every active canvas up to date now (rects, groups, masks, hit-test
    // order), as a pass over everything would leave it, doing only what changed since the last
    // call: everything after a change of the tree, of an object's active state or layer, of a
    // component's enabled state, of a canvas's order, a group's raycast rule, a mask or the window
    // size; the subtrees of the nodes whose rect, Transform or group alpha or interactable changed
    // otherwise; nothing on a frame where none of that changed.
    void Layout();
    // Lays out every node whether it changed or not.
    void LayoutEverything();
    // The last pass over everything, unique across UI systems: which nodes are laid out changes
    // only with one (RectTransform::LaidOut).
    uint64_t LayoutPass() const { return mPass; }
    // The layout's work so far, for seeing that steady frames do none.
    struct LayoutWork {
        uint64_t fullPasses = 0;     // passes over everything
        uint64_t partialPasses = 0;  // passes over changed subtrees only
        uint64_t nodes = 0;          // nodes laid out, in all passes
    };
    const LayoutWork& Work() const { return mWork; }

    // What the layout reads changed in a way it cannot follow node by node (UI components' setters
    // call this): the next Layout lays out everything.
    static void NoteTreeChanged() { ++sTreeVersion; }
    // A value of this object that its subtree's layout reads changed (a group's alpha): the next
    // Layout lays out again the subtree of its nearest node with a RectTransform.
    static void NoteNodeChanged(GameObject* object);
    // Lays out and fills the draw list.
    const UiDrawList& BuildDrawList();
    // The draw list of the last frame's layout. Its quads are made when first asked for (by the
    // renderer), so a run with nothing drawing them, headless, never makes them.
    const UiDrawList& DrawList();

    bool HandlePointer(const PointerEvent& event);
    // The topmost raycast target under a window point (laid out now), or nullptr.
    GameObject* Raycast(glm::vec2 windowPoint);
    // Whether a pointer's press belongs to the UI, or the pointer hovers over UI.
    bool IsPointerOverUi(int pointerId) const;

    // Taps (down and up through the routing above) or holds for `holdSeconds` of unscaled time
    // (released by a later frame). No display needed. A scripted pointer by default; `asFinger`
    // sends a touch screen's finger instead (Input::DispatchFinger), which is ignored while another
    // finger is down, as on a phone.
    UiTapResult TapAt(glm::vec2 windowPoint, float holdSeconds = 0.0f, bool asFinger = false);
    UiTapResult Tap(GameObject* element, float holdSeconds = 0.0f, bool asFinger = false);
    // By scene path from a root: "UIRoot/NormalCanvas/Win_MainWindow/btnBalls".
    UiTapResult TapPath(std::string_view path, float holdSeconds = 0.0f, bool asFinger = false);
    static GameObject* FindPath(std::string_view path);
    // "Root/child/grandchild" of an object, for messages.
    static std::string PathOf(const GameObject* object);

    // The nearest ancestor-or-self pointer target of `object` that takes presses (or drags).
    static UiPointerTarget* FindTarget(GameObject* object, bool drags = false);

private:
    friend class UiLayout;
    friend class RectTransform;
    struct DrawItem {
        Graphic* graphic;
        RectTransform* rect;  // its group alpha applies
        int clip;             // index into mClips, -1 for none
    };
    struct HitItem {
        Graphic* graphic;
        RectTransform* rect;
    };
    struct RootCanvas {
        Canvas* canvas;
        size_t drawBegin, drawEnd;
        size_t meshBegin, meshEnd;
    };
    struct Pointer {
        int id = 0;
        enum class Owner { None, Ui, Scene } owner = Owner::None;
        UiPointerTarget* press = nullptr;
        UiPointerTarget* drag = nullptr;
        UiPointerTarget* hover = nullptr;
        glm::vec2 pressPosition{0.0f};
        double pressTime = 0.0;
        bool dragging = false;
    };
    struct Hold {
        int pointerId;  // the finger id for a finger
        double releaseAt;
        glm::vec2 position;
        bool finger = false;
    };
    static constexpr int64_t kScriptFingerId = 1000;  // scripted fingers

    // Laid out again at the next Layout, with its subtree; Forget takes it back (a rect going away).
    void Queue(RectTransform& rect);
    void Forget(RectTransform& rect);
    static void TransformMoved(Transform& transform);
    bool QueuedAbove(const RectTransform& rect) const;
    void LayOutQueued();

    GameObject* HitTest(glm::vec2 windowPoint) const;  // on the last layout
    Pointer& PointerState(int id);
    UiPointerData MakeData(const Pointer& p, const PointerEvent& e, GameObject* hit) const;
    void SetHover(Pointer& p, UiPointerTarget* target, const UiPointerData& data);
    void Dispatch(const PointerEvent& event);
    void ReleaseDueHolds();
    UiTapResult Deliver(glm::vec2 windowPoint, float holdSeconds, UiPointerTarget* target, bool asFinger);

    static inline uint64_t sTreeVersion = 0;
    // Pass numbers and queue marks are unique across UI systems, so a rect an earlier one laid out
    // or queued is neither laid out nor queued for this one.
    static inline uint64_t sPasses = 0;
    static inline uint64_t sQueueGenerations = 0;

    App* mApp;
    uint64_t mPass = 0;
    LayoutWork mWork;
    bool mLayingOut = false;  // its own writes to Transforms are not changes to follow
    // What the last pass over everything saw; a difference means another one is due.
    uint64_t mSeenTree = 0, mSeenObserved = 0;
    glm::vec2 mSeenCanvasSize{0.0f};
    std::vector<RectTransform*> mQueue;
    uint64_t mQueueGeneration = ++sQueueGenerations;
    UiDrawList mDrawList;
    std::vector<RootCanvas> mRoots;
    std::vector<DrawItem> mDraws;
    std::vector<HitItem> mHits;
    bool mQuadsMade = false;  // the draw list's quads were made since the last Layout call
    std::vector<UiRect> mClips;
    std::vector<GameObject*> mMeshes;
    std::vector<Pointer> mPointers;
    std::vector<Hold> mHolds;
};

}  // namespace engine
