// Pointer routing and scripted taps of UiSystem.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr float kDragThreshold = 10.0f;  // window pixels before a press becomes a drag

// Pointers remember their targets from one event to the next, and a target may be destroyed in
// between, so a remembered one passes through here before it is used.
UiPointerTarget* Live(UiPointerTarget* t) {
    return UiPointerTarget::IsLive(t) ? t : nullptr;
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

UiSystem::Pointer& UiSystem::PointerState(int id) {
    for (Pointer& p : mPointers)
        if (p.id == id) return p;
    mPointers.push_back({});
    mPointers.back().id = id;
    return mPointers.back();
}

// A press that began on UI counts until its release, even after the pointer slid off; otherwise
// the hovered target decides. An id not seen yet is over nothing.
bool UiSystem::IsPointerOverUi(int pointerId) const {
    for (const Pointer& p : mPointers)
        if (p.id == pointerId) return p.owner == Pointer::Owner::Ui || p.hover != nullptr;
    return false;
}

UiPointerData UiSystem::MakeData(const Pointer& p, const PointerEvent& e, GameObject* hit) const {
    UiPointerData d;
    d.mPointerId = e.mPointerId;
    d.mPosition = e.mPosition;
    d.mPressPosition = p.pressPosition;
    d.mDelta = e.mDelta;
    d.mHit = hit;
    d.mPressTime = p.pressTime;
    return d;
}

// The new target is stored before either handler runs, so an event sent from inside one compares
// against it. A target destroyed while hovered gets no Exit.
void UiSystem::SetHover(Pointer& p, UiPointerTarget* target, const UiPointerData& data) {
    UiPointerTarget* old = Live(p.hover);
    if (old == target) return;
    p.hover = target;
    if (old) old->OnPointerExit(data);
    if (target) target->OnPointerEnter(data);
}

// Returns whether the UI takes the event. Ownership is settled on Down and holds until Up or
// Cancel: a press begun on the scene returns false for its moves even over a window, one begun on
// UI returns true even past its edge.
bool UiSystem::HandlePointer(const PointerEvent& e) {
    // The tree may have changed since the frame's layout (a window opened by an earlier event).
    Layout();
    Pointer& p = PointerState(e.mPointerId);
    GameObject* hit = HitTest(e.mPosition);
    UiPointerTarget* target = FindTarget(hit);
    // Only a mouse goes on hovering after its button is released; other pointers lose their hover
    // on Up and Cancel.
    const bool isMouse = e.mPointerId == 0 && !e.mTouch;
    switch (e.mPhase) {
        case PointerEvent::Phase::Down: {
            p.press = nullptr;
            p.drag = nullptr;
            p.dragging = false;
            p.pressPosition = e.mPosition;
            p.pressTime = Time::UnscaledTime();
            // Made after the press position and time are stored, because MakeData reads both from
            // the pointer's state.
            UiPointerData data = MakeData(p, e, hit);
            SetHover(p, target, data);
            if (!hit) {
                p.owner = Pointer::Owner::Scene;
                return false;
            }
            // A hit is enough, with or without a target, so a bare panel keeps presses from the
            // scene behind it.
            p.owner = Pointer::Owner::Ui;
            // Looked up apart from the press target: a button inside a draggable list is pressed
            // itself while the list above it stands ready for the drag.
            p.drag = FindTarget(hit, true);
            if (p.drag && !p.drag->IsInteractable()) p.drag = nullptr;
            if (target && target->IsInteractable()) {
                p.press = target;
                target->OnPointerDown(data);
            }
            return true;
        }
        case PointerEvent::Phase::Move: {
            if (p.owner == Pointer::Owner::Scene) return false;
            UiPointerData data = MakeData(p, e, hit);
            SetHover(p, target, data);
            if (p.owner != Pointer::Owner::Ui) return hit != nullptr;
            if (UiPointerTarget* drag = Live(p.drag)) {
                // Measured from the press, not from the last move: (100, 100) to (106, 108) is
                // exactly 10 pixels and starts the drag. The same event then goes to OnDrag as
                // well, and coming back closer doesn't end the drag.
                if (!p.dragging && glm::length(e.mPosition - p.pressPosition) >= kDragThreshold) {
                    p.dragging = true;
                    drag->OnBeginDrag(data);
                }
                if (p.dragging) drag->OnDrag(data);
            }
            return true;
        }
        case PointerEvent::Phase::Up:
        case PointerEvent::Phase::Cancel: {
            // The stored press state is cleared before the press and drag handlers run, so an
            // event one of them sends for this pointer finds no press in progress; the locals keep
            // what is still needed.
            const auto owner = p.owner;
            p.owner = Pointer::Owner::None;
            UiPointerData data = MakeData(p, e, hit);
            if (owner == Pointer::Owner::Scene) {
                if (!isMouse) SetHover(p, nullptr, data);
                return false;
            }
            if (owner == Pointer::Owner::None) return hit != nullptr;
            UiPointerTarget* press = Live(p.press);
            UiPointerTarget* drag = Live(p.drag);
            const bool dragged = p.dragging;
            p.press = p.drag = nullptr;
            p.dragging = false;
            // Click before Up: a control decides on its click while it still knows it was pressed.
            if (press && e.mPhase == PointerEvent::Phase::Up && target == press && !dragged &&
                press->IsInteractable())
                press->OnPointerClick(data);
            // Sent after a Cancel, a drag or a release elsewhere too, so a pressed control can
            // leave its pressed state.
            if (press) press->OnPointerUp(data);
            if (drag && dragged) drag->OnEndDrag(data);
            if (!isMouse) SetHover(p, nullptr, data);
            return true;
        }
    }
    return false;
}

void UiSystem::Dispatch(const PointerEvent& event) {
    Input::Instance().Dispatch(event);
}

void UiSystem::ReleaseDueHolds() {
    const double now = Time::UnscaledTime();
    // Erasing moves the next hold into slot i, so i grows only when a hold stays.
    for (size_t i = 0; i < mHolds.size();) {
        if (mHolds[i].releaseAt <= now + 1e-9) {
            if (mHolds[i].finger) {
                // Copied and erased before the dispatch, as handlers run by it may tap again and
                // change mHolds.
                const Hold hold = mHolds[i];
                mHolds.erase(mHolds.begin() + std::ptrdiff_t(i));
                Input::Instance().DispatchFinger(PointerEvent::Phase::Up, hold.pointerId, hold.position);
                continue;
            }
            PointerEvent up;
            up.mPhase = PointerEvent::Phase::Up;
            up.mPointerId = mHolds[i].pointerId;
            up.mPosition = mHolds[i].position;
            mHolds.erase(mHolds.begin() + std::ptrdiff_t(i));
            Dispatch(up);
        } else {
            ++i;
        }
    }
}

UiTapResult UiSystem::Deliver(glm::vec2 windowPoint, float holdSeconds, UiPointerTarget* target,
                              bool asFinger) {
    if (asFinger) {
        UiTapResult result;
        Input& input = Input::Instance();
        if (input.FingerHeld()) {
            result.mReason = "another finger is down";
            return result;
        }
        input.DispatchFinger(PointerEvent::Phase::Down, kScriptFingerId, windowPoint);
        if (holdSeconds > 0.0f)
            mHolds.push_back(
                {int(kScriptFingerId), Time::UnscaledTime() + double(holdSeconds), windowPoint, true});
        else
            input.DispatchFinger(PointerEvent::Phase::Up, kScriptFingerId, windowPoint);
        result.mTaken = target != nullptr;
        result.mTarget = target ? target->gameObject() : nullptr;
        return result;
    }
    int id = kScriptPointerId;
    // Instant taps use kScriptPointerId itself; held ones take the first id above it that is not
    // in mHolds, so overlapping holds keep separate presses. With +1 and +2 held, the next gets
    // +3.
    if (holdSeconds > 0.0f) {
        auto held = [&](int candidate) {
            for (const Hold& h : mHolds)
                if (h.pointerId == candidate) return true;
            return false;
        };
        for (id = kScriptPointerId + 1; held(id); ++id) {
        }
    }
    PointerEvent down;
    down.mPhase = PointerEvent::Phase::Down;
    down.mPointerId = id;
    down.mPosition = windowPoint;
    Dispatch(down);
    if (holdSeconds > 0.0f) {
        mHolds.push_back({id, Time::UnscaledTime() + double(holdSeconds), windowPoint});
    } else {
        PointerEvent up = down;
        up.mPhase = PointerEvent::Phase::Up;
        Dispatch(up);
    }
    UiTapResult result;
    result.mTaken = target != nullptr;
    result.mTarget = target ? target->gameObject() : nullptr;
    return result;
}

// Goes on to Deliver whatever lies at the point, so a press that misses the UI can reach the
// scene; Tap instead refuses before sending anything.
UiTapResult UiSystem::TapAt(glm::vec2 windowPoint, float holdSeconds, bool asFinger) {
    Layout();
    GameObject* hit = HitTest(windowPoint);
    UiPointerTarget* target = FindTarget(hit);
    UiTapResult result =
        Deliver(windowPoint, holdSeconds, target && target->IsInteractable() ? target : nullptr, asFinger);
    if (!hit)
        result.mReason = "no UI there";
    else if (!target)
        result.mReason = "nothing takes taps there";
    else if (!result.mTaken)
        result.mReason = "not interactable";
    return result;
}

// The checks ask in turn whether the element exists, is shown, has something that takes taps and
// is on top. A refused tap sends no event.
UiTapResult UiSystem::Tap(GameObject* element, float holdSeconds, bool asFinger) {
    auto refuse = [](std::string reason) {
        UiTapResult r;
        r.mReason = std::move(reason);
        return r;
    };
    if (!element) return refuse("not found");
    Layout();
    if (!element->ActiveInHierarchy()) return refuse("inactive");
    RectTransform* rt = element->GetComponent<RectTransform>();
    if (!rt || !rt->LaidOut()) return refuse("hidden (not on an active canvas)");
    if (rt->GroupAlpha() <= 0.001f) return refuse("hidden (transparent)");
    const UiSpace space = UiSpace::Current();
    const UiRect screen{glm::vec2(0.0f), space.CanvasSize()};
    // Aims at the middle of the part that can be seen: an element spanning x 700 to 900 on a 750
    // wide canvas shows 700 to 750 and is tapped at 725.
    const UiRect shown = rt->VisibleRect().Intersect(screen);
    if (shown.Empty()) return refuse("hidden (outside the screen or of no size)");
    UiPointerTarget* expected = FindTarget(element);
    if (!expected) return refuse("nothing takes taps there");
    const glm::vec2 point = space.CanvasToWindow(shown.Center());
    GameObject* hit = HitTest(point);
    UiPointerTarget* found = FindTarget(hit);
    // Accepts a hit on the element or a descendant, or on anything leading to the same target,
    // such as an icon lying over a label in one button.
    if (!hit || (!IsWithin(hit, element) && found != expected)) {
        // Graphics of a group that lets raycasts through are not in the hit list, so this cause is
        // named before blaming whatever was hit instead.
        if (!rt->GroupBlocksRaycasts()) return refuse("not interactable (its group lets taps through)");
        if (!hit) return refuse("nothing takes taps there");
        return refuse("covered by " + PathOf(hit));
    }
    if (!found) return refuse("nothing takes taps there");
    if (!found->IsInteractable()) return refuse("not interactable");
    return Deliver(point, holdSeconds, found, asFinger);
}

UiTapResult UiSystem::TapPath(std::string_view path, float holdSeconds, bool asFinger) {
    return Tap(FindPath(path), holdSeconds, asFinger);
}

GameObject* UiSystem::FindPath(std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // Roots may share a name, so one lacking the rest of the path doesn't end the search. For
    // "/Hud/Panel/Ok" the root name is "Hud" and Find gets "Panel/Ok".
    for (GameObject* root : Scene::Active().Roots()) {
        if (root->Name() != rootName || root->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string UiSystem::PathOf(const GameObject* object) {
    std::string path;
    for (const GameObject* o = object; o; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

}  // namespace engine
