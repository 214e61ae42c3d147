#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel {

// The ad layer's figures as short texts, for a script's `print` and the headless summary: the ad
// request counts (ads_requested, ads_answered, ads_shown, ads_rewarded, ads_unanswered, ads_double,
// ads_pending), the block in force (ads_block) and the scenes played (ads_scenes).
class AdReadout {
public:
    static const std::vector<std::string>& Names();
    static bool IsName(std::string_view name);
    static std::optional<std::string> Value(std::string_view name);
    // The summary's ad lines: start-up, privacy, block, counts per kind and in all, scenes.
    static std::vector<std::string> SummaryLines();
};

}  // namespace Kestrel
