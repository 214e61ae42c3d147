/*
 * Writes the report on one or more runs: report.json with the full records, and report.html, a
 * single page with tables and embedded plots. For the plots it puts data files and one gnuplot
 * script into a scratch folder, runs gnuplot there and pastes the resulting SVGs into the page.
 * The data files and the script are tied by column number, so a column added or moved in WriteData
 * must be followed in PlotScript. A plot that cannot be drawn leaves a note in the page and does
 * not fail the report, while an output file that cannot be written does.
 */
#include "app/sim/SimReport.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "kestrel/Version.h"

extern char** environ;

namespace kestrel {

namespace {

// These names are the keys looked up in a session's maps, and their order is the order of the
// columns in the data files. A name that differs from the recorded one shows as 0.
const char* const kActionKinds[] = {"summon", "merge", "layout", "income"};
const char* const kAdKinds[] = {"rewarded", "interstitial", "custom", "banner"};
// A source outside this list gets no row or bar, though its cash still counts in the total the
// shares are taken from.
const char* const kSources[] = {"board", "offline", "flying_bonus", "video_reward", "ad_gift", "other"};

// The input is read once, character by character, so the ampersands written for other characters
// are not escaped again. Single quotes pass unchanged, which suits text between tags but not an
// attribute in single quotes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Divides by 1000 until the value is below that or the last unit is reached, then keeps three
// significant digits: 1234567 becomes 1.234567 after two steps and prints as 1.23M. The size is
// tested without the sign, so negative amounts scale the same way.
std::string Cash(double value) {
    if (!std::isfinite(value)) return "—";
    const char* units[] = {"", "K", "M", "B", "T", "aa", "bb", "cc", "dd"};
    int unit = 0;
    while (std::fabs(value) >= 1000.0 && unit < 8) {
        value /= 1000.0;
        ++unit;
    }
    return fmt::format("{:.3g}{}", value, units[unit]);
}

// The build time is when this source file was compiled; the report time is taken now, in UTC.
std::string BuildText() {
    const std::time_t now = std::time(nullptr);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    return fmt::format("kestrel-factory {} ({} build of {} {}), report written {}", kAppVersion,
#ifdef NDEBUG
                       "release",
#else
                       "debug",
#endif
                       __DATE__, __TIME__, when);
}

// gnuplot, run on a script in `folder`; false when it is missing or failed.
bool RunGnuplot(const std::filesystem::path& folder, const std::string& script, std::string& error) {
    const std::filesystem::path file = folder / "plots.gp";
    {
        // The inner scope closes the script, and so flushes it, before gnuplot opens it.
        std::ofstream out(file);
        out << script;
    }
    // argv wants writable character pointers, so both strings are local copies that live until the
    // child has been started.
    std::string program = "gnuplot", path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder / "gnuplot.log").string();
    // Only the error output goes to the log, which is read back below if gnuplot fails.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // The result is an error number, with 0 for success; errno is not used. The name is looked up
    // on PATH and the arguments go straight to the program, so spaces in the folder's path need no
    // quoting.
    const int spawned = posix_spawnp(&child, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "gnuplot is not installed (scripts/setup installs it)";
        return false;
    }
    int status = 0;
    // Waits for gnuplot to end, so the SVGs are finished when this function returns true, and no
    // ended child is left behind.
    waitpid(child, &status, 0);
    // An end by signal counts as a failure too. So does exit code 127, by which a child can report
    // that the program could not be run after the spawn itself had succeeded.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        error = "gnuplot failed: " + text.str();
        return false;
    }
    return true;
}

std::string ReadSvg(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    std::string svg = text.str();
    // What comes before the svg tag, such as the XML declaration, has no place inside an HTML page
    // and is cut off. A missing file, or one without the tag, gives an empty string, which the
    // page shows as a plot not drawn.
    const size_t start = svg.find("<svg");
    return start == std::string::npos ? std::string() : svg.substr(start);
}

struct DaySums {
    std::map<std::string, int> ads;
    int playerVideos = 0;
    double play = 0.0;
};

