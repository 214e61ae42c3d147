#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/input/PointerEvent.h"
#include "engine/resources/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "framework/camera/CameraFraming.h"
#include "framework/camera/CameraView.h"
#include "framework/camera/CtrlMode.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

// The camera controller: owns the main camera and the scene-UI camera, keeps the main camera at a
// distance behind a follow point, lets a drag move the follow point along an axis or plane (or
// rotate the camera), keeps the follow point inside limits, smooths moving, zooming and following,
// fixes the view for screens taller than the standard ratio and paints the background.
class CameraMgr : public OrnSingletonMonoBehavior<CameraMgr> {
public:
    // --- scene values (defaults as constructed) ---
    CtrlMode mCtrlMode = CtrlMode::None;
    bool mIsFixedWidth = true;
    engine::GameObject* mSceneUICamera = nullptr;
    engine::GameObject* mCamera = nullptr;
    engine::Transform* mCameraFollow = nullptr;
    engine::Transform* mBornedCameraFollow = nullptr;
    bool mOrthographic = false;
    float mOrthographicSize = 8.0f;
    float mFieldOfView = 60.0f;
    glm::vec3 mCameraTargetPos{0.0f};
    float mCameraDis = 0.0f;
    float mCameraBornDis = 0.0f;
    glm::vec3 mCameraEuler{0.0f};
    glm::vec3 CameraHighest{0.0f};
    glm::vec3 CameraLowest{0.0f};
    glm::vec3 CameraBornPos{0.0f};
    float mMoveSensitive = 10.0f;
    float mRotateSensitive = 180.0f;
    float mDampTime = 0.05f;
    float mFollowDelay = 0.1f;
    std::string _mBackGround;  // texture path; empty: none
    glm::vec4 _mBackGroundColor{1.0f, 0.8f, 0.4f, 1.0f};
    bool IsClosest = false;
    float mCameraScale = 1.0f;
    float mCameraBaseDis = 0.0f;
    float mCameraDisScale = 1.0f;
    float mCameraBaseOrth = 0.0f;
    float mCameraOrthScale = 1.0f;
    float mCameraStaticScale = 1.0f;
    float mCameraStaticOrthScale = 1.0f;
    float mCameraStaticDisScale = 1.0f;
    float mStandardRatio = 1.778667f;
    float mLastRatio = 0.0f;
    float mCameraBaseFov = 0.0f;
    glm::vec3 mRefFollowVelocity{0.0f};
    // The rotation mCameraEuler was last worked out from, and what it came to.
    bool mEulerKnown = false;
    glm::quat mEulerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mEulerShown{0.0f};
    glm::vec3 mLastMousePos{0.0f};
    glm::vec3 mMoveDir{0.0f};
    float mMoveSpeed = 0.0f;
    bool mAutoMove = false;
    float mRefAutoMoveVelocity = 0.0f;
    float mScaleStaticTarget = 1.0f;
    float mDelayTime = 0.0f;
    float mScaleVelocity = 0.0f;

    // The board's frame: the bands of the reference screen (750 x 1334) kept free for the windows
    // above and below the board, a margin at the sides, and the glide time to a new frame.
    float mFrameTopBand = 240.0f;
    float mFrameBottomBand = 420.0f;
    float mFrameSideMargin = 12.0f;
    float mFrameGlideTime = 0.35f;
    // A board seen whole must fill at least this share of the frame's width; a taller one is framed
    // by its width, its top (the gate and the drop point) at the frame's top, and a drag moves the
    // view down along it and back (mCtrlMode Y, within CameraLowest..CameraHighest).
    float mFrameMinWidthShare = 0.8f;

    static const engine::FieldList& Fields();

    // --- operations ---
    void Init();
    void LogicUpdate();
    void FixCamera();
    void DefaultSetBG();
    void RefreshRatio(bool force);
    void ResetOrth(float size);
    void ResetFov(float fov);
    void ScaleScene(float multi);
    void ScaleByOrth(float multi);
    void ScaleByDis(float multi);
    void ScaleStaticScene(float multi);
    void ScaleStaticByOrth(float multi);
    void ScaleStaticByDis(float multi);
    void ScaleStaticSceneByDelay(float multi, float delayTime);
    void ForceSetDis(float dis);
    void SetCameraFollow(engine::Transform* follow);
    void ResetFollow();
    void ResetPos();
    void ChangePos(const glm::vec3& position);
    glm::vec3 PosOfDis(float dis) const;
    // Window pixels (origin top left, y down) to the world, at depth mCameraBaseDis.
    glm::vec3 ScreenToWorldPoint(float x, float y) const;
    void LookCamera(engine::Transform* t) const;
    void Shake(float secs, float strength);
    bool CanCtrl() const { return mCanCtrlFunc ? mCanCtrlFunc() : true; }
    void UpdateCloset(bool force);
    bool ClosestLast() const;

    // Glides the view so the box `min`..`max` fills the screen between the top band and the bottom
    // band (raised by `bottomExtra` reference pixels, the banner's room), centred between them;
    // a box too tall to fill mFrameMinWidthShare of the width that way fills the width instead,
    // shows its top at rest, and the drag limits let the player move down to its bottom. False,
    // with a log line, when no such view exists (a degenerate box, no camera).
    bool FitBoard(const glm::vec3& min, const glm::vec3& max, float bottomExtra);
    // The window rectangle between the bands (and side margins) on the current screen.
    ScreenRect BoardRect(float bottomExtra) const;

    // A pointer event on the scene that no window took (window pixels, y down).
    void OnScenePointer(const engine::PointerEvent& e);

    // --- properties ---
    engine::GameObject* Camera() const { return mCamera; }
    engine::GameObject* SceneUICamera() const { return mSceneUICamera; }
    engine::Transform* mCameraTrans() const { return mCamera ? &mCamera->transform() : nullptr; }
    void SetBackGround(const std::string& texturePath);
    const std::string& BackGround() const { return _mBackGround; }
    void SetBackGroundColor(const glm::vec4& colour);
    // The main camera clears depth only and a picture fills the background.
    bool ClearDepthOnly() const { return mClearDepthOnly; }
    void SetCanCtrl(FuncCanCtrl canCtrl) { mCanCtrlFunc = std::move(canCtrl); }
    const FuncCanCtrl& mCanCtrl() const { return mCanCtrlFunc; }

    // The main camera as it stands now, with the current lens and screen size.
    CameraView MainView() const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

protected:
    void OnDestroyed() override;

private:
    void MoveStep();
    void RotationStep();
    void StaticZoomStep();
    void FollowStep();
    void MoveCameraFollow(float dx, float dy);
    void ChangeCamera();
    // Gives both cameras the lens; the engine camera components read it when they are present.
    void ApplyLens();
    void EnsureObjects();
    engine::Routine RefreshRatioForever();

    FuncCanCtrl mCanCtrlFunc;
    bool mClearDepthOnly = false;
    bool mInited = false;
    engine::Tween mShake;
    // Pointer state from scene events, y up from the bottom as the drag maths wants it.
    bool mPointerHeld = false;
    bool mPointerPressed = false;   // went down since the last logic step
    bool mPointerReleased = false;  // went up since the last logic step
    glm::vec3 mPointerPos{0.0f};
};

}  // namespace Kestrel
