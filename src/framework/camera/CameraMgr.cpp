/*
 * Steers a scene camera that stands back from a follow point, with distance and lens size worked
 * out as a base value times zoom factors. Init creates missing objects and records the bases.
 * Pointer events just set flags; LogicUpdate turns them into a move of the follow point or a turn
 * of the camera, advances the smoothed zoom, then lets the camera glide to its place. An
 * orthographic zoom reaches the lens through RefreshRatio, a perspective one the distance through
 * FollowStep. FitBoard sets the follow point, drag limits and zoom target, and later updates do
 * the gliding.
 */
#include "framework/camera/CameraMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenDriver.h"
#include "framework/camera/SmoothDamp.h"

namespace Kestrel {

namespace {

constexpr float kReferenceWidth = 750.0f;
constexpr float kReferenceHeight = 1334.0f;
constexpr int kUiLayer = 5;

glm::vec3 EulerOf(const glm::quat& q) {
    return glm::degrees(glm::eulerAngles(q));
}

// The result is not normalised: a forward vector pitched 60 degrees down keeps a ground length of
// 0.5, so a drag along it moves half as far as one along a level axis.
glm::vec3 ProjectOnGround(const glm::vec3& v) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    return v - up * glm::dot(v, up);
}

}  // namespace

// --- start-up ------------------------------------------------------------------------------------

void CameraMgr::EnsureObjects() {
    if (!mCameraFollow) {
        engine::GameObject* follow = engine::GameObject::Create("CameraFollow", gameObject());
        follow->transform().SetLocalPosition(mCameraTargetPos);
        mCameraFollow = &follow->transform();
    }
    if (!mCamera) mCamera = engine::GameObject::Create("Main Camera", gameObject());
    if (!mCamera->GetComponent<engine::Camera>()) {
        auto* camera = mCamera->AddComponent<engine::Camera>();
        camera->mCullingMask = ~(1 << 5);  // the UI layer is drawn by the UI camera
    }
    if (!mSceneUICamera) mSceneUICamera = engine::GameObject::Create("SceneUICamera", mCamera);
}

void CameraMgr::Init() {
    if (mInited) return;
    mInited = true;
    EnsureObjects();
    FixCamera();
    mBornedCameraFollow = mCameraFollow;
    CameraBornPos = mCameraTargetPos;
    // From here on the bases stay apart from mCameraDis, mOrthographicSize and mFieldOfView, which
    // hold the scaled results; scaling those again would compound the factors. RefreshRatio leaves
    // the lens alone while its base is zero or less.
    mCameraBornDis = mCameraBaseDis = mCameraDis;
    mCameraBaseOrth = mOrthographicSize;
    mCameraBaseFov = mFieldOfView;
    DefaultSetBG();
    StartCoroutine(RefreshRatioForever(), "RefreshRatio");
    engine::Input::Instance().OnScenePointer.Add(this, &CameraMgr::OnScenePointer);
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    engine::Log::Info("CameraMgr init ratio {} {}/{}", width > 0 ? float(height) / float(width) : 0.0f,
                      height, width);
}

// Puts the camera straight at its configured place, with no gliding. The follow point and the
// rotation must be set first, since the position is computed from both: with distance 10 and no
// rotation the camera stands 10 units along -z from the follow point.
void CameraMgr::FixCamera() {
    EnsureObjects();
    ApplyLens();
    mCameraFollow->SetLocalPosition(mCameraTargetPos);
    const glm::quat rotation(glm::radians(mCameraEuler));
    mCamera->transform().SetRotation(rotation);
    mCameraBaseDis = mCameraDis;
    mCamera->transform().SetPosition(mCameraFollow->Position() - rotation * glm::vec3(0, 0, 1) * mCameraDis);
}

void CameraMgr::OnDestroyed() {
    engine::Input::Instance().OnScenePointer.Remove(this, &CameraMgr::OnScenePointer);
}

engine::Routine CameraMgr::RefreshRatioForever() {
    for (;;) {
        RefreshRatio(false);
        co_await engine::WaitForSeconds(1.0);
    }
}

