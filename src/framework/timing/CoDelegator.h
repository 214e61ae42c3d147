#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"
#include "framework/util/Action.h"

namespace Kestrel {

// The scene singleton that hosts step routines for code that has no scene object of its own, and
// runs queued calls at the next frame or at the end of the current frame. Calls queued in one frame
// run together, in order, from one routine; a call queued while its batch runs waits for the next
// batch.
class CoDelegator : public OrnSingletonMonoBehavior<CoDelegator> {
public:
    static engine::RoutineHandle Coroutine(engine::Routine routine);
    static engine::RoutineHandle Coroutine(engine::Routine routine, std::string_view name);
    static void StopCoroutineEx(engine::RoutineHandle handle);
    static void StopCoroutineEx(std::string_view name);

    static void NextTickCall(Action action);
    static void WaitForEndCall(Action action);

    // The pending batch routines (stale handles when none is pending) and the queued calls.
    static inline engine::RoutineHandle mNextTickCoroutine;
    static inline std::vector<Action> mNextTickCalls;
    static inline engine::RoutineHandle mWaitForEndCoroutine;
    static inline std::vector<Action> mWaitForEndCalls;

private:
    static engine::Routine RunNextTickCalls();
    static engine::Routine RunWaitForEndCalls();
    static void RunBatch(std::vector<Action>& queued, std::vector<Action>& running);

    // The batch being run; swapped with the queue so both keep their capacity.
    static inline std::vector<Action> sRunningNextTick;
    static inline std::vector<Action> sRunningWaitForEnd;
};

}  // namespace Kestrel
