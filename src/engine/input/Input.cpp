/*
 * Routes pointer events to the UI first and hands the scene what the UI leaves, while keeping
 * pointer and key state for polling. Dispatch is the common entry; DispatchFinger turns one touch
 * into pointer 0 and feeds it there. Ownership is settled at Down and remembered until Up or
 * Cancel. The "this frame" flags pile up until BeginFrame clears them, so it must run before a
 * frame's events are delivered, not after.
 */
#include "engine/input/Input.h"

namespace engine {

Input& Input::Instance() {
    static Input input;
    return input;
}

bool Input::Dispatch(const PointerEvent& event) {
    // The sign is dropped before the modulo to keep the index in range; ids 3, -3 and 11 all share
    // slot 3.
    const size_t slot =
        size_t(event.mPointerId < 0 ? -event.mPointerId : event.mPointerId) % mUiOwnsPointer.size();
    if (event.mPhase == PointerEvent::Phase::Down) {
        const bool takenByUi = mUiRouter && mUiRouter(event);
        mUiOwnsPointer[slot] = takenByUi;
        if (takenByUi) return true;
    } else {
        // Read before the release clears the slot, so the Up itself still counts as the UI's.
        const bool ownedByUi = mUiOwnsPointer[slot];
        if (event.mPhase == PointerEvent::Phase::Up || event.mPhase == PointerEvent::Phase::Cancel)
            mUiOwnsPointer[slot] = false;
        // Moves and releases of a press the UI took stay with the UI, so a drag that starts on a
        // button never moves the camera; other moves also reach the UI (hover) and the scene.
        if (mUiRouter) mUiRouter(event);
        if (ownedByUi) return true;
    }

    if (event.mPointerId == 0) {
        mScenePosition = event.mPosition;
        switch (event.mPhase) {
            case PointerEvent::Phase::Down:
                mSceneHeld = true;
                mSceneDownFrame = true;
                break;
            case PointerEvent::Phase::Up:
            case PointerEvent::Phase::Cancel:
                // A release whose press the scene never saw raises no up flag.
                if (mSceneHeld) mSceneUpFrame = true;
                mSceneHeld = false;
                break;
            case PointerEvent::Phase::Move:
                break;
        }
    }
    OnScenePointer.Invoke(event);
    return false;
}

bool Input::DispatchFinger(PointerEvent::Phase phase, int64_t fingerId, glm::vec2 position) {
    if (phase == PointerEvent::Phase::Down) {
        if (mFingerHeld) return false;  // a second finger while the first is down
        mFingerHeld = true;
        mPrimaryFinger = fingerId;
        mFingerPosition = position;
    } else if (!mFingerHeld || fingerId != mPrimaryFinger) {
        return false;
    }
    PointerEvent event;
    event.mPhase = phase;
    event.mPointerId = 0;
    event.mTouch = true;
    event.mPosition = position;
    // Zero on Down, because the position was stored just above.
    event.mDelta = position - mFingerPosition;
    mFingerPosition = position;
    if (phase == PointerEvent::Phase::Up || phase == PointerEvent::Phase::Cancel) mFingerHeld = false;
    return Dispatch(event);
}

// Letters take 0 to 25 and digits 26 to 35, filling the 36 key slots: 'c' gives 2, '7' gives 33.
int Input::KeyIndex(char key) {
    if (key >= 'a' && key <= 'z') key = char(key - 'a' + 'A');
    if (key >= 'A' && key <= 'Z') return key - 'A';
    if (key >= '0' && key <= '9') return 26 + (key - '0');
    return -1;
}

void Input::SetKey(char key, bool down) {
    const int i = KeyIndex(key);
    if (i < 0) return;
    // Repeated downs of a held key do not count as new presses.
    if (down && !mKeys[size_t(i)]) mKeysDownFrame[size_t(i)] = true;
    mKeys[size_t(i)] = down;
}

bool Input::GetKey(char key) const {
    const int i = KeyIndex(key);
    return i >= 0 && mKeys[size_t(i)];
}

bool Input::GetKeyDown(char key) const {
    const int i = KeyIndex(key);
    return i >= 0 && mKeysDownFrame[size_t(i)];
}

void Input::BeginFrame() {
    mSceneDownFrame = false;
    mSceneUpFrame = false;
    mKeysDownFrame.fill(false);
}

void Input::Reset() {
    // The router, the listeners and the last scene position survive a reset.
    BeginFrame();
    mSceneHeld = false;
    mFingerHeld = false;
    mUiOwnsPointer.fill(false);
    mKeys.fill(false);
}

}  // namespace engine