void CameraMgr::ApplyLens() {
    if (auto* camera = mCamera ? mCamera->GetComponent<engine::Camera>() : nullptr) {
        camera->mOrthographic = mOrthographic;
        camera->mFieldOfView = mFieldOfView;
        camera->mOrthographicSize = mOrthographicSize;
    }
}

// --- per frame -----------------------------------------------------------------------------------

void CameraMgr::LogicUpdate() {
    // Input comes first, then zoom, then FollowStep, which reads what both produced; with
    // FollowStep earlier the camera would act on them an update late. Modes other than the two
    // rotations and None drag the follow point.
    switch (mCtrlMode) {
        case CtrlMode::RotationFree:
        case CtrlMode::RotationY:
            RotationStep();
            break;
        case CtrlMode::None:
            break;
        default:
            MoveStep();
            break;
    }
    StaticZoomStep();
    FollowStep();
    // Cleared after the steps so that a press or release is seen by one update. The held flag
    // stays until Up or Cancel.
    mPointerPressed = false;
    mPointerReleased = false;
}

void CameraMgr::MoveStep() {
    UpdateCloset(false);
    const float dt = engine::Time::DeltaTime();
    // Whether the windows let the player drag is asked only while the pointer does something.
    if ((mPointerPressed || mPointerHeld || mPointerReleased) && CanCtrl()) {
        if (mPointerPressed) mLastMousePos = mPointerPos;
        if (mPointerHeld) {
            const float width = float(std::max(1, engine::Screen::Width()));
            // A speed in units per second; ChangeCamera multiplies by the same dt, so the drag
            // distance does not depend on the frame rate. With sensitivity 10, 75 pixels of a
            // 750-pixel window move 1 unit. The minus makes the scene follow the pointer, and both
            // axes divide by the width so they move alike.
            const glm::vec3 delta = -(mPointerPos - mLastMousePos) / width * mMoveSensitive / dt;
            MoveCameraFollow(delta.x, delta.y);
            mLastMousePos = mPointerPos;
        }
        // The glide goes on with the speed of the last held update, so a pointer that rested
        // before its release leaves no glide.
        if (mPointerReleased) mAutoMove = true;
    }
    if (mAutoMove) {
        mMoveSpeed = SmoothDamp(mMoveSpeed, 0.0f, mRefAutoMoveVelocity, mDampTime, dt);
        if (mMoveSpeed < 0.1f)
            mAutoMove = false;
        else
            ChangeCamera();
    }
}

void CameraMgr::MoveCameraFollow(float dx, float dy) {
    const glm::vec3 right = ProjectOnGround(Right());
    const glm::vec3 forward = ProjectOnGround(Forward());
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 move(0.0f);
    switch (mCtrlMode) {
        case CtrlMode::X:
            move = right * dx;
            break;
        case CtrlMode::Y:
            move = up * dy;
            break;
        case CtrlMode::Z:
            move = forward * dy;
            break;
        case CtrlMode::PlaneXZ:
            move = right * dx + forward * dy;
            break;
        case CtrlMode::PlaneXY:
            move = right * dx + up * dy;
            break;
        default:
            break;
    }
    const float length = glm::length(move);
    // A zero dt makes the length infinite or NaN; such a move is dropped and does not reach the
    // follow point's position. The direction is divided out only for a length that is not tiny, to
    // avoid dividing by zero.
    mMoveSpeed = std::isfinite(length) ? length : 0.0f;
    mMoveDir = mMoveSpeed > 0.00001f ? move / length : glm::vec3(0.0f);
    ChangeCamera();
}

void CameraMgr::ChangeCamera() {
    if (!mCameraFollow) return;
    mCameraFollow->SetPosition(mCameraFollow->Position() + mMoveDir * mMoveSpeed * engine::Time::DeltaTime());
    // The limits are in local space, as FitBoard stores them, so the clamp comes after the
    // world-space move. Where a lower limit exceeds the upper one, the upper wins.
    glm::vec3 p = mCameraFollow->LocalPosition();
    for (int axis = 0; axis < 3; ++axis)
        p[axis] = std::min(std::max(p[axis], CameraLowest[axis]), CameraHighest[axis]);
    mCameraFollow->SetLocalPosition(p);
}

