/*
 * Builds a table that ties names to CameraMgr members, so that a holder of the table can reach a
 * member of some instance by its string. Runtime state such as mCameraBaseDis is not listed; Init
 * derives it from the listed mCameraDis.
 */
#include "framework/camera/CameraMgr.h"
#include "framework/scene/ComponentFields.h"

namespace Kestrel {

const engine::FieldList& CameraMgr::Fields() {
    // Built on the first call and shared by later ones, which C++ makes thread-safe for a local
    // static. The entries are member pointers bound to no object; the strings do not follow when a
    // member is renamed.
    static const engine::FieldList fields{
        {"mCtrlMode", &CameraMgr::mCtrlMode},
        {"mIsFixedWidth", &CameraMgr::mIsFixedWidth},
        {"mSceneUICamera", &CameraMgr::mSceneUICamera},
        {"mCamera", &CameraMgr::mCamera},
        {"mCameraFollow", &CameraMgr::mCameraFollow},
        {"mOrthographic", &CameraMgr::mOrthographic},
        {"mOrthographicSize", &CameraMgr::mOrthographicSize},
        {"mFieldOfView", &CameraMgr::mFieldOfView},
        {"mCameraTargetPos", &CameraMgr::mCameraTargetPos},
        {"mCameraDis", &CameraMgr::mCameraDis},
        {"mCameraEuler", &CameraMgr::mCameraEuler},
        {"CameraHighest", &CameraMgr::CameraHighest},
        {"CameraLowest", &CameraMgr::CameraLowest},
        {"mMoveSensitive", &CameraMgr::mMoveSensitive},
        {"mRotateSensitive", &CameraMgr::mRotateSensitive},
        {"mDampTime", &CameraMgr::mDampTime},
        {"mFollowDelay", &CameraMgr::mFollowDelay},
        {"_mBackGround", &CameraMgr::_mBackGround},
        {"_mBackGroundColor", &CameraMgr::_mBackGroundColor},
        {"mStandardRatio", &CameraMgr::mStandardRatio},
        {"mFrameTopBand", &CameraMgr::mFrameTopBand},
        {"mFrameBottomBand", &CameraMgr::mFrameBottomBand},
        {"mFrameSideMargin", &CameraMgr::mFrameSideMargin},
        {"mFrameGlideTime", &CameraMgr::mFrameGlideTime},
        {"mFrameMinWidthShare", &CameraMgr::mFrameMinWidthShare},
    };
    return fields;
}

}  // namespace Kestrel
