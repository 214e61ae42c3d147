/*
 * Holds the enumerations that table cells name, each paired with a table of member names further
 * down. RefBase reads an empty enumeration cell as value 0, so the member with that value is what
 * a blank cell means. GetEnum also falls back to 0 when a cell's text is no member. Adding a
 * member takes two edits, one in the enum and one in its name table.
 */
#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

// Enumerations read from the tables by member name.
namespace Kestrel {

// Starts at 1, so the 0 read from an empty cell matches no member; code that switches on the type
// must allow for it.
enum class FactoryType : int32_t { A = 1, B = 2, C = 3 };
// An empty cell reads as Common.
enum class UpgradeType : int32_t { Common = 0, Epic = 1 };
// An empty cell reads as ConveyorSpeed, as there is no member for "none".
enum class ProfitType : int32_t {
    ConveyorSpeed = 0,
    ProductPrice = 1,
    Revenue = 2,
    GoldProduct = 3,
    AutoCollectTime = 4,
    BoostTime = 5,
    ResearchCost = 6,
    FreeCash = 7,
};
// The values form two blocks, T_ members from 1 to 10 and C_ members from 101 to 109. The gap
// leaves room to extend the first block without renumbering the second.
enum class MissionType : int32_t {
    // What an empty cell gives, so a blank mission type can be told from a real one.
    Null = 0,
    T_ReachFactory = 1,
    T_ReachFloor = 2,
    T_WinFloor = 3,
    T_SummonHeroTimes = 4,
    T_MergeHeroTimes = 5,
    T_UpgradeAttrTimes = 6,
    T_Earn = 7,
    T_Spend = 8,
    T_KillEnemyCount = 9,
    T_KillBossCount = 10,
    // Stands just below the C_ block and carries no prefix, so a range test for C_ members has to
    // start at 101.
    DynamicMission = 100,
    C_Earn = 101,
    C_Spend = 102,
    C_KillEnemyCount = 103,
    C_KillBossCount = 104,
    C_WinFloor = 105,
    C_MergeHeroTimes = 106,
    C_PlayTime = 107,
    C_AdClickCount = 108,
    C_AdClickMulti = 109,
};
// An empty cell reads as Coin. Diamond is 2 here but 7 in ItemType, so the two enumerations must
// not be cast into each other.
enum class RewardType : int32_t { Coin = 0, Item = 1, Diamond = 2, DynamicCoin = 3 };
// An empty cell reads as TimeWarp, which is a real item and not a marker for "no item".
enum class ItemType : int32_t {
    TimeWarp = 0,
    Boost = 1,
    BoostForever = 2,
    BoostX5 = 3,
    BoxOffer = 4,
    SmallBox = 5,
    BigBox = 6,
    Diamond = 7,
    TmpNoAD = 8,
    ForeverNoAD = 9,
};
// GoldProduct is 2 here but 3 in ProfitType; convert between them by member, not by number.
enum class TipGiftType : int32_t { None = 0, Cash = 1, GoldProduct = 2 };
// Has no "none" member: an empty cell reads as Research.
enum class TipGuideType : int32_t { Research = 0, Achievement = 1, Mission = 2, Shop = 3, Spin = 4 };

}  // namespace Kestrel

// The macros stand outside namespace Kestrel, so enumerators are written with their full names.
// The quoted text is what a designer types in a cell, so changing it affects existing tables.
KESTREL_ENUM_NAMES(Kestrel::FactoryType, {Kestrel::FactoryType::A, "A"}, {Kestrel::FactoryType::B, "B"},
                   {Kestrel::FactoryType::C, "C"});
KESTREL_ENUM_NAMES(Kestrel::UpgradeType, {Kestrel::UpgradeType::Common, "Common"},
                   {Kestrel::UpgradeType::Epic, "Epic"});
KESTREL_ENUM_NAMES(Kestrel::ProfitType, {Kestrel::ProfitType::ConveyorSpeed, "ConveyorSpeed"},
                   {Kestrel::ProfitType::ProductPrice, "ProductPrice"},
                   {Kestrel::ProfitType::Revenue, "Revenue"},
                   {Kestrel::ProfitType::GoldProduct, "GoldProduct"},
                   {Kestrel::ProfitType::AutoCollectTime, "AutoCollectTime"},
                   {Kestrel::ProfitType::BoostTime, "BoostTime"},
                   {Kestrel::ProfitType::ResearchCost, "ResearchCost"},
                   {Kestrel::ProfitType::FreeCash, "FreeCash"});