void CameraMgr::RotationStep() {
    if (!CanCtrl() || !mCamera) return;
    if (mPointerPressed) mLastMousePos = mPointerPos;
    if (mPointerHeld) {
        const float width = float(std::max(1, engine::Screen::Width()));
        const float yaw = mRotateSensitive * (mPointerPos.x - mLastMousePos.x) / width;
        engine::Transform& t = mCamera->transform();
        if (mCtrlMode == CtrlMode::RotationFree) {
            const float pitch = -mRotateSensitive * (mPointerPos.y - mLastMousePos.y) / width;
            // Multiplying on the right turns about the camera's own axes, so roll can build up;
            // the other mode rebuilds the rotation from the current pitch and zero roll.
            t.SetRotation(t.Rotation() * glm::quat(glm::radians(glm::vec3(pitch, yaw, 0.0f))));
        } else {
            const float current = EulerOf(t.Rotation()).y;
            // Adding 360 before fmod brings a small negative sum into range: 10 degrees with a yaw
            // of -30 gives 340.
            const float y = std::fmod(yaw + current + 360.0f, 360.0f);
            t.SetRotation(glm::quat(glm::radians(glm::vec3(mCameraEuler.x, y, 0.0f))));
        }
    }
    mLastMousePos = mPointerPos;
}

void CameraMgr::StaticZoomStep() {
    if (mCameraStaticScale == mScaleStaticTarget) return;
    float value = SmoothDamp(mCameraStaticScale, mScaleStaticTarget, mScaleVelocity, mDelayTime,
                             engine::Time::DeltaTime());
    // Snaps the last hundredth, since damping alone may not land exactly on the target and the
    // early return above needs equality.
    if (std::abs(value - mScaleStaticTarget) < 0.01f) {
        value = mScaleStaticTarget;
        mScaleVelocity = 0.0f;
    }
    if (value == mCameraStaticScale) return;
    mCameraStaticScale = value;
    // The orthographic factor needs the lens written again, forced because the window ratio is
    // unchanged; the distance factor is picked up by FollowStep right after.
    if (mOrthographic) {
        mCameraStaticOrthScale = value;
        RefreshRatio(true);
    } else {
        mCameraStaticDisScale = value;
    }
}

void CameraMgr::FollowStep() {
    if (!mCamera || !mCameraFollow) return;
    engine::Transform& t = mCamera->transform();
    const float distance = mCameraBaseDis * mCameraStaticDisScale * mCameraDisScale;
    const glm::vec3 target = mCameraFollow->Position() - t.Forward() * distance;
    const glm::vec3 position = t.Position();
    // Beyond a hundredth of a unit the camera glides; closer, it lands exactly and drops its
    // velocity, so the next glide starts from rest. Once at the target the position is not written
    // again.
    if (glm::distance(position, target) >= 0.01f) {
        t.SetPosition(
            SmoothDamp(position, target, mRefFollowVelocity, mFollowDelay, engine::Time::DeltaTime()));
    } else if (position != target) {
        t.SetPosition(target);
        mRefFollowVelocity = glm::vec3(0.0f);
    }
    mCameraTargetPos = mCameraFollow->LocalPosition();
    mCameraDis = distance;
    // The angles follow the camera's turn; worked out again only when it turned.
    const glm::quat rotation = t.Rotation();
    // Compared bit by bit. An mCameraEuler changed from outside is overwritten by the actual
    // rotation here, so a new angle has to go through FixCamera before the next update to turn the
    // camera.
    if (!mEulerKnown || std::memcmp(&rotation, &mEulerRotation, sizeof rotation) != 0 ||
        std::memcmp(&mCameraEuler, &mEulerShown, sizeof mEulerShown) != 0) {
        mEulerKnown = true;
        mEulerRotation = rotation;
        mCameraEuler = EulerOf(rotation);
        mEulerShown = mCameraEuler;
    }
}

