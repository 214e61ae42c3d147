/*
 * Gives each earning source a fixed text name, with "other" also covering a value outside the
 * enum, such as one made by a cast.
 */
#include "economy/coin/EarnLedger.h"

namespace Kestrel {

const char* EarnSourceName(EarnSource source) {
    switch (source) {
        case EarnSource::Board:
            return "board";
        case EarnSource::Offline:
            return "offline";
        case EarnSource::FlyingBonus:
            return "flying_bonus";
        case EarnSource::VideoReward:
            return "video_reward";
        case EarnSource::AdGift:
            return "ad_gift";
        case EarnSource::Other:
            return "other";
    }
    return "other";
}

}  // namespace Kestrel