// The prefix belongs to the name: a cell must say "T_Earn" or "C_Earn", since both blocks have an
// Earn member.
KESTREL_ENUM_NAMES(Kestrel::MissionType, {Kestrel::MissionType::Null, "Null"},
                   {Kestrel::MissionType::T_ReachFactory, "T_ReachFactory"},
                   {Kestrel::MissionType::T_ReachFloor, "T_ReachFloor"},
                   {Kestrel::MissionType::T_WinFloor, "T_WinFloor"},
                   {Kestrel::MissionType::T_SummonHeroTimes, "T_SummonHeroTimes"},
                   {Kestrel::MissionType::T_MergeHeroTimes, "T_MergeHeroTimes"},
                   {Kestrel::MissionType::T_UpgradeAttrTimes, "T_UpgradeAttrTimes"},
                   {Kestrel::MissionType::T_Earn, "T_Earn"}, {Kestrel::MissionType::T_Spend, "T_Spend"},
                   {Kestrel::MissionType::T_KillEnemyCount, "T_KillEnemyCount"},
                   {Kestrel::MissionType::T_KillBossCount, "T_KillBossCount"},
                   {Kestrel::MissionType::DynamicMission, "DynamicMission"},
                   {Kestrel::MissionType::C_Earn, "C_Earn"}, {Kestrel::MissionType::C_Spend, "C_Spend"},
                   {Kestrel::MissionType::C_KillEnemyCount, "C_KillEnemyCount"},
                   {Kestrel::MissionType::C_KillBossCount, "C_KillBossCount"},
                   {Kestrel::MissionType::C_WinFloor, "C_WinFloor"},
                   {Kestrel::MissionType::C_MergeHeroTimes, "C_MergeHeroTimes"},
                   {Kestrel::MissionType::C_PlayTime, "C_PlayTime"},
                   {Kestrel::MissionType::C_AdClickCount, "C_AdClickCount"},
                   {Kestrel::MissionType::C_AdClickMulti, "C_AdClickMulti"});
KESTREL_ENUM_NAMES(Kestrel::RewardType, {Kestrel::RewardType::Coin, "Coin"},
                   {Kestrel::RewardType::Item, "Item"}, {Kestrel::RewardType::Diamond, "Diamond"},
                   {Kestrel::RewardType::DynamicCoin, "DynamicCoin"});
// Renaming an enumerator does not change its quoted text; the two are kept equal by hand.
KESTREL_ENUM_NAMES(Kestrel::ItemType, {Kestrel::ItemType::TimeWarp, "TimeWarp"},
                   {Kestrel::ItemType::Boost, "Boost"}, {Kestrel::ItemType::BoostForever, "BoostForever"},
                   {Kestrel::ItemType::BoostX5, "BoostX5"}, {Kestrel::ItemType::BoxOffer, "BoxOffer"},
                   {Kestrel::ItemType::SmallBox, "SmallBox"}, {Kestrel::ItemType::BigBox, "BigBox"},
                   {Kestrel::ItemType::Diamond, "Diamond"}, {Kestrel::ItemType::TmpNoAD, "TmpNoAD"},
                   {Kestrel::ItemType::ForeverNoAD, "ForeverNoAD"});
KESTREL_ENUM_NAMES(Kestrel::TipGiftType, {Kestrel::TipGiftType::None, "None"},
                   {Kestrel::TipGiftType::Cash, "Cash"}, {Kestrel::TipGiftType::GoldProduct, "GoldProduct"});
KESTREL_ENUM_NAMES(Kestrel::TipGuideType, {Kestrel::TipGuideType::Research, "Research"},
                   {Kestrel::TipGuideType::Achievement, "Achievement"},
                   {Kestrel::TipGuideType::Mission, "Mission"}, {Kestrel::TipGuideType::Shop, "Shop"},
                   {Kestrel::TipGuideType::Spin, "Spin"});
