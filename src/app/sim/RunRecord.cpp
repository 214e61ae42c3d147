/*
 * Turns the record of one run into a JSON object and builds a record from such an object. ToJson
 * and FromJson agree only through the spelling of their keys: a key renamed in one must be renamed
 * in the other, or the field comes back as zero or empty. Reading tolerates absent keys, since
 * JsonCpp hands out a null value for them and the helpers turn that into a default. Samples are
 * kept by column, one array per quantity, while sessions are kept as a list of objects.
 */
#include "app/sim/RunRecord.h"

namespace kestrel {

namespace {

Json::Value CountsJson(const std::map<std::string, int>& counts) {
    Json::Value out(Json::objectValue);
    for (const auto& [name, count] : counts)
        out[name] = count;
    return out;
}

// Anything but an object gives an empty map. A member that is not a whole number is dropped rather
// than counted as 0, so merge: 3 beside layout: "x" comes back as merge alone.
std::map<std::string, int> CountsOf(const Json::Value& value) {
    std::map<std::string, int> out;
    if (!value.isObject()) return out;
    for (const std::string& name : value.getMemberNames())
        if (value[name].isIntegral()) out[name] = value[name].asInt();
    return out;
}

// A missing key arrives as null, which is not numeric, so an absent figure reads as 0 and does not
// throw.
double NumberOf(const Json::Value& value) {
    return value.isNumeric() ? value.asDouble() : 0.0;
}

}  // namespace

Json::Value RunRecord::ToJson() const {
    Json::Value run(Json::objectValue);
    run["label"] = label;
    run["assets"] = assets;
    run["profile"] = profileName;
    run["profile_file"] = profileFile;
    run["profile_text"] = profileText;
    run["speed"] = speed;
    run["ad_document"] = document;
    run["ad_sim"] = adSim;
    run["seed"] = seed;
    run["days"] = days;
    run["start_clock_unix"] = startUnix;
    run["wall_seconds"] = wallSeconds;
    run["play_seconds"] = playSeconds;
    run["final_cash"] = finalCash;
    run["total_earned"] = totalEarned;
    run["longest_stall_s"] = longestStallSecs;
    run["longest_stall_at_s"] = longestStallAt;
    Json::Value milestonesJson(Json::objectValue), clockJson(Json::objectValue);
    // Play and clock times go to two objects under the same names: a milestone at play 90 and
    // clock 4000 puts 90 in one and 4000 in the other. FromJson joins them again by name.
    for (const auto& [name, at] : milestones) {
        milestonesJson[name] = at.play;
        clockJson[name] = at.clock;
    }
    run["milestones"] = milestonesJson;
    run["milestones_clock"] = clockJson;
    Json::Value earned(Json::objectValue);
    for (const auto& [source, amount] : earnedBy)
        earned[source] = amount;
    run["earned_by_source"] = earned;
    Json::Value series(Json::objectValue);
    const char* columns[] = {"play_s",     "clock_s", "cash",   "income_shown_per_s", "income_earned_per_s",
                             "board_size", "balls",   "factory"};
    // The arrays are made before the samples are walked, so a run with no samples still has every
    // column, each empty.
    for (const char* column : columns)
        series[column] = Json::Value(Json::arrayValue);
    // Each pass appends once to every column, which keeps index i the same sample in all of them;
    // FromJson relies on this.
    for (const Sample& s : samples) {
        series["play_s"].append(s.play);
        series["clock_s"].append(s.clock);
        series["cash"].append(s.cash);
        series["income_shown_per_s"].append(s.incomeShown);
        series["income_earned_per_s"].append(s.incomeEarned);
        series["board_size"].append(s.layout);
        series["balls"].append(s.balls);
        series["factory"].append(s.factory);
    }
    run["series"] = series;
    Json::Value sessionsJson(Json::arrayValue);
    for (const Session& s : sessions) {
        Json::Value one(Json::objectValue);
        one["day"] = s.day;
        one["start_play_s"] = s.startPlay;
        one["start_clock_s"] = s.startClock;
        one["paid"] = CountsJson(s.paid);
        one["by_video"] = CountsJson(s.byVideo);
        one["bonus_videos"] = s.bonusVideos;
        one["ads_shown"] = CountsJson(s.adsShown);
        one["earned"] = s.earned;
        sessionsJson.append(one);
    }
    run["sessions"] = sessionsJson;
    return run;
}

// A text field that is absent becomes an empty string, because asString of null is empty.
RunRecord RunRecord::FromJson(const Json::Value& run) {
    RunRecord r;
    r.label = run["label"].asString();
    r.assets = run["assets"].asString();
    r.profileName = run["profile"].asString();
    r.profileFile = run["profile_file"].asString();
    r.profileText = run["profile_text"].asString();
    r.speed = run["speed"].asString();
    r.document = run["ad_document"].asString();
    r.adSim = run["ad_sim"].asString();
    r.seed = run["seed"].isIntegral() ? run["seed"].asUInt() : 0;
    r.days = run["days"].isIntegral() ? run["days"].asInt() : 0;
    r.startUnix = NumberOf(run["start_clock_unix"]);
    r.wallSeconds = NumberOf(run["wall_seconds"]);
    r.playSeconds = NumberOf(run["play_seconds"]);
    r.finalCash = NumberOf(run["final_cash"]);
    r.totalEarned = NumberOf(run["total_earned"]);
    r.longestStallSecs = NumberOf(run["longest_stall_s"]);
    r.longestStallAt = NumberOf(run["longest_stall_at_s"]);
    const Json::Value& milestonesJson = run["milestones"];
    // The names come from the play times alone. A name without a clock time is kept, with its
    // clock at 0.
    if (milestonesJson.isObject())
        for (const std::string& name : milestonesJson.getMemberNames())
            r.milestones[name] = {NumberOf(milestonesJson[name]), NumberOf(run["milestones_clock"][name])};
    const Json::Value& earned = run["earned_by_source"];
    if (earned.isObject())
        for (const std::string& source : earned.getMemberNames())
            r.earnedBy[source] = NumberOf(earned[source]);
    const Json::Value& series = run["series"];
    // The play_s column alone decides how many samples there are. In a shorter column the entries
    // past the end are null and read as 0; entries beyond play_s in a longer one are ignored.
    const Json::ArrayIndex count = series["play_s"].size();
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        Sample s;
        s.play = NumberOf(series["play_s"][i]);
        s.clock = NumberOf(series["clock_s"][i]);
        s.cash = NumberOf(series["cash"][i]);
        s.incomeShown = NumberOf(series["income_shown_per_s"][i]);
        s.incomeEarned = NumberOf(series["income_earned_per_s"][i]);
        // asInt turns null into 0 but throws on a string, so these columns are stricter than the
        // ones read through NumberOf.
        s.layout = series["board_size"][i].asInt();
        s.balls = series["balls"][i].asInt();
        s.factory = series["factory"][i].asInt();
        r.samples.push_back(s);
    }
    for (const Json::Value& one : run["sessions"]) {
        Session s;
        s.day = one["day"].asInt();
        s.startPlay = NumberOf(one["start_play_s"]);
        s.startClock = NumberOf(one["start_clock_s"]);
        s.paid = CountsOf(one["paid"]);
        s.byVideo = CountsOf(one["by_video"]);
        s.bonusVideos = one["bonus_videos"].asInt();
        s.adsShown = CountsOf(one["ads_shown"]);
        s.earned = NumberOf(one["earned"]);
        r.sessions.push_back(s);
    }
    return r;
}

}  // namespace kestrel
