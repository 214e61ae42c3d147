/*
 * Maps a sub status to a main status by testing for a shared bit: EndFail (128) meets End (192 =
 * 128 + 64).
 */
#include "framework/data/GameStatus.h"

namespace Kestrel::GameStatusExtension {

GameMainStatus ToGameStatus(GameSubStatus subGameStatus) {
    const int sub = int(subGameStatus);
    for (GameMainStatus main : {GameMainStatus::Idle, GameMainStatus::Ready, GameMainStatus::Running,
                                GameMainStatus::Pause, GameMainStatus::End})
        if ((int(main) & sub) > 0) return main;
    return GameMainStatus::Idle;
}

}  // namespace Kestrel::GameStatusExtension
