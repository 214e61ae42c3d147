/*
 * Builds the save keys under which a factory's values are stored, by putting ids into text
 * patterns. Six values take their pattern from one of two key sets, while the functions at the end
 * serve both. A changed pattern would leave values already saved under the former key unread.
 */
#include "economy/factory/FactoryKeys.h"

#include <fmt/format.h>

namespace Kestrel {

const FactoryKeySet& FactoryKeySet::Old() {
    static const FactoryKeySet keys{"Fac_Unlocked_{0}",     "Fac_Hero_Pos_{0}",    "Fac_Income_{0}",
                                    "Fac_Summon_Times_{0}", "Fac_Merge_Times_{0}", "Fac_Layout_Level_{0}"};
    return keys;
}

const FactoryKeySet& FactoryKeySet::New() {
    static const FactoryKeySet keys{"Fac_{0}_Unlocked", "Fac_{0}_HeroIDs", "Fac_{0}_Income",
                                    "Fac_{0}_Summon",   "Fac_{0}_Merge",   "Fac_{0}_Layout"};
    return keys;
}

// The pattern is known only at run time, so fmt::runtime is needed to get past fmt's compile-time
// check; "Fac_Income_{0}" with id 2 gives "Fac_Income_2".
std::string FactoryKeySet::Format(const char* pattern, int32_t facID) {
    return fmt::format(fmt::runtime(pattern), facID);
}

namespace FactoryKeys {
std::string Coin(int32_t facID) {
    return fmt::format("Fac_{0}_Coin", facID);
}
std::string HeroLevel(int32_t facID, int32_t heroID) {
    return fmt::format("Fac_{0}_Hero_{1}_lv", facID, heroID);
}
std::string HeroPos(int32_t facID, int32_t heroID) {
    return fmt::format("Fac_{0}_Hero_{1}_Pos", facID, heroID);
}
std::string LevelRewarded(int32_t facID, int32_t level) {
    return fmt::format("Fac_{0}_HeroLV_{1}_Rewarded", facID, level);
}
std::string LevelType(int32_t facID, int32_t level) {
    return fmt::format("Fac_{0}_HeroLV_{1}_Type", facID, level);
}
}  // namespace FactoryKeys

}  // namespace Kestrel