// Adds the sessions up by day, with day 0 as the first. The result has at least one entry even for
// a run of 0 days, and days without a session stay at zero, so the plot has a point for each day.
std::vector<DaySums> PerDay(const RunRecord& run) {
    std::vector<DaySums> days(size_t(std::max(run.days, 1)));
    for (size_t i = 0; i < run.sessions.size(); ++i) {
        const RunRecord::Session& s = run.sessions[i];
        // A session whose day lies outside the run is left out; without the test it would index
        // past the vector.
        if (s.day < 0 || size_t(s.day) >= days.size()) continue;
        DaySums& day = days[size_t(s.day)];
        for (const auto& [kind, count] : s.adsShown)
            day.ads[kind] += count;
        for (const auto& [action, count] : s.byVideo)
            day.playerVideos += count;
        day.playerVideos += s.bonusVideos;
        const double end = i + 1 < run.sessions.size() ? run.sessions[i + 1].startPlay : run.playSeconds;
        day.play += end - s.startPlay;
    }
    return days;
}

// The data files the plots read, one set per run.
void WriteData(const std::filesystem::path& folder, size_t index, const RunRecord& run) {
    // The streams close when the function returns, so all four files are complete before gnuplot
    // starts.
    std::ofstream series(folder / fmt::format("series{}.dat", index));
    series << "# play_h cash income_shown income_earned board_size balls\n";
    // Cash and income are drawn on a log axis, which has no place for 0, so they are raised to at
    // least 0.001. Board size and balls use a linear axis and go out as they are.
    for (const RunRecord::Sample& s : run.samples)
        series << fmt::format("{} {} {} {} {} {}\n", s.play / 3600.0, std::max(s.cash, 1e-3),
                              std::max(s.incomeShown, 1e-3), std::max(s.incomeEarned, 1e-3), s.layout,
                              s.balls);
    std::ofstream sessions(folder / fmt::format("sessions{}.dat", index));
    sessions
        << "# session summon merge layout income (by cash) summon merge layout income (by video) bonus\n";
    // Column 1 is the session counted from 1, columns 2 to 5 the actions paid with cash, 6 to 9
    // the same actions by video, and 10 the bonus videos.
    for (size_t i = 0; i < run.sessions.size(); ++i) {
        const RunRecord::Session& s = run.sessions[i];
        sessions << i + 1;
        for (const char* kind : kActionKinds)
            sessions << ' ' << (s.paid.count(kind) ? s.paid.at(kind) : 0);
        for (const char* kind : kActionKinds)
            sessions << ' ' << (s.byVideo.count(kind) ? s.byVideo.at(kind) : 0);
        sessions << ' ' << s.bonusVideos << '\n';
    }
    std::ofstream days(folder / fmt::format("days{}.dat", index));
    days << "# day rewarded interstitial custom banner player_videos\n";
    // Column 1 is the day counted from 1, and columns 2 to 5 are the ad kinds in the order of
    // kAdKinds.
    const std::vector<DaySums> perDay = PerDay(run);
    for (size_t d = 0; d < perDay.size(); ++d) {
        days << d + 1;
        for (const char* kind : kAdKinds)
            days << ' ' << (perDay[d].ads.count(kind) ? perDay[d].ads.at(kind) : 0);
        days << ' ' << perDay[d].playerVideos << '\n';
    }
    std::ofstream sources(folder / fmt::format("sources{}.dat", index));
    // Shares are percentages of everything earned: 30 out of 120 gives 25. A run that earned
    // nothing gets 0 for each source instead of a division by zero.
    double total = 0.0;
    for (const auto& [source, amount] : run.earnedBy)
        total += amount;
    for (const char* source : kSources) {
        const double amount = run.earnedBy.count(source) ? run.earnedBy.at(source) : 0.0;
        sources << source << ' ' << (total > 0 ? 100.0 * amount / total : 0.0) << '\n';
    }
}

std::string GnuplotText(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '"' && c != '\\' && c != '\n') out += c;
    return out;
}

