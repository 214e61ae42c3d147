#include "framework/singleton/LogicSingleton.h"

namespace Kestrel::detail {
std::vector<std::unique_ptr<ILogicSingleton>>& RetiredLogicSingletons() {
    // Allocated once and never deleted, so static destruction at exit does not destroy the retired
    // instances.
    static auto* retired = new std::vector<std::unique_ptr<ILogicSingleton>>();
    return *retired;
}
}  // namespace Kestrel::detail
