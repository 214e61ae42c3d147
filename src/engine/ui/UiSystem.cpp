/*
 * Lays out the canvas tree, answers hit tests and turns the result into quads. Layout chooses
 * between a pass over all root canvases, which fills the flat draw, hit, clip and mesh lists, and
 * a walk of the queued subtrees, which rewrites rectangles in place and leaves the membership of
 * those lists alone. Moved Transforms reach the queue through NoteNodeChanged. DrawList and
 * HitTest read what the last pass stored, so Layout has to run first. Numbers stamped on the nodes
 * tell which of them the current pass reached and which are already queued.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/UiDrawSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuadSink.h"

namespace engine {
namespace {
UiSystem* gCurrent = nullptr;

bool HasCanvasAbove(const GameObject* object) {
    for (GameObject* p = object->Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

template <class T>
T* IfEnabled(T* c) {
    return c && c->Enabled() ? c : nullptr;
}
}  // namespace

// The layout pass: one walk per root canvas, parents before children. Laying out again (Again)
// walks one node's subtree from what the last pass handed it, rewriting values in place: which
// nodes are drawn, hit-tested, clipped or carry meshes changes only with a pass over everything.
class UiLayout {
public:
    UiLayout(UiSystem& ui, const UiSpace& space) : mUi(ui), mSpace(space) {}

    void Canvas(engine::Canvas& canvas) {
        GameObject* go = canvas.gameObject();
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) rt = go->AddComponent<RectTransform>();
        ++mUi.mWork.nodes;
        // The root canvas covers the window; its Transform maps reference pixels to UI world
        // units, so meshes placed under it sit where the UI camera shows them.
        Transform& t = go->transform();
        t.SetChangeObserver(&UiSystem::TransformMoved);
        const glm::vec3 unit(1.0f / UiSpace::kPixelsPerUnit);
        if (t.LocalScale() != unit) t.SetLocalScale(unit);
        if (glm::vec2(t.LocalPosition()) != glm::vec2(0.0f))
            t.SetLocalPosition({0.0f, 0.0f, t.LocalPosition().z});
        // The root's rect is centred on its Transform: 750 x 1334 gives (-375, -667) to (375,
        // 667), and the offset of half the size below moves that to (0, 0) to (750, 1334) in
        // canvas pixels.
        const glm::vec2 size = mSpace.CanvasSize();
        rt->mLocalRect = {-size * 0.5f, size * 0.5f};
        rt->mWrittenStamp = t.ChangeStamp();
        rt->mPositionSetByRect = false;
        rt->mRootCanvas = true;
        rt->mClip = -1;
        const UiAffine toCanvas{glm::vec2(1.0f), size * 0.5f};
        Group group;
        RefreshParts(*go, *rt);
        ApplyGroup(rt->mGroup, group);
        Store(*rt, toCanvas, &canvas, -1, group);
        Content(rt->mGraphic, *rt, -1, group);
        Children(*go, rt->mMask, rt, toCanvas, rt->mLocalRect, -1, group);
    }

    // Starts from the values the parent handed down at its last visit, which Node saved. A node
    // with a queued ancestor is left to that ancestor's walk, which hands down new ones.
    void Again(RectTransform& rt) {
        mAgain = true;
        mCanvas = rt.mCanvas;
        const Group group{rt.mParentAlpha, rt.mParentInteractable, rt.mParentBlocks};
        Node(*rt.gameObject(), rt.mParentToCanvas, rt.mParentRect, rt.mClip, group);
    }

private:
    struct Group {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
    };

    static void RefreshParts(const GameObject& go, RectTransform& rt) {
        if (rt.mPartsVersion == GameObject::StructureVersion()) return;
        rt.mPartsVersion = GameObject::StructureVersion();
        rt.mGraphic = go.GetComponent<Graphic>();
        rt.mGroup = go.GetComponent<CanvasGroup>();
        rt.mMask = go.GetComponent<Mask>();
        rt.mMesh = go.GetComponent<MeshRenderer>();
    }

    // UI-layer meshes (a model inside a window) are drawn by the renderer after the canvas's quads.
    void Meshes(GameObject& go, MeshRenderer* mesh) {
        if (!mAgain && go.Layer() == UiSpace::kUiLayer && IfEnabled(mesh)) mUi.mMeshes.push_back(&go);
    }

    // Alpha multiplies down the tree (0.5 inside 0.5 gives 0.25), while the two flags can only be
    // switched off. With mIgnoreParentGroups the inherited values are reset before the node's own
    // count. A disabled group changes nothing.
    static void ApplyGroup(CanvasGroup* canvasGroup, Group& group) {
        if (auto* cg = IfEnabled(canvasGroup)) {
            if (cg->mIgnoreParentGroups) group = {};
            group.alpha *= std::clamp(cg->mAlpha, 0.0f, 1.0f);
            group.interactable = group.interactable && cg->mInteractable;
            group.blocks = group.blocks && cg->mBlocksRaycasts;
        }
    }

    // `clip` indexes mClips, with -1 for no mask above. `canvas` is given for a root only; its
    // descendants pass null and get the one remembered in mCanvas.
    void Store(RectTransform& rt, const UiAffine& toCanvas, engine::Canvas* canvas, int clip,
               const Group& group) {
        rt.mToCanvas = toCanvas;
        rt.mCanvasRect = toCanvas.Apply(rt.mLocalRect);
        rt.mVisibleRect = clip >= 0 ? rt.mCanvasRect.Intersect(mUi.mClips[size_t(clip)]) : rt.mCanvasRect;
        rt.mCanvas = canvas ? canvas : mCanvas;
        rt.mGroupAlpha = group.alpha;
        rt.mGroupInteractable = group.interactable;
        rt.mGroupBlocksRaycasts = group.blocks;
        rt.mLayoutPass = mUi.mPass;
        if (canvas) mCanvas = canvas;
    }

    // Parents come before children in both lists, so drawing runs forward through mDraws and hit
    // testing backward through mHits. Graphics in a group that doesn't block raycasts are still
    // drawn but not hit.
    void Content(Graphic* graphic, RectTransform& rt, int clip, const Group& group) {
        if (mAgain) return;
        if (Graphic* g = IfEnabled(graphic)) {
            mUi.mDraws.push_back({g, &rt, clip});
            if (g->RaycastTarget() && group.blocks) mUi.mHits.push_back({g, &rt});
        }
    }

    void Children(GameObject& go, Mask* nodeMask, RectTransform* nodeRect, const UiAffine& toCanvas,
                  const UiRect& rect, int clip, const Group& group) {
        int childClip = clip;
        if (auto* mask = IfEnabled(nodeMask); mask && nodeRect) {
            RectTransform& rt = *nodeRect;
            UiRect r = rt.mCanvasRect;
            const glm::vec4 padding = mask->Padding();
            // Padding moves the minimum corner by x, y and the maximum corner by z, w, scaled to
            // canvas pixels: 100 to 300 with x 10 and z 20 at scale 2 becomes 120 to 260. The
            // absolute value is needed because Apply has already put mirrored corners in order.
            r.mMin += glm::vec2(padding.x, padding.y) * glm::abs(toCanvas.mScale);
            r.mMax -= glm::vec2(padding.z, padding.w) * glm::abs(toCanvas.mScale);
            if (clip >= 0) r = r.Intersect(mUi.mClips[size_t(clip)]);
            // Reuses the slot from the full pass: draw items hold the index, and so clip to the
            // new rect.
            if (mAgain) {
                childClip = rt.mChildClip;
                mUi.mClips[size_t(childClip)] = r;
            } else {
                mUi.mClips.push_back(r);
                childClip = int(mUi.mClips.size()) - 1;
            }
        }
        if (nodeRect) nodeRect->mChildClip = childClip;
        for (GameObject* child : go.Children())
            Node(*child, toCanvas, rect, childClip, group);
    }

    void Node(GameObject& go, const UiAffine& parentToCanvas, const UiRect& parentRect, int clip,
              Group group) {
        if (!go.ActiveSelf()) return;
        ++mUi.mWork.nodes;
        Transform& t = go.transform();
        t.SetChangeObserver(&UiSystem::TransformMoved);
        RectTransform* rt = go.GetComponent<RectTransform>();
        if (!rt) {
            // A plain object among the UI (a model): placed by its own Transform.
            const UiAffine local{glm::vec2(t.LocalScale()), glm::vec2(t.LocalPosition())};
            Meshes(go, go.GetComponent<MeshRenderer>());
            const UiAffine toCanvas = parentToCanvas.Then(local);
            UiRect rect{parentRect.mMin - local.mOffset, parentRect.mMax - local.mOffset};
            ApplyGroup(go.GetComponent<CanvasGroup>(), group);
            Children(go, go.GetComponent<Mask>(), nullptr, toCanvas, rect, clip, group);
            return;
        }
        RefreshParts(go, *rt);
        // Saved before this node's own group is applied, so that Again doesn't apply it twice.
        rt->mParentToCanvas = parentToCanvas;
        rt->mParentRect = parentRect;
        rt->mParentAlpha = group.alpha;
        rt->mParentInteractable = group.interactable;
        rt->mParentBlocks = group.blocks;
        rt->mClip = clip;
        rt->mRootCanvas = false;
        const glm::vec2 parentSize = parentRect.Size();
        const glm::vec2 anchorMin = parentRect.mMin + rt->mAnchorMin * parentSize;
        const glm::vec2 anchorMax = parentRect.mMin + rt->mAnchorMax * parentSize;
        // Anchors are fractions of the parent rect, and mSizeDelta is added to the span between
        // them. In a parent from -375 to 375, anchors 0 and 1 with delta -40 give 710; both at 0.5
        // with delta 200 give 200. Either way a pivot of 0.5 puts the reference at 0.
        const glm::vec2 size = anchorMax - anchorMin + rt->mSizeDelta;
        const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * rt->mPivot;
        // A position set through the rect wins. Failing that, a stamp other than the stored one
        // means other code changed the Transform, and the anchored position is worked back from
        // it: reference 0 and Transform at 30 give 30.
        if (!rt->mPositionSetByRect && t.ChangeStamp() != rt->mWrittenStamp)
            rt->mAnchoredPosition = glm::vec2(t.LocalPosition()) - reference;  // moved from outside
        const glm::vec2 position = reference + rt->mAnchoredPosition;
        if (glm::vec2(t.LocalPosition()) != position) t.SetLocalPosition({position, t.LocalPosition().z});
        // Read after the write above; otherwise the next pass would take this pass's own move for
        // one from outside.
        rt->mWrittenStamp = t.ChangeStamp();
        rt->mPositionSetByRect = false;
        rt->mLocalRect = {-rt->mPivot * size, (glm::vec2(1.0f) - rt->mPivot) * size};
        const UiAffine toCanvas = parentToCanvas.Then({glm::vec2(t.LocalScale()), position});
        ApplyGroup(rt->mGroup, group);
        Meshes(go, rt->mMesh);
        Store(*rt, toCanvas, nullptr, clip, group);
        Content(rt->mGraphic, *rt, clip, group);
        Children(go, rt->mMask, rt, toCanvas, rt->mLocalRect, clip, group);
    }

    UiSystem& mUi;
    const UiSpace& mSpace;
    engine::Canvas* mCanvas = nullptr;
    bool mAgain = false;
};

UiSystem::UiSystem(App& app) : mApp(&app) {
    gCurrent = this;
    app.AddHook(FramePhase::Layout, this);
    Input::Instance().SetUiRouter([this](const PointerEvent& e) { return HandlePointer(e); });
    SetUiDrawListSource([this] { return &DrawList(); });
}

UiSystem::~UiSystem() {
    // A system built later has installed its own router and draw source, which must stay when an
    // older one goes.
    if (gCurrent == this) {
        gCurrent = nullptr;
        Input::Instance().SetUiRouter(nullptr);
        SetUiDrawListSource(nullptr);
    }
    if (mApp && App::Current() == mApp) mApp->RemoveHook(FramePhase::Layout, this);
}

UiSystem* UiSystem::Current() {
    return gCurrent;
}

void UiSystem::OnFrame(FramePhase phase, float) {
    if (phase != FramePhase::Layout) return;
    // Releases go first so that what their click handlers change is in this frame's layout.
    ReleaseDueHolds();
    Layout();
}

// A full pass runs when the tree, the observed version or the canvas size differs from what the
// last one recorded; otherwise just the queued nodes are walked, and with none queued the rects
// stay as they are.
void UiSystem::Layout() {
    // Colours, tints, texts and sprites are not followed: quads are made again when asked for.
    mQuadsMade = false;
    Selectable::TintsMayHaveChanged();
    // Changes are reported to the current UI system only: another one lays out everything.
    if (mPass == 0 || gCurrent != this || mSeenTree != sTreeVersion ||
        mSeenObserved != GameObject::ObservedVersion() ||
        mSeenCanvasSize != UiSpace::Current().CanvasSize()) {
        LayoutEverything();
        return;
    }
    if (!mQueue.empty()) LayOutQueued();
}

void UiSystem::LayoutEverything() {
    mQuadsMade = false;
    Selectable::TintsMayHaveChanged();
    // A new number makes the marks of earlier passes stale at once, so nodes this pass doesn't
    // reach need no clearing. The queue generation below works the same way.
    mPass = ++sPasses;
    ++mWork.fullPasses;
    mRoots.clear();
    mDraws.clear();
    mHits.clear();
    mClips.clear();
    mMeshes.clear();
    mQueue.clear();
    mQueueGeneration = ++sQueueGenerations;
    for (Canvas* canvas : Canvas::All()) {
        GameObject* go = canvas->gameObject();
        if (!go || go->IsDestroyed() || !go->ActiveInHierarchy() || !canvas->Enabled() || HasCanvasAbove(go))
            continue;
        mRoots.push_back({canvas, 0, 0, 0, 0});
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer each frame.
    for (size_t i = 1; i < mRoots.size(); ++i)
        for (size_t j = i; j > 0 && mRoots[j].canvas->SortOrder() < mRoots[j - 1].canvas->SortOrder(); --j)
            std::swap(mRoots[j], mRoots[j - 1]);
    const UiSpace space = UiSpace::Current();
    // The pass moves Transforms itself; while this is set, Queue and NoteNodeChanged ignore the
    // reports.
    mLayingOut = true;
    for (RootCanvas& root : mRoots) {
        root.drawBegin = mDraws.size();
        root.meshBegin = mMeshes.size();
        UiLayout(*this, space).Canvas(*root.canvas);
        root.drawEnd = mDraws.size();
        root.meshEnd = mMeshes.size();
    }
    mLayingOut = false;
    // Taken after the pass: a root canvas given its RectTransform here changed the structure.
    mSeenTree = sTreeVersion;
    mSeenObserved = GameObject::ObservedVersion();
    mSeenCanvasSize = space.CanvasSize();
}

void UiSystem::LayOutQueued() {
    ++mWork.partialPasses;
    const UiSpace space = UiSpace::Current();
    mLayingOut = true;
    bool everything = false;
    for (RectTransform* rt : mQueue) {
        // A node the last pass did not reach is laid out by the pass that reaches it again.
        if (rt->mLayoutPass != mPass || QueuedAbove(*rt)) continue;
        // A root has no saved parent values for Again to start from, so a queued root brings a
        // full pass, and the remaining entries can be dropped.
        if (rt->mRootCanvas) {
            everything = true;
            break;
        }
        UiLayout(*this, space).Again(*rt);
    }
    mLayingOut = false;
    mQueue.clear();
    mQueueGeneration = ++sQueueGenerations;
    if (everything) LayoutEverything();
}

// Such an ancestor's walk covers this node too. An ancestor the last pass didn't reach is itself
// skipped in LayOutQueued and so can't stand in for it.
bool UiSystem::QueuedAbove(const RectTransform& rect) const {
    for (const GameObject* p = rect.gameObject()->Parent(); p; p = p->Parent())
        if (const auto* rt = p->GetComponent<RectTransform>();
            rt && rt->mQueuedMark == mQueueGeneration && rt->mLayoutPass == mPass)
            return true;
    return false;
}

void UiSystem::Queue(RectTransform& rect) {
    if (mLayingOut || rect.mQueuedMark == mQueueGeneration) return;
    rect.mQueuedMark = mQueueGeneration;
    mQueue.push_back(&rect);
}

void UiSystem::Forget(RectTransform& rect) {
    if (rect.mQueuedMark == mQueueGeneration)
        mQueue.erase(std::remove(mQueue.begin(), mQueue.end(), &rect), mQueue.end());
}

// Queues the nearest RectTransform at or above the object, since an object without one has no
// saved values to restart from.
void UiSystem::NoteNodeChanged(GameObject* object) {
    if (!gCurrent || gCurrent->mLayingOut) return;
    for (GameObject* o = object; o; o = o->Parent())
        if (RectTransform* rt = o->GetComponent<RectTransform>()) return gCurrent->Queue(*rt);
}

void UiSystem::TransformMoved(Transform& transform) {
    NoteNodeChanged(transform.gameObject());
}

const UiDrawList& UiSystem::BuildDrawList() {
    Layout();
    return DrawList();
}

// Quads are made once after a layout, which clears mQuadsMade; further calls get the same list.
const UiDrawList& UiSystem::DrawList() {
    if (mQuadsMade) return mDrawList;
    mQuadsMade = true;
    Selectable::RefreshTints();
    const UiSpace space = UiSpace::Current();
    mDrawList.mWorldCenter = glm::vec2(0.0f);
    mDrawList.mWorldSize = space.WorldSize();
    if (mDrawList.mCanvases.size() != mRoots.size()) mDrawList.mCanvases.resize(mRoots.size());
    for (size_t c = 0; c < mRoots.size(); ++c) {
        const RootCanvas& root = mRoots[c];
        UiCanvasDraw& out = mDrawList.mCanvases[c];
        out.mQuads.clear();
        out.mQuadClips.clear();
        out.mMeshes.assign(mMeshes.begin() + std::ptrdiff_t(root.meshBegin),
                           mMeshes.begin() + std::ptrdiff_t(root.meshEnd));
        for (size_t i = root.drawBegin; i < root.drawEnd; ++i) {
            const DrawItem& item = mDraws[i];
            glm::vec4 color = item.graphic->mColor * item.graphic->Tint();
            // The alphas multiply: 0.8 from colour and tint under a group of 0.5 gives 0.4. At
            // zero no quads are made, yet the graphic stays in the hit list.
            color.a *= item.rect->GroupAlpha();
            if (color.a <= 0.0f) continue;
            UiQuadSink sink(out.mQuads, space, item.rect->ToCanvas(),
                            item.clip >= 0 ? &mClips[size_t(item.clip)] : nullptr);
            item.graphic->Populate(sink, *item.rect, color);
        }
    }
    return mDrawList;
}

// Goes up from the hit object to the first enabled component taking that kind of event.
// IsInteractable isn't asked, so a non-interactable target still ends the search and the callers
// decide what follows.
UiPointerTarget* UiSystem::FindTarget(GameObject* object, bool drags) {
    for (GameObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* t = dynamic_cast<UiPointerTarget*>(c.get());
                t && t->Enabled() && (drags ? t->TakesDrags() : t->TakesPresses()))
                return t;
    return nullptr;
}

GameObject* UiSystem::Raycast(glm::vec2 windowPoint) {
    Layout();
    return HitTest(windowPoint);
}

// Uses the last layout as it is, so callers run Layout first. Later entries lie on top, hence the
// backward search.
GameObject* UiSystem::HitTest(glm::vec2 windowPoint) const {
    const glm::vec2 p = UiSpace::Current().WindowToCanvas(windowPoint);
    for (size_t i = mHits.size(); i-- > 0;) {
        const HitItem& h = mHits[i];
        // Contains includes the edges, so without the Empty test a rect of zero width would still
        // match a point on it.
        if (h.rect->VisibleRect().Contains(p) && !h.rect->VisibleRect().Empty())
            return h.graphic->gameObject();
    }
    return nullptr;
}

}  // namespace engine