// One gnuplot script for every plot; each writes an SVG of its own.
std::string PlotScript(const std::vector<RunRecord>& runs) {
    std::string s;
    s += "set terminal svg size 920,380 dynamic font 'sans,12' background '#ffffff'\n";
    s += "set grid lc rgb '#dddddd'\nset key outside right top\nset border lc rgb '#444444'\n";
    // Styles 1 to 4 are for the first run; 11 to 14 are their partners for the second, which
    // expand picks by putting a 1 before the digit.
    s += "set style line 1 lc rgb '#1f77b4' lw 2\nset style line 2 lc rgb '#d62728' lw 2\n";
    s += "set style line 3 lc rgb '#2ca02c' lw 2\nset style line 4 lc rgb '#9467bd' lw 2\n";
    s += "set style line 11 lc rgb '#ff7f0e' lw 2\nset style line 12 lc rgb '#e377c2' lw 2\n";
    s += "set style line 13 lc rgb '#bcbd22' lw 2\nset style line 14 lc rgb '#17becf' lw 2\n";
    // The run's label is added only when there are several runs to tell apart.
    const auto title = [&](size_t i, const std::string& what) {
        return "'" + GnuplotText(what + (runs.size() > 1 ? " (" + runs[i].label + ")" : "")) + "'";
    };
    // Repeats a plot body for every run and joins the copies with commas into one plot command. In
    // the body, %t and a digit stands for a title from names, %i for the run's index and %dt for
    // its dash type.
    auto expand = [&](const std::string& body, const std::vector<std::string>& names) {
        std::string line = "plot ";
        for (size_t i = 0; i < runs.size(); ++i) {
            std::string one = body;
            for (size_t n = 0; n < names.size(); ++n) {
                // The mark for title 1 would also match the start of a mark for title 10, so a
                // body can have ten titles at most.
                const std::string mark = "%t" + std::to_string(n);
                // The search begins again from the start after each replacement, so the text put
                // in must not contain the mark, or the loop would not end.
                for (size_t at; (at = one.find(mark)) != std::string::npos;)
                    one.replace(at, mark.size(), title(i, names[n]));
            }
            for (size_t at; (at = one.find("%i")) != std::string::npos;)
                one.replace(at, 2, std::to_string(i));
            // Dash type 1 is a solid line and 2 a dashed one, which keeps the runs apart even
            // without colour.
            for (size_t at; (at = one.find("%dt")) != std::string::npos;)
                one.replace(at, 3, i == 0 ? "1" : "2");
            // The second run in colours of its own (line styles 11 to 14).
            for (const char* style : {"ls 1 ", "ls 2 ", "ls 3 ", "ls 4 "})
                for (size_t at; i > 0 && (at = one.find(style)) != std::string::npos;)
                    one.replace(at, 5, std::string("ls 1") + style[3] + " ");
            line += (i ? ", " : "") + one;
        }
        return line + "\n";
    };
    // Settings stay in force in gnuplot from one plot to the next. The log scale set here also
    // serves the income plot and has to be undone before the board plot, so the order of these
    // blocks matters.
    s += "set output 'cash.svg'\nset logscale y\nset xlabel 'hours of play'\nset ylabel 'cash'\n";
    s += "set format y '10^{%T}'\n";
    s += expand("'series%i.dat' using 1:2 with lines ls 1 dt %dt title %t0", {"cash"});
    s += "set output 'income.svg'\nset ylabel 'per second'\n";
    s += expand(
        "'series%i.dat' using 1:3 with lines ls 1 dt %dt title %t0, 'series%i.dat' using 1:4 with "
        "lines ls 2 dt %dt title %t1",
        {"income shown", "income earned"});
    s += "unset logscale y\nset format y '%g'\n";
    s += "set output 'board.svg'\nset ylabel 'board size / balls'\n";
    // Steps hold each value until the next sample, as fits sizes and counts that change by whole
    // numbers.
    s += expand(
        "'series%i.dat' using 1:5 with steps ls 3 dt %dt title %t0, 'series%i.dat' using 1:6 with "
        "steps ls 4 dt %dt title %t1",
        {"board size", "balls"});
    s += "set output 'actions.svg'\nset xlabel 'session'\nset ylabel 'actions in the session'\n";
    // The bars add columns 6 to 10, the videos for each action and the bonus videos: 1, 0, 2, 0
    // and 3 make a bar of 6.
    s += expand(
        "'sessions%i.dat' using 1:2 with linespoints ls 1 dt %dt title %t0, 'sessions%i.dat' using 1:3 "
        "with linespoints ls 2 dt %dt title %t1, 'sessions%i.dat' using 1:4 with linespoints ls 3 dt %dt "
        "title %t2, 'sessions%i.dat' using 1:5 with linespoints ls 4 dt %dt title %t3, 'sessions%i.dat' "
        "using 1:($6+$7+$8+$9+$10) with impulses lw 4 lc rgb '#ff7f0e' title %t4",
        {"summon (cash)", "merge (cash)", "board size (cash)", "income (cash)", "videos watched"});
    s += "set output 'ads.svg'\nset xlabel 'day'\nset ylabel 'shown in the day'\nset xtics 1\n";
    s += expand(
        "'days%i.dat' using 1:2 with linespoints ls 1 dt %dt title %t0, 'days%i.dat' using 1:3 with "
        "linespoints ls 2 dt %dt title %t1, 'days%i.dat' using 1:4 with linespoints ls 3 dt %dt title "
        "%t2, 'days%i.dat' using 1:5 with linespoints ls 4 dt %dt title %t3",
        {"rewarded videos", "interstitials", "custom (native)", "banners"});
    // Unsetting and setting the ticks drops the fixed spacing of 1 from the ads plot. This block
    // stays last because its histogram style, box width and range of 0 to 100 would spoil the line
    // plots.
    s += "unset xtics\nset xtics\nset output 'sources.svg'\nset style data histograms\n";
    s += "set style histogram clustered gap 1\nset style fill solid 0.8 border -1\nset boxwidth 0.9\n";
    s += "set xlabel ''\nset ylabel 'share of cash earned (%)'\nset yrange [0:100]\n";
    // Built without expand, as each run gives one row of bars in a single colour. The bars are
    // named by the first column of the data file.
    std::string line = "plot ";
    for (size_t i = 0; i < runs.size(); ++i)
        line += std::string(i ? ", " : "") + "'sources" + std::to_string(i) +
                ".dat' using 2:xtic(1) lc rgb '" + (i == 0 ? "#1f77b4" : "#d62728") + "' title '" +
                GnuplotText(runs[i].label) + "'";
    s += line + "\n";
    return s;
}

