#pragma once

#include <functional>

namespace Kestrel {

using DelegateCanRun = std::function<bool()>;
using DelegateRun = std::function<void()>;

// One automatic action: run it whenever it can run.
struct AutoActionItem {
    DelegateCanRun mCanRun;
    DelegateRun mRun;
};

}  // namespace Kestrel
