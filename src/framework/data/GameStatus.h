#pragma once

#include "framework/util/EnumNames.h"

namespace Kestrel {

// The main statuses are bit unions of sub statuses: Running = Running | Continue, End =
// EndSuccess | EndFail.
enum class GameMainStatus { Idle = 1, Ready = 2, Running = 20, Pause = 32, End = 192 };
enum class GameSubStatus {
    Idle = 1,
    Ready = 2,
    Running = 4,
    Continue = 16,
    Pause = 32,
    EndSuccess = 64,
    EndFail = 128
};

struct GameStatusData {
    GameMainStatus OldStatus = GameMainStatus::Idle;
    GameMainStatus NewStatus = GameMainStatus::Idle;
    GameSubStatus NewSubStatus = GameSubStatus::Idle;
};

namespace GameStatusExtension {
// The first main status, in ascending order, that shares a bit with the sub status; Idle if none.
GameMainStatus ToGameStatus(GameSubStatus subGameStatus);
}  // namespace GameStatusExtension

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::GameMainStatus, {Kestrel::GameMainStatus::Idle, "Idle"},
                   {Kestrel::GameMainStatus::Ready, "Ready"}, {Kestrel::GameMainStatus::Running, "Running"},
                   {Kestrel::GameMainStatus::Pause, "Pause"}, {Kestrel::GameMainStatus::End, "End"});
KESTREL_ENUM_NAMES(Kestrel::GameSubStatus, {Kestrel::GameSubStatus::Idle, "Idle"},
                   {Kestrel::GameSubStatus::Ready, "Ready"}, {Kestrel::GameSubStatus::Running, "Running"},
                   {Kestrel::GameSubStatus::Continue, "Continue"}, {Kestrel::GameSubStatus::Pause, "Pause"},
                   {Kestrel::GameSubStatus::EndSuccess, "EndSuccess"},
                   {Kestrel::GameSubStatus::EndFail, "EndFail"});