// "day 3 14:05": the day of the run and the time (UTC) on the game's clock.
std::string ClockText(const RunRecord& run, double sinceStart) {
    // Days are counted by UTC midnights passed, not by spans of 24 hours. A start at 50400 (14:00)
    // plus 40000 seconds gives 90400, which is one midnight on and 4000 seconds into the day, so
    // "day 2 01:06".
    const double at = run.startUnix + sinceStart;
    const long long day = static_cast<long long>(std::floor(at / 86400.0)) -
                          static_cast<long long>(std::floor(run.startUnix / 86400.0)) + 1;
    const double ofDay = at - std::floor(at / 86400.0) * 86400.0;
    return fmt::format("day {} {:02}:{:02}", day, int(ofDay / 3600), int(std::fmod(ofDay, 3600.0) / 60));
}

// Rows follow MilestoneOrder, so a milestone recorded under a name not listed there does not
// appear.
std::string MilestoneTable(const std::vector<RunRecord>& runs) {
    std::string h = "<table><tr><th>milestone</th>";
    for (const RunRecord& run : runs)
        h += "<th>" + Escape(run.label) + ": play time</th><th>" + Escape(run.label) +
             ": day and time (UTC)</th>";
    // The comparison takes the first run as main and the second as against, so the caller must
    // pass them in that order.
    if (runs.size() == 2) h += "<th>against − main (play)</th>";
    h += "</tr>\n";
    for (const std::string& name : MilestoneOrder()) {
        bool any = false;
        for (const RunRecord& run : runs)
            any = any || run.milestones.count(name);
        // A milestone that no run reached gets no row.
        if (!any) continue;
        h += "<tr><td>" + name + "</td>";
        for (const RunRecord& run : runs) {
            auto it = run.milestones.find(name);
            if (it == run.milestones.end()) {
                // The empty second cell keeps the columns of the following runs in line.
                h += "<td class=n>not reached</td><td class=n></td>";
                continue;
            }
            h += "<td class=n>" + DurationText(it->second.play) + "</td><td class=n>" +
                 ClockText(run, it->second.clock) + "</td>";
        }
        if (runs.size() == 2) {
            auto a = runs[0].milestones.find(name), b = runs[1].milestones.find(name);
            if (a != runs[0].milestones.end() && b != runs[1].milestones.end()) {
                // DurationText turns negative values into 0, so the sign is written apart and the
                // size passed as positive. Play times of 1200 and 900 give -300, shown as minus
                // 0:05:00: the second run was there earlier.
                const double d = b->second.play - a->second.play;
                h += "<td class=n>" + std::string(d < 0 ? "−" : "+") + DurationText(std::fabs(d)) + "</td>";
            } else {
                h += "<td class=n>—</td>";
            }
        }
        h += "</tr>\n";
    }
    return h + "</table>\n";
}