// --- aspect and zoom -----------------------------------------------------------------------------

void CameraMgr::RefreshRatio(bool force) {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width <= 0 || height <= 0) return;
    const float ratio = float(height) / float(width);
    if (ratio == mLastRatio && !force) return;
    mLastRatio = ratio;
    // At the same vertical size a taller window would show less width. With standard ratio 2 and
    // ratio 2.5, size 8 becomes 10, and the half width stays 8 / 2 = 10 / 2.5 = 4.
    const bool taller = mIsFixedWidth && ratio > mStandardRatio;
    if (mOrthographic) {
        if (mCameraBaseOrth <= 0.0f) return;  // before Init there is no base size to scale
        float size = mCameraBaseOrth * mCameraStaticOrthScale * mCameraOrthScale;
        if (taller) size *= ratio / mStandardRatio;
        if (size != mOrthographicSize) ResetOrth(size);
    } else {
        if (mCameraBaseFov <= 0.0f) return;
        float fov = mCameraBaseFov;
        // The tangent of the half angle scales with the height, not the angle itself: 60 degrees
        // at 1.25 times the standard ratio becomes about 71.6, not 75.
        if (taller)
            fov = glm::degrees(2.0f * std::atan(ratio / mStandardRatio * std::tan(glm::radians(fov) * 0.5f)));
        if (fov != mFieldOfView) ResetFov(fov);
    }
}

void CameraMgr::ResetOrth(float size) {
    mOrthographicSize = size;
    ApplyLens();
}

void CameraMgr::ResetFov(float fov) {
    mFieldOfView = fov;
    ApplyLens();
}

// The scene factor multiplies with the static one and does not replace it: 1.5 and 2 together give
// 3. An orthographic lens changes at once; for perspective FollowStep glides to the new distance.
void CameraMgr::ScaleScene(float multi) {
    if (multi == mCameraScale) return;
    mCameraScale = multi;
    if (mOrthographic) {
        mCameraOrthScale = multi;
        RefreshRatio(true);
    } else {
        mCameraDisScale = multi;
    }
}

void CameraMgr::ScaleByOrth(float multi) {
    mCameraOrthScale = multi;
    RefreshRatio(true);
}

void CameraMgr::ScaleByDis(float multi) {
    mCameraDisScale = multi;
}

void CameraMgr::ScaleStaticScene(float multi) {
    if (multi == mCameraStaticScale) return;
    mCameraStaticScale = multi;
    // An immediate static zoom is also where the smoothed one rests, or the next frame would
    // glide it back to the old target.
    mScaleStaticTarget = multi;
    mScaleVelocity = 0.0f;
    if (mOrthographic) {
        mCameraStaticOrthScale = multi;
        RefreshRatio(true);
    } else {
        mCameraStaticDisScale = multi;
    }
}

// Writes the applied factor but not mCameraStaticScale or its target, so a smoothed zoom that is
// running or starts later overwrites it. The same holds for ScaleStaticByDis.
void CameraMgr::ScaleStaticByOrth(float multi) {
    mCameraStaticOrthScale = multi;
    RefreshRatio(true);
}

void CameraMgr::ScaleStaticByDis(float multi) {
    mCameraStaticDisScale = multi;
}

// Stores the goal; StaticZoomStep moves toward it on later updates. The same time also becomes the
// follow delay and stays so after the zoom has ended.
void CameraMgr::ScaleStaticSceneByDelay(float multi, float delayTime) {
    mScaleStaticTarget = multi;
    mDelayTime = delayTime;
    mFollowDelay = delayTime;
}

void CameraMgr::ForceSetDis(float dis) {
    mCameraBaseDis = dis;
}

// --- follow point --------------------------------------------------------------------------------

void CameraMgr::SetCameraFollow(engine::Transform* follow) {
    // Null is accepted: ChangeCamera and FollowStep then return early until a follow point is set
    // again or EnsureObjects creates one.
    mCameraFollow = follow;
}

