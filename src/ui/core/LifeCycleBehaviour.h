#pragma once

#include "engine/core/Component.h"

namespace Kestrel {

// A reusable component base with an init hook and show/hide hooks that follow its object.
class LifeCycleBehaviour : public engine::Component {
public:
    void Start() override;
    void Show();
    void Hide();
    void CallInit();

    bool mIsShow = false;
    bool mIsInit = false;

protected:
    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
};

}  // namespace Kestrel