// The opening of a table with one column per run, headed by the run's label.
std::string RunsTableHead(const std::vector<RunRecord>& runs) {
    std::string h = "<table><tr><th></th>";
    for (const RunRecord& run : runs)
        h += "<th>" + Escape(run.label) + "</th>";
    return h + "</tr>\n";
}

std::string SummaryTable(const std::vector<RunRecord>& runs) {
    std::string h = RunsTableHead(runs);
    // The type of value is left open so that each row can pass its own lambda. Its text goes into
    // the page as it is, so a row here must return only numbers and fixed words.
    auto row = [&](const std::string& name, auto value) {
        h += "<tr><td>" + name + "</td>";
        for (const RunRecord& run : runs)
            h += "<td class=n>" + value(run) + "</td>";
        h += "</tr>\n";
    };
    row("time played", [](const RunRecord& r) { return DurationText(r.playSeconds); });
    row("sessions", [](const RunRecord& r) { return std::to_string(r.sessions.size()); });
    row("cash at the end", [](const RunRecord& r) { return Cash(r.finalCash); });
    row("cash earned in all", [](const RunRecord& r) { return Cash(r.totalEarned); });
    row("income shown at the end", [](const RunRecord& r) {
        return r.samples.empty() ? std::string("—") : Cash(r.samples.back().incomeShown) + "/s";
    });
    row("longest stretch with nothing affordable", [](const RunRecord& r) {
        return DurationText(r.longestStallSecs) + " (from " + DurationText(r.longestStallAt) + " of play)";
    });
    double total = 0.0;
    for (const char* source : kSources) {
        // The lambda runs inside row, before the loop goes on, so holding source and total by
        // reference is fine. The total is set to 0 first because the same variable serves every
        // run.
        row(std::string("earned from ") + source, [&](const RunRecord& r) {
            total = 0.0;
            for (const auto& [name, amount] : r.earnedBy)
                total += amount;
            const double amount = r.earnedBy.count(source) ? r.earnedBy.at(source) : 0.0;
            return Cash(amount) + fmt::format(" ({:.1f}%)", total > 0 ? 100.0 * amount / total : 0.0);
        });
    }
    // Sums over all sessions; a kind absent from a session's map adds 0.
    for (const char* kind : kActionKinds)
        row(std::string(kind) + " taps: cash / video", [&](const RunRecord& r) {
            int cash = 0, video = 0;
            for (const RunRecord::Session& s : r.sessions) {
                cash += s.paid.count(kind) ? s.paid.at(kind) : 0;
                video += s.byVideo.count(kind) ? s.byVideo.at(kind) : 0;
            }
            return std::to_string(cash) + " / " + std::to_string(video);
        });
    row("videos for bonuses and notices", [](const RunRecord& r) {
        int n = 0;
        for (const RunRecord::Session& s : r.sessions)
            n += s.bonusVideos;
        return std::to_string(n);
    });
    for (const char* kind : kAdKinds)
        row(std::string(kind) + " ads shown: in all / per day / per hour of play", [&](const RunRecord& r) {
            int n = 0;
            for (const RunRecord::Session& s : r.sessions)
                n += s.adsShown.count(kind) ? s.adsShown.at(kind) : 0;
            const double hours = r.playSeconds / 3600.0;
            // With 30 ads in 3 days and 7200 seconds of play this prints 30 / 10.0 / 15.0. A run
            // without days or play time gets 0.0 for that rate.
            return fmt::format("{} / {:.1f} / {:.1f}", n, r.days > 0 ? double(n) / r.days : 0.0,
                               hours > 0 ? n / hours : 0.0);
        });
    row("wall time of the run", [](const RunRecord& r) { return fmt::format("{:.1f} s", r.wallSeconds); });
    return h + "</table>\n";
}