void CameraMgr::ResetFollow() {
    mCameraFollow = mBornedCameraFollow;
}

void CameraMgr::ResetPos() {
    engine::Log::Info("CamraMgr ResetPos");
    if (mCameraFollow) mCameraFollow->SetLocalPosition(CameraBornPos);
}

void CameraMgr::ChangePos(const glm::vec3& position) {
    engine::Log::Info("CamraMgr ChangePos");
    if (mCameraFollow) mCameraFollow->SetLocalPosition(position);
}

glm::vec3 CameraMgr::PosOfDis(float dis) const {
    return mCamera ? mCamera->transform().Position() + Forward() * dis : Forward() * dis;
}

glm::vec3 CameraMgr::ScreenToWorldPoint(float x, float y) const {
    return MainView().ScreenToWorld(x, y, mCameraBaseDis);
}

void CameraMgr::LookCamera(engine::Transform* t) const {
    if (!t || !mCamera) return;
    t->SetRotation(mCamera->transform().Rotation());
}

void CameraMgr::Shake(float secs, float strength) {
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!mCameraFollow || !tweens || !(secs > 0.0f)) return;
    mShake.Kill(true);
    // Ten vibrations a second, each leaving roughly opposite to the last within 90 degrees, with
    // the strength fading to nothing and the last one back at rest.
    const int count = std::max(2, int(10.0f * secs));
    // Half a second gives count 5 and six points: rest, four kicks at 1, 0.8, 0.6 and 0.4 of the
    // strength, rest. Shared pointers keep the list and the applied offset alive in the tween's
    // callback after this method returns.
    auto offsets = std::make_shared<std::vector<glm::vec3>>();
    offsets->reserve(size_t(count) + 1);
    offsets->push_back(glm::vec3(0.0f));
    glm::vec3 direction = glm::normalize(glm::vec3(engine::Random::Range(-1.0f, 1.0f), 1.0f, 0.0f));
    for (int i = 1; i < count; ++i) {
        const float fade = 1.0f - float(i - 1) / float(count);
        const glm::vec3 turn = glm::radians(
            glm::vec3(engine::Random::Range(-90.0f, 90.0f), engine::Random::Range(-90.0f, 90.0f), 0.0f));
        direction = glm::normalize(glm::quat(turn) * -direction);
        offsets->push_back(direction * strength * fade);
    }
    offsets->push_back(glm::vec3(0.0f));
    engine::Transform* follow = mCameraFollow;
    auto applied = std::make_shared<glm::vec3>(0.0f);
    mShake = tweens->Value(
        0.0f, 1.0f, secs,
        [follow, offsets, applied](float t) {
            const float at = std::clamp(t, 0.0f, 1.0f) * float(offsets->size() - 1);
            // At t = 1 `at` is the last index; stopping i one short of it keeps i + 1 in range,
            // and the mix lands fully on the last point.
            const size_t i = std::min(size_t(at), offsets->size() - 2);
            const glm::vec3 offset = glm::mix((*offsets)[i], (*offsets)[i + 1], at - float(i));
            // Only the shake's own offset changes, so a follow point moved meanwhile keeps its move.
            follow->SetLocalPosition(follow->LocalPosition() - *applied + offset);
            *applied = offset;
        },
        follow);
}

void CameraMgr::UpdateCloset(bool force) {
    const bool last = ClosestLast();
    if (last != IsClosest || force) IsClosest = last;
}

// True in a one-axis mode while the follow point is more than 6 units below the upper limit: with
// a limit of 20, below 14. The plane and rotation modes have no single axis and give false.
bool CameraMgr::ClosestLast() const {
    if (!mCameraFollow) return false;
    int axis = -1;
    if (mCtrlMode == CtrlMode::X) axis = 0;
    if (mCtrlMode == CtrlMode::Y) axis = 1;
    if (mCtrlMode == CtrlMode::Z) axis = 2;
    return axis >= 0 && mCameraFollow->LocalPosition()[axis] < CameraHighest[axis] - 6.0f;
}

// --- background ----------------------------------------------------------------------------------

