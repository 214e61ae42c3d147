#pragma once

#include "app/launch/LaunchBase.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

// The framework's launcher, generic over the concrete launcher class.
template <class T>
class Launch : public OrnSingletonMonoBehavior<T, LaunchBase> {
public:
    void InitSingleton() override { this->InitLauncher(); }
};

}  // namespace Kestrel
