#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Kestrel::Util {

// Calls `cb` with the arguments when it is set; an empty callable is skipped.
template <class F, class... Args>
void safeCall(const F& cb, Args&&... args) {
    if (cb) cb(std::forward<Args>(args)...);
}

// A callable that runs `cb` on exactly its `cnt`-th call (the last of `cnt` parts of a job to end);
// every other call does nothing. With `cnt` 1 or less the first call runs it.
inline std::function<void()> onceCall(std::function<void()> cb, int cnt) {
    auto calls = std::make_shared<int>(0);
    const int target = cnt < 1 ? 1 : cnt;
    return [cb = std::move(cb), calls, target] {
        if (++*calls == target && cb) cb();
    };
}

}  // namespace Kestrel::Util
