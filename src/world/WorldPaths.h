#pragma once

#include <string>
#include <string_view>

namespace Kestrel {

// The ball world's template folders under the project folder ("Kestrel/Hero"), made once per
// folder so taking a ball from the pool builds no path text. The project folder is the one the
// launcher registered (ProjectRes), or the global data manager's while no launcher runs.
const std::string& ProjectFolder(std::string_view folder);

inline constexpr std::string_view kFactoryFolder = "Factory";
inline constexpr std::string_view kLayoutFolder = "Layout";
inline constexpr std::string_view kHeroFolder = "Hero";
inline constexpr std::string_view kScorePointFolder = "ScorePoint";
// Effects outside the project folder.
inline constexpr std::string_view kParticleFolder = "Particle";
inline constexpr std::string_view kCoinFlyTxt = "CoinFlyTxt";

}  // namespace Kestrel