void CameraMgr::DefaultSetBG() {
    if (!_mBackGround.empty())
        SetBackGround(_mBackGround);
    else
        SetBackGroundColor(_mBackGroundColor);
}

void CameraMgr::SetBackGround(const std::string& texturePath) {
    _mBackGround = texturePath;
    // No picture: the solid colour keeps the background painted.
    mClearDepthOnly = !texturePath.empty();
    if (auto* camera = mCamera ? mCamera->GetComponent<engine::Camera>() : nullptr) {
        if (texturePath.empty())
            camera->SetBackgroundColor(_mBackGroundColor);
        else
            camera->SetBackgroundTexture(texturePath);
    }
}

void CameraMgr::SetBackGroundColor(const glm::vec4& colour) {
    // A stored picture path stays, so a later DefaultSetBG would set the picture again.
    _mBackGroundColor = colour;
    mClearDepthOnly = false;
    if (auto* camera = mCamera ? mCamera->GetComponent<engine::Camera>() : nullptr)
        camera->SetBackgroundColor(colour);
}

// --- input ---------------------------------------------------------------------------------------

void CameraMgr::OnScenePointer(const engine::PointerEvent& e) {
    if (e.mPointerId != 0) return;  // the primary pointer drags; a second finger does not
    // Window y runs down and the drag needs it running up: y = 100 in a 1334-pixel window becomes
    // 1234.
    mPointerPos = glm::vec3(e.mPosition.x, float(engine::Screen::Height()) - e.mPosition.y, 0.0f);
    switch (e.mPhase) {
        case engine::PointerEvent::Phase::Down:
            mPointerHeld = true;
            mPointerPressed = true;
            break;
        case engine::PointerEvent::Phase::Move:
            break;
        case engine::PointerEvent::Phase::Up:
        case engine::PointerEvent::Phase::Cancel:
            mPointerHeld = false;
            mPointerReleased = true;
            break;
    }
}

// --- views ---------------------------------------------------------------------------------------

CameraView CameraMgr::MainView() const {
    CameraView view;
    if (mCamera) {
        view.mPosition = mCamera->transform().Position();
        view.mRotation = mCamera->transform().Rotation();
    }
    view.mOrthographic = mOrthographic;
    view.mFieldOfView = mFieldOfView;
    view.mOrthographicSize = mOrthographicSize;
    view.mWidth = float(engine::Screen::Width());
    view.mHeight = float(engine::Screen::Height());
    return view;
}

glm::vec3 CameraMgr::Forward() const {
    return mCamera ? mCamera->transform().Forward() : glm::vec3(0, 0, 1);
}
glm::vec3 CameraMgr::Right() const {
    return mCamera ? mCamera->transform().Right() : glm::vec3(1, 0, 0);
}
glm::vec3 CameraMgr::Up() const {
    return mCamera ? mCamera->transform().Up() : glm::vec3(0, 1, 0);
}

// --- the board's frame ---------------------------------------------------------------------------

ScreenRect CameraMgr::BoardRect(float bottomExtra) const {
    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    // The smaller ratio keeps the bands in proportion on both axes: a 1500x2001 window gives
    // min(2, 1.5) = 1.5, so a margin of 20 becomes 30 pixels.
    const float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    const float extra = std::isfinite(bottomExtra) ? std::max(0.0f, bottomExtra) : 0.0f;
    return {mFrameSideMargin * scale, mFrameTopBand * scale, width - mFrameSideMargin * scale,
            height - (mFrameBottomBand + extra) * scale};
}

