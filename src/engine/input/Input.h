#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// Where pointer events go: the UI router first (it answers whether a UI element took the event),
// then, for events nobody took, the scene listeners (camera drag, debug picks). A mouse, a touch
// and a scripted tap all enter through Dispatch. Key state is kept for polling.
class Input {
public:
    static Input& Instance();

    // The UI layer's hit test and delivery; returns true when the UI took the event.
    using UiRouter = std::function<bool(const PointerEvent&)>;
    void SetUiRouter(UiRouter router) { mUiRouter = std::move(router); }
    bool HasUiRouter() const { return bool(mUiRouter); }

    // Returns true when the UI took the event.
    bool Dispatch(const PointerEvent& event);

    // A finger of a touch screen (SDL's finger events, or a scripted touch). The first finger that
    // goes down is the primary pointer, exactly as the mouse is, until it lifts; fingers that go
    // down while it is held are ignored, as one-finger buttons expect. Returns true when the UI
    // took the event; false also for an ignored finger.
    bool DispatchFinger(PointerEvent::Phase phase, int64_t fingerId, glm::vec2 position);
    bool FingerHeld() const { return mFingerHeld; }

    // Events the UI did not take (a pointer that went down on the UI stays the UI's until it is up).
    Event<const PointerEvent&> OnScenePointer;

    // The primary pointer as the scene saw it: held, where, and whether it went down or up during
    // the current frame. Pointers held by the UI do not count.
    bool PointerHeld() const { return mSceneHeld; }
    bool PointerDownThisFrame() const { return mSceneDownFrame; }
    bool PointerUpThisFrame() const { return mSceneUpFrame; }
    glm::vec2 PointerPosition() const { return mScenePosition; }

    // Keys by upper-case letter or digit ('A'..'Z', '0'..'9'); others are ignored.
    void SetKey(char key, bool down);
    bool GetKey(char key) const;
    bool GetKeyDown(char key) const;  // went down during the current frame

    // The back key (Escape on a desktop, a phone's back button) went down.
    void PressBack() { OnBack.Invoke(); }
    Event<> OnBack;

    // Starts a new input frame: the "this frame" flags clear. The desktop loop calls it before it
    // pumps the window's events.
    void BeginFrame();
    // Forgets every pointer and key (tests, window focus loss).
    void Reset();

private:
    static int KeyIndex(char key);

    UiRouter mUiRouter;
    std::array<bool, 8> mUiOwnsPointer{};  // per pointer id (mod 8): went down on the UI
    bool mFingerHeld = false;              // the primary finger is down
    int64_t mPrimaryFinger = 0;
    glm::vec2 mFingerPosition{0.0f};
    bool mSceneHeld = false;
    bool mSceneDownFrame = false;
    bool mSceneUpFrame = false;
    glm::vec2 mScenePosition{0.0f};
    std::array<bool, 36> mKeys{};
    std::array<bool, 36> mKeysDownFrame{};
};

}  // namespace engine