// Unlike in the summary, the values here are free text from the record, such as names and paths,
// so row escapes each of them.
std::string Provenance(const std::vector<RunRecord>& runs) {
    std::string h = RunsTableHead(runs);
    auto row = [&](const std::string& name, auto value) {
        h += "<tr><td>" + name + "</td>";
        for (const RunRecord& run : runs)
            h += "<td>" + Escape(value(run)) + "</td>";
        h += "</tr>\n";
    };
    row("tables (asset folder)", [](const RunRecord& r) { return r.assets; });
    row("profile", [](const RunRecord& r) { return r.profileName + " (" + r.profileFile + ")"; });
    // Any speed other than "fast" is shown as exact.
    row("speed", [](const RunRecord& r) {
        return r.speed == "fast" ? std::string("fast (model board, calibrated from the board on physics)")
                                 : std::string("exact (the board on physics)");
    });
    row("days", [](const RunRecord& r) { return std::to_string(r.days); });
    row("seed", [](const RunRecord& r) { return std::to_string(r.seed); });
    row("ad document", [](const RunRecord& r) { return r.document; });
    row("ad SDK simulator", [](const RunRecord& r) { return r.adSim; });
    // Written without row, which would escape the pre tags around the text as well.
    h += "<tr><td>profile as read</td>";
    for (const RunRecord& run : runs)
        h += "<td><pre>" + Escape(run.profileText) + "</pre></td>";
    return h + "</tr></table>\n";
}

}  // namespace

// The names must match those SimRecorder builds, and the upper bound of 8 its kHighestMilestone; a
// higher bound there needs the same here, or the new milestones are recorded but not shown.
std::vector<std::string> MilestoneOrder() {
    std::vector<std::string> names = {"first_merge", "first_video"};
    for (int i = 2; i <= 8; ++i)
        names.push_back("board_size_" + std::to_string(i));
    for (int i = 2; i <= 8; ++i)
        names.push_back("ball_level_" + std::to_string(i));
    for (int i = 2; i <= 8; ++i)
        names.push_back("factory_" + std::to_string(i));
    return names;
}

std::string DurationText(double seconds) {
    // Infinite, undefined and negative values are shown as 0, which also keeps the conversion to
    // an integer defined for them.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Rounds to the nearest second before splitting, so no part can come out as 60: 3599.6 becomes
    // 3600 and prints as 1:00:00. With a full day or more the days stand in front, as in 1 d
    // 01:01:01 for 90061.
    const long long total = static_cast<long long>(seconds + 0.5);
    const long long days = total / 86400, h = total % 86400 / 3600, m = total % 3600 / 60, s = total % 60;
    if (days > 0) return fmt::format("{} d {:02}:{:02}:{:02}", days, h, m, s);
    return fmt::format("{}:{:02}:{:02}", h, m, s);
}

