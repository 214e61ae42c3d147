#pragma once

#include "engine/core/Teardown.h"
#include "ui/core/BaseWindow.h"
#include "ui/core/WindowMgr.h"

namespace Kestrel {

// The base of every concrete window: T is the window class itself.
template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    // The window of type T, made hidden on first use (not opened); nullptr when it cannot be made.
    static T* Instance() {
        if (!sInstance) {
            sInstance = WindowMgr::Instance()->GetWindow<T>();
            // The window is a scene component: it goes with the scene at the game's end.
            if (sInstance) sForget.Touch(ClassName<T>(), [] { sInstance = nullptr; });
        }
        return sInstance;
    }
    static void OpenWindow() { WindowMgr::Instance()->OpenWindow<T>(); }

private:
    static inline T* sInstance = nullptr;
    static inline engine::TeardownOnce sForget;
};

}  // namespace Kestrel
