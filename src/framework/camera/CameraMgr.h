#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

using FuncCanCtrl = std::function<bool()>;

// The camera controller: owns the main camera object and the follow point it looks at. This is
// the part the start-up and the ball world use; drag, zoom and shake grow on it.
class CameraMgr : public OrnSingletonMonoBehavior<CameraMgr> {
public:
    void Init();
    void LogicUpdate();

    void ResetPos();
    // The zoom factor of the scene (the touch-speed zoom): a perspective camera moves its distance.
    void ScaleScene(float multi);
    void ChangePos(const glm::vec3& position);
    // Turns `t` to look along the camera's forward direction, with the camera's up.
    void LookCamera(engine::Transform* t) const;
    bool CanCtrl() const { return mCanCtrlFunc ? mCanCtrlFunc() : true; }
    void SetCanCtrl(FuncCanCtrl canCtrl) { mCanCtrlFunc = std::move(canCtrl); }

    void SetBackGround(const std::string& texturePath);
    const std::string& BackGround() const { return _mBackGround; }
    void SetBackGroundColor(const glm::vec4& colour);

    engine::Transform* mCameraTrans() const { return mCamera ? &mCamera->transform() : nullptr; }
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    engine::GameObject* mCamera = nullptr;
    engine::Transform* mCameraFollow = nullptr;
    glm::vec3 CameraBornPos{0.0f};
    glm::vec3 mCameraEuler{20.0f, 0.0f, 0.0f};
    float mCameraDis = 18.0f;
    float mCameraScale = 1.0f;
    float mCameraDisScale = 1.0f;
    float mFieldOfView = 60.0f;
    std::string _mBackGround;
    glm::vec4 _mBackGroundColor{1.0f, 0.8f, 0.4f, 1.0f};
    bool mClearDepthOnly = false;

private:
    void FixCamera();
    FuncCanCtrl mCanCtrlFunc;
    bool mInited = false;
};

}  // namespace Kestrel
