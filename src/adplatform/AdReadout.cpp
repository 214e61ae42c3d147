/*
 * Formats the ad ledger, the start-up state and the scenes played as text. Value answers one name
 * at a time, and SummaryLines builds the whole block of lines. Both fetch the platform manager
 * anew on each call and cope with its absence, so they can be used in runs without ads.
 */
#include "adplatform/AdReadout.h"

#include <fmt/format.h>

#include <algorithm>

#include "adplatform/PlatformManager.h"
#include "adplatform/RemoteConfig.h"

namespace Kestrel {

namespace {

// Checks IsEnabled first, so Instance is not touched when the platform layer is off. Callers must
// test for null.
PlatformManager* Manager() {
    return PlatformManager::IsEnabled() ? PlatformManager::Instance() : nullptr;
}

// An overdue request without an answer shows under both unanswered and pending, so the figures are
// not meant to add up to the number asked.
std::string Counts(const AdKindCounts& c) {
    return fmt::format(
        "{} asked, {} answered (0: {}, 1: {}, 2: {}), {} shown, {} rewarded, {} unanswered, "
        "{} answered twice, {} pending",
        c.requested, c.Answered(), c.answered[0], c.answered[1], c.answered[2], c.shown, c.rewarded,
        c.unanswered, c.doubled, c.pending);
}

// Two scenes played 2 and 1 times read as "A 2, B 1"; with none played the text is empty, which
// SummaryLines turns into "none".
std::string Scenes(const PlatformManager& m) {
    std::string out;
    for (const auto& [scene, times] : m.mScenesPlayed)
        out += fmt::format("{}{} {}", out.empty() ? "" : ", ", scene, times);
    return out;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. Value accepts just these names,
// spelt exactly.
const std::vector<std::string>& AdReadout::Names() {
    static const std::vector<std::string> names{"ads_requested", "ads_answered",   "ads_shown",
                                                "ads_rewarded",  "ads_unanswered", "ads_double",
                                                "ads_pending",   "ads_block",      "ads_scenes"};
    return names;
}

bool AdReadout::IsName(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::string> AdReadout::Value(std::string_view name) {
    if (!IsName(name)) return std::nullopt;
    PlatformManager* m = Manager();
    // Comes before the manager test because a missing block reads as empty text, not as "0". The
    // name is held back until mConfigDone is set.
    if (name == "ads_block")
        return m && RemoteConfig::Instance()->mConfigDone ? RemoteConfig::Instance()->mBlock.name : "";
    if (!m) return std::string("0");
    if (name == "ads_scenes") return Scenes(*m);
    const AdKindCounts c = m->mAds.Total();
    if (name == "ads_requested") return std::to_string(c.requested);
    if (name == "ads_answered") return std::to_string(c.Answered());
    if (name == "ads_shown") return std::to_string(c.shown);
    if (name == "ads_rewarded") return std::to_string(c.rewarded);
    if (name == "ads_unanswered") return std::to_string(c.unanswered);
    if (name == "ads_double") return std::to_string(c.doubled);
    // Only ads_pending is left here. A name added to Names() needs its own line above, or it would
    // report the pending count.
    return std::to_string(c.pending);
}

std::vector<std::string> AdReadout::SummaryLines() {
    std::vector<std::string> lines;
    PlatformManager* m = Manager();
    if (!m) return lines;
    const RemoteConfig* rc = RemoteConfig::Instance();
    if (m->HasAgreement())
        lines.push_back("privacy        agreed");
    else
        lines.push_back(std::string("privacy        not agreed; ") +
                        (m->mPrivacyDialog ? "the dialog waits for the player" : "no dialog on screen"));
    // A negative time means start-up has not ended.
    if (m->mStartupEndedAt >= 0.0)
        lines.push_back(fmt::format("ad start-up    ended at {:.2f} s of game time; block {} ({})",
                                    m->mStartupEndedAt, rc->mBlock.name.empty() ? "none" : rc->mBlock.name,
                                    rc->mBlock.reason));
    else
        lines.push_back("ad start-up    not finished");
    lines.push_back("ads in all     " + Counts(m->mAds.Total()));
    // Two blanks, a name padded to 12 and one more blank make 15 columns, the width of "ads in all
    // ", so the figures line up.
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial, AdKind::Custom})
        lines.push_back(fmt::format("  {:<12} {}", AdKindName(kind), Counts(m->mAds.Of(kind))));
    // Entries come in the map's order of kind, code and message, for example: rewarded 1 "closed"
    // x3; interstitial 2 "no fill" x1.
    std::string why;
    for (const auto& [reason, times] : m->mAds.Reasons())
        why += fmt::format("{}{} {} \"{}\" x{}", why.empty() ? "" : "; ", AdKindName(reason.kind),
                           reason.code, reason.message, times);
    if (!why.empty()) lines.push_back("ads not done   " + why);
    lines.push_back(
        fmt::format("banners        {} shown, {} hidden", m->mAds.mBannerShows, m->mAds.mBannerHides));
    const std::string scenes = Scenes(*m);
    lines.push_back("ad scenes      " + (scenes.empty() ? std::string("none") : scenes));
    return lines;
}

}  // namespace Kestrel
