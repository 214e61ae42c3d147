/*
 * Answers a script's print names for the achievements and the wheel from the live managers, with
 * IsName telling which names Value knows.
 */
#include "app/ModuleReadout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "economy/modules/AchievementMgr.h"
#include "economy/modules/SpinMgr.h"
#include "framework/util/EnumNames.h"
#include "ui/windows/SpinWindow.h"

namespace kestrel {

namespace {
// Every achievement in table order (factory by factory, as the table lists them).
std::string AchievementStates() {
    if (!Kestrel::AchievementMgr::HasInstance()) return {};
    std::vector<std::pair<int32_t, std::string>> rows;
    for (const auto& [facID, list] : Kestrel::AchievementMgr::Instance()->mInfoDic)
        for (const auto& data : list)
            rows.emplace_back(data->mAchievementID(),
                              std::string(Kestrel::EnumToString(data->mState->Val())));
    // Sorting by id makes the text independent of the order in which mInfoDic is walked.
    std::sort(rows.begin(), rows.end());
    std::string out;
    // The comma goes before every entry but the first, as in "1:A,2:B".
    for (const auto& [id, state] : rows)
        out += (out.empty() ? "" : ",") + fmt::format("{}:{}", id, state);
    return out;
}
}  // namespace

// Has to list the same names as Value, which answers nullopt for others.
bool ModuleReadout::IsName(std::string_view name) {
    return name == "achievements" || name == "spin_count";
}

std::optional<std::string> ModuleReadout::Value(std::string_view name) {
    if (name == "achievements") return AchievementStates();
    // An empty string means a known name whose module is off; the count itself is static and needs
    // no open window.
    if (name == "spin_count")
        return Kestrel::SpinMgr::HasInstance() ? std::to_string(Kestrel::SpinWindow::sSpinCount)
                                               : std::string();
    return std::nullopt;
}

}  // namespace kestrel
