#include "framework/camera/CameraMgr.h"

#include "engine/core/Log.h"

namespace Kestrel {

void CameraMgr::Init() {
    if (mInited) return;
    mInited = true;
    if (!mCameraFollow) {
        engine::GameObject* follow = engine::GameObject::Create("CameraFollow", gameObject());
        follow->transform().SetLocalPosition(CameraBornPos);
        mCameraFollow = &follow->transform();
    }
    CameraBornPos = mCameraFollow->LocalPosition();
    if (!mCamera) mCamera = engine::GameObject::Create("Main Camera", gameObject());
    FixCamera();
}

void CameraMgr::LogicUpdate() {
    FixCamera();
}

void CameraMgr::FixCamera() {
    if (!mCamera || !mCameraFollow) return;
    glm::quat rotation(glm::radians(mCameraEuler));
    mCamera->transform().SetRotation(rotation);
    mCamera->transform().SetPosition(mCameraFollow->Position() -
                                     rotation * glm::vec3(0, 0, 1) * (mCameraDis * mCameraDisScale));
}

void CameraMgr::ResetPos() {
    engine::Log::Info("CamraMgr ResetPos");
    if (mCameraFollow) mCameraFollow->SetLocalPosition(CameraBornPos);
}

void CameraMgr::ScaleScene(float multi) {
    if (multi == mCameraScale) return;
    mCameraScale = multi;
    mCameraDisScale = multi;
}

void CameraMgr::ChangePos(const glm::vec3& position) {
    engine::Log::Info("CamraMgr ChangePos");
    if (mCameraFollow) mCameraFollow->SetLocalPosition(position);
}

void CameraMgr::LookCamera(engine::Transform* t) const {
    if (!t || !mCamera) return;
    t->SetRotation(mCamera->transform().Rotation());
}

void CameraMgr::SetBackGround(const std::string& texturePath) {
    _mBackGround = texturePath;
    mClearDepthOnly = !texturePath.empty();
}

void CameraMgr::SetBackGroundColor(const glm::vec4& colour) {
    _mBackGroundColor = colour;
    mClearDepthOnly = false;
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

}  // namespace Kestrel
