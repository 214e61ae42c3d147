#pragma once

#include <cstdint>
#include <string>

namespace Kestrel {

// The stored keys of a factory. Six values have two key sets: the old-save set (the default,
// `mUseOldMode`) that existing players' saves use, and the new set. {0} is the factory id.
struct FactoryKeySet {
    const char* unlocked;
    const char* heroIDs;
    const char* income;
    const char* summon;
    const char* merge;
    const char* layout;

    static const FactoryKeySet& Old();
    static const FactoryKeySet& New();
    static const FactoryKeySet& For(bool useOldMode) { return useOldMode ? Old() : New(); }

    static std::string Format(const char* pattern, int32_t facID);
};

// The keys both modes share. {1} is a ball id or a ball level.
namespace FactoryKeys {
inline constexpr const char* kCurFacID = "FacMgr_CurFacID";
inline constexpr const char* kHeroSkin = "Fac_Skin";
std::string Coin(int32_t facID);                          // "Fac_{0}_Coin" (and its "_Total")
std::string HeroLevel(int32_t facID, int32_t heroID);     // "Fac_{0}_Hero_{1}_lv"
std::string HeroPos(int32_t facID, int32_t heroID);       // "Fac_{0}_Hero_{1}_Pos", new mode only
std::string LevelRewarded(int32_t facID, int32_t level);  // "Fac_{0}_HeroLV_{1}_Rewarded"
std::string LevelType(int32_t facID, int32_t level);      // "Fac_{0}_HeroLV_{1}_Type"
}  // namespace FactoryKeys

}  // namespace Kestrel
