#pragma once

namespace Kestrel {

// A sub-view that follows its window's life: the window calls these after its own hooks.
class IUILifecyle {
public:
    virtual ~IUILifecyle() = default;
    virtual void OnPreOpen() {}
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void OnPreClose() {}
    virtual void DestroyUI() {}
};

}  // namespace Kestrel