bool CameraMgr::FitBoard(const glm::vec3& min, const glm::vec3& max, float bottomExtra) {
    EnsureObjects();
    RefreshRatio(false);  // the lens of the current screen, not of the last once-a-second check
    CameraView lens = MainView();
    lens.mRotation = glm::quat(glm::radians(mCameraEuler));
    const float distanceNow = mCameraBaseDis * mCameraStaticDisScale * mCameraDisScale;
    const ScreenRect frame = BoardRect(bottomExtra);
    FrameFit fit = FitBoxInRect(lens, min, max, frame, distanceNow);
    glm::vec3 lowest = fit.mFollow;
    if (fit.mOk) {
        CameraView view = lens;
        view.mOrthographicSize = fit.mOrthographicSize;
        view.mPosition = fit.mFollow - view.Forward() * fit.mDistance;
        if (ProjectBox(view, min, max).Width() < frame.Width() * mFrameMinWidthShare) {
            // Too tall to read whole: the view fits the top of the box, as tall as the frame shows
            // at the box's width (a little less, so the width binds), rests there and lets the drag
            // reach the bottom. Sliding along the board moves the camera and keeps its scale, so
            // every part looks as the top does.
            const glm::vec3 size = max - min;
            glm::vec3 sliceMin = min;
            // A box 10 wide and 40 high in a 700x1000 frame keeps its top 0.95 * 10 * 1000 / 700,
            // about 13.6 units.
            sliceMin.y = std::max(min.y, max.y - 0.95f * size.x * frame.Height() / frame.Width());
            const FrameFit wide = FitBoxInRect(lens, sliceMin, max, frame, fit.mDistance);
            if (wide.mOk) {
                fit = wide;
                fit.mFollow = SlideToEdge(lens, wide, min, max, frame, true);
                lowest = SlideToEdge(lens, wide, min, max, frame, false);
            }
        }
    }
    // Returning here leaves the follow point, the limits and the zoom target as they were.
    if (!fit.mOk) {
        engine::Log::Warn("CameraMgr FitBoard: no view frames ({}, {}, {})..({}, {}, {}) on {}x{}", min.x,
                          min.y, min.z, max.x, max.y, max.z, engine::Screen::Width(),
                          engine::Screen::Height());
        return false;
    }
    // The drag reaches from the frame at rest (the board's top) down to the board's bottom.
    mCameraFollow->SetPosition(lowest);
    // Setting the world position and reading it back locally converts the point into the space
    // ChangeCamera clamps in.
    const glm::vec3 bottom = mCameraFollow->LocalPosition();
    mCameraFollow->SetPosition(fit.mFollow);
    const glm::vec3 top = mCameraFollow->LocalPosition();
    // Sorted per axis, since the parent's turn can swap the two. Without a slide both are the same
    // point, so the limits pin the drag in place.
    CameraLowest = glm::min(bottom, top);
    CameraHighest = glm::max(bottom, top);
    // A glide left from an earlier drag would push the view off its new place.
    mAutoMove = false;
    mMoveSpeed = 0.0f;
    engine::Log::Info(
        "CameraMgr FitBoard ({:.2f}, {:.2f}, {:.2f})..({:.2f}, {:.2f}, {:.2f}) follow ({:.2f}, {:.2f}, "
        "{:.2f}) distance {:.2f}",
        min.x, min.y, min.z, max.x, max.y, max.z, fit.mFollow.x, fit.mFollow.y, fit.mFollow.z, fit.mDistance);
    mCameraFollow->SetPosition(fit.mFollow);
    // The board's frame is where the view returns to when the factory changes.
    CameraBornPos = mCameraFollow->LocalPosition();
    if (mOrthographic) {
        // The static factor is what the size needs on top of its other factors.
        const float rest = mOrthographicSize / std::max(mCameraStaticOrthScale, 1e-6f);
        // With size 6 at a static factor of 1.5 the rest is 4, so a fit of 10 asks for a factor of
        // 2.5.
        ScaleStaticSceneByDelay(fit.mOrthographicSize / std::max(rest, 1e-6f), mFrameGlideTime);
    } else {
        // A distance near zero cannot be scaled to the wanted one, so the base is replaced first;
        // the division below would otherwise blow up.
        if (mCameraBaseDis * mCameraDisScale <= 1e-4f)
            ForceSetDis(fit.mDistance / std::max(mCameraDisScale, 1e-6f));
        ScaleStaticSceneByDelay(fit.mDistance / (mCameraBaseDis * mCameraDisScale), mFrameGlideTime);
    }
    return true;
}

}  // namespace Kestrel
