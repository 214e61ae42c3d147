/*
 * Numbers the places in the game that can ask for a rewarded video and pairs each enumerator with
 * its name as text. The value travels in LGRVRewardUser, so a listener can compare mRewardType
 * with its own place to tell whether a payout concerns it. The enumeration and the name table
 * below it list the same entries in the same order and are kept in step by hand.
 */
#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// The place that asks for a rewarded video; the values are ad scene numbers.
enum class CommonAdType : int32_t {
    // The values are written out and run without a gap from 88 to 113. Renumbering to squeeze in
    // an entry would change which scene the later places stand for. Zero names no place, so a
    // value-initialised CommonAdType equals none of these.
    CommonAD_Income = 88,
    CommonAD_Size = 89,
    CommonAD_Merge = 90,
    CommonAD_Runner = 91,
    // The six Fly places follow the order of FlyRewardType, so each lies 92 above its reward: Coin
    // is 3 there and 95 here.
    CommonAD_Fly_AddHero = 92,
    CommonAD_Fly_AutoCollect = 93,
    CommonAD_Fly_Boost = 94,
    CommonAD_Fly_Coin = 95,
    CommonAD_Fly_Profit = 96,
    CommonAD_Fly_Special = 97,
    CommonAD_Offline = 98,
    CommonAD_HeroSelect = 99,
    CommonAD_MissionSkip = 100,
    CommonAD_Multi = 101,
    CommonAD_UnlockNormal = 102,
    CommonAD_UnlockBlock = 103,
    CommonAD_UnlockRow = 104,
    CommonAD_Gift = 105,
    CommonAD_FloorReset = 106,
    CommonAD_UpgradeLabs = 107,
    CommonAD_UpgradeAttr = 108,
    CommonAD_Spin = 109,
    CommonAD_Relive = 110,
    CommonAD_SkipWait = 111,
    CommonAD_MoreBall = 112,
    CommonAD_MyBallReward = 113,
};

}  // namespace Kestrel

// The table stands outside the namespace, hence the full qualification. A new enumerator needs its
// own pair here, or the table holds no text for it.
KESTREL_ENUM_NAMES(Kestrel::CommonAdType, {Kestrel::CommonAdType::CommonAD_Income, "CommonAD_Income"},
                   {Kestrel::CommonAdType::CommonAD_Size, "CommonAD_Size"},
                   {Kestrel::CommonAdType::CommonAD_Merge, "CommonAD_Merge"},
                   {Kestrel::CommonAdType::CommonAD_Runner, "CommonAD_Runner"},
                   {Kestrel::CommonAdType::CommonAD_Fly_AddHero, "CommonAD_Fly_AddHero"},
                   {Kestrel::CommonAdType::CommonAD_Fly_AutoCollect, "CommonAD_Fly_AutoCollect"},
                   {Kestrel::CommonAdType::CommonAD_Fly_Boost, "CommonAD_Fly_Boost"},
                   {Kestrel::CommonAdType::CommonAD_Fly_Coin, "CommonAD_Fly_Coin"},
                   {Kestrel::CommonAdType::CommonAD_Fly_Profit, "CommonAD_Fly_Profit"},
                   {Kestrel::CommonAdType::CommonAD_Fly_Special, "CommonAD_Fly_Special"},
                   {Kestrel::CommonAdType::CommonAD_Offline, "CommonAD_Offline"},
                   {Kestrel::CommonAdType::CommonAD_HeroSelect, "CommonAD_HeroSelect"},
                   {Kestrel::CommonAdType::CommonAD_MissionSkip, "CommonAD_MissionSkip"},
                   {Kestrel::CommonAdType::CommonAD_Multi, "CommonAD_Multi"},
                   {Kestrel::CommonAdType::CommonAD_UnlockNormal, "CommonAD_UnlockNormal"},
                   {Kestrel::CommonAdType::CommonAD_UnlockBlock, "CommonAD_UnlockBlock"},
                   {Kestrel::CommonAdType::CommonAD_UnlockRow, "CommonAD_UnlockRow"},
                   {Kestrel::CommonAdType::CommonAD_Gift, "CommonAD_Gift"},
                   {Kestrel::CommonAdType::CommonAD_FloorReset, "CommonAD_FloorReset"},
                   {Kestrel::CommonAdType::CommonAD_UpgradeLabs, "CommonAD_UpgradeLabs"},
                   {Kestrel::CommonAdType::CommonAD_UpgradeAttr, "CommonAD_UpgradeAttr"},
                   {Kestrel::CommonAdType::CommonAD_Spin, "CommonAD_Spin"},
                   {Kestrel::CommonAdType::CommonAD_Relive, "CommonAD_Relive"},
                   {Kestrel::CommonAdType::CommonAD_SkipWait, "CommonAD_SkipWait"},
                   {Kestrel::CommonAdType::CommonAD_MoreBall, "CommonAD_MoreBall"},
                   {Kestrel::CommonAdType::CommonAD_MyBallReward, "CommonAD_MyBallReward"});