bool WriteSimReport(const std::string& dir, const std::vector<RunRecord>& runs, std::string& error) {
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = dir + ": " + ec.message();
        return false;
    }
    const std::string build = BuildText();
    Json::Value root(Json::objectValue);
    root["build"] = build;
    root["runs"] = Json::Value(Json::arrayValue);
    for (const RunRecord& run : runs)
        root["runs"].append(run.ToJson());
    {
        // The JSON is written before the plots are tried, so the data is on disk whatever happens
        // to gnuplot.
        std::ofstream out(std::filesystem::path(dir) / "report.json", std::ios::binary);
        Json::StreamWriterBuilder writer;
        writer["indentation"] = " ";
        out << Json::writeString(writer, root) << "\n";
        if (!out) {
            error = dir + "/report.json cannot be written";
            return false;
        }
    }

    // The plots: data and script in a scratch folder, SVGs read back into the page.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-plots-XXXXXX").string();
    // mkdtemp replaces the X letters in pattern itself, so only after this call does the string
    // name the folder.
    const bool scratch = mkdtemp(pattern.data()) != nullptr;
    const std::filesystem::path folder = pattern;
    std::string plotError = scratch ? "" : "no scratch folder for the plots";
    if (scratch) {
        for (size_t i = 0; i < runs.size(); ++i)
            WriteData(folder, i, runs[i]);
        // The script names its data and output files without a folder, and the child inherits the
        // working directory, so it is changed for the run. It holds for the whole process and must
        // be put back before report.html is written, or a relative dir would lead into the scratch
        // folder.
        const std::filesystem::path cwd = std::filesystem::current_path(ec);
        std::filesystem::current_path(folder, ec);
        // The result is not needed, since a failure leaves its text in plotError, which the plot
        // lambda looks at.
        RunGnuplot(folder, PlotScript(runs), plotError);
        std::filesystem::current_path(cwd, ec);
    }
    auto plot = [&](const char* file, const std::string& caption) {
        // One error stands for all plots, as a single gnuplot run draws them; an empty SVG without
        // an error is reported as no data.
        std::string svg = scratch && plotError.empty() ? ReadSvg(folder / file) : "";
        std::string h = "<figure>";
        h += svg.empty()
                 ? "<p class=missing>plot not drawn: " + Escape(plotError.empty() ? "no data" : plotError) +
                       "</p>"
                 : svg;
        return h + "<figcaption>" + caption + "</figcaption></figure>\n";
    };

    // Escaped here once, as it goes into both the title tag and the heading.
    std::string title = "Kestrel Factory simulation: " + Escape(runs.empty() ? "" : runs[0].profileName);
    std::string h = "<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8><title>" + title + "</title>\n";
    h +=
        "<style>body{font-family:sans-serif;margin:24px;max-width:1100px;color:#222}"
        "table{border-collapse:collapse;margin:8px 0 20px}td,th{border:1px solid #ccc;padding:4px 8px;"
        "text-align:left;vertical-align:top}th{background:#f0f0f0}td{overflow-wrap:anywhere}td:first-child{"
        "white-space:nowrap}td.n{text-align:right;"
        "font-variant-numeric:tabular-nums}pre{margin:0;font-size:11px}figure{margin:12px 0 24px}"
        "figcaption{color:#555;font-size:13px}.missing{color:#a00}h2{margin-top:32px}</style></head><body>\n";
    h += "<h1>" + title + "</h1>\n<p>Made by " + Escape(build) +
         ". Every number below was read from the running game; the times are game seconds of play "
         "(absences between sessions are not counted) and the day and time on the game's clock.</p>\n";
    h += "<h2>What made this report</h2>\n" + Provenance(runs);
    h += "<h2>Milestones</h2>\n" + MilestoneTable(runs);
    h += "<h2>The run in numbers</h2>\n" + SummaryTable(runs);
    h += "<h2>Plots</h2>\n";
    h += plot("cash.svg", "Cash over hours of play (log scale).");
    h += plot("income.svg",
              "Income per second: as the game shows it, and as the run earned it over each "
              "minute of play (log scale).");
    h += plot("board.svg",
              "Board size and balls of the factory on screen (a player going over to the next factory "
              "starts there at board size 1).");
    h += plot("actions.svg",
              "Actions bought with cash per session, by kind; bars: videos the player watched.");
    h += plot("ads.svg", "Ads of each kind shown per day.");
    h += plot("sources.svg",
              "Where the cash came from: the board's score touches, offline income, the flying "
              "bonus, video rewards of notices, cash gifts with interstitials.");
    h += "</body></html>\n";
    // Only now, when every SVG has been copied into the page, can the folder go. An error in
    // removing it is ignored, as the report does not depend on it.
    if (scratch) std::filesystem::remove_all(folder, ec);
    std::ofstream out(std::filesystem::path(dir) / "report.html", std::ios::binary);
    out << h;
    if (!out) {
        error = dir + "/report.html cannot be written";
        return false;
    }
    return true;
}

}  // namespace kestrel
