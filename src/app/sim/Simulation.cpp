/*
 * Plays a profile's days through the game in fixed frame steps, records the run and writes a
 * report. RunSimulation sets the asset root first, because the table check and the game read
 * through it, and PlayRun then settles the options, the ad document and the locked store before it
 * drives the game session by session. A comparison goes through RunAgainst, which starts this
 * program again with a flag that makes it write its record as JSON instead of a report, and reads
 * that file back. The asset root and the store's disk-sync switch are static state shared by the
 * whole process, which is why the second asset folder gets a process of its own.
 */
#include "app/sim/Simulation.h"

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/ExitCodes.h"
#include "app/sim/SimGame.h"
#include "app/sim/SimRecorder.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimTimeline.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/SettingsDb.h"
#include "kestrel/Version.h"

// Declared outside the namespaces on purpose: inside one it would name a different variable from
// the C library's.
extern char** environ;

namespace kestrel {

namespace {

// The first session's start: a fixed Monday, at the profile's hour (UTC), so runs repeat.
constexpr double kFirstDayMidnight = 1799020800.0;  // 2027-01-04T00:00:00Z

// When the /proc link cannot be read, argv[0] is made absolute against the working directory
// instead. The result is the starting point for the default asset root.
std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

// The path goes to posix_spawn, which does no PATH search, so the /proc link matters when the
// program was started by its bare name.
std::filesystem::path SelfPath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0) : self;
}

// Leaves `out` untouched when the file cannot be opened. Binary mode keeps the bytes as they are,
// so the size reported for an ad document is its size on disk.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The tables are looked up through Resources, not through `root`, so SetRoot must have run with
// the same folder before this call. The first missing table ends the check.
bool CoreTablesPresent(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "kestrel-factory: the asset folder %s does not exist\n", root.c_str());
        return false;
    }
    for (const char* table : {"refdata/factory", "refdata/hero", "refdata/layout"})
        if (!engine::Resources::Exists(table, ".txt")) {
            std::fprintf(stderr, "kestrel-factory: the asset folder %s lacks the core table %s\n",
                         root.c_str(), table);
            return false;
        }
    return true;
}

// A fresh folder for a run's store, removed when the run ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-sim-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, so the string holds the real name
        // afterwards. On failure mPath stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) mPath = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// Serves a local ad document on a loopback port at every path, so the game fetches and reads it
// exactly as it does a served one.
class DocumentServer {
public:
    // Binding happens on the caller's thread, so a failure is known at once and the port is fixed
    // before Root() is used. The document is stored before the server thread starts and does not
    // change later, so the handler reads it without a lock.
    bool Start(const std::string& document) {
        mDocument = document;
        mServer.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(mDocument, "application/json");
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        if (mPort <= 0) return false;
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        // Waits up to 500 times 2 ms, about one second, for the thread to begin listening;
        // otherwise the game's first fetch could come too early.
        for (int i = 0; i < 500 && !mServer.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return mServer.is_running();
    }
    ~DocumentServer() {
        // The thread exists only if the bind succeeded. The server must be stopped before the
        // join, because listen_after_bind blocks until then, and a std::thread destroyed while
        // joinable ends the program.
        if (!mThread.joinable()) return;
        mServer.stop();
        mThread.join();
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

private:
    httplib::Server mServer;
    std::string mDocument;
    int mPort = 0;
    std::thread mThread;
};

// An explicit frame rate wins at either speed: 30 gives steps of 1/30 s. It must be above zero,
// since it is the divisor.
float FrameSecs(const CommandLine& cmd) {
    if (cmd.fpsGiven) return 1.0f / float(cmd.fps);
    return cmd.speed == "exact" ? 1.0f / 60.0f : 1.0f / float(kFastFps);
}

// Plays the profile's days on the asset folder now in use; false (with the exit code) when the run
// could not start.
bool PlayRun(const CommandLine& cmd, RunRecord& record, int& exitCode) {
    // cmd.simulate must hold a profile here; it is dereferenced without a test.
    const PlayerProfile& profile = *cmd.simulate;
    exitCode = kExitOk;
    SimGame::Options options;
    options.player = profile;
    options.seed = profile.seed;
    options.adSim = cmd.adSim;
    options.noVideos = cmd.noVideos;
    // --clock names the first session's start; otherwise a fixed day at the profile's hour.
    options.startClock = cmd.clock ? *cmd.clock : kFirstDayMidnight + profile.firstSessionHour * 3600.0;
    // Any speed other than "exact" takes this branch. Filling options.model is what selects the
    // model board, and the record's speed is later read from that same field.
    if (cmd.speed != "exact") {
        BoardCalibration calibration;
        std::string error;
        if (!BoardCalibration::Load(calibration, error)) {
            std::fprintf(stderr,
                         "kestrel-factory: the fast speed needs the board's calibration: %s "
                         "(run --calibrate, or use --speed exact)\n",
                         error.c_str());
            exitCode = kExitAssetsMissing;
            return false;
        }
        options.model = calibration;
    }
    // Declared outside the game's block, so it keeps answering until after the game has been
    // destroyed. A local document takes precedence over a configuration address when both are
    // given.
    DocumentServer documentServer;
    if (!cmd.adDocument.empty()) {
        std::string document;
        if (!ReadFile(cmd.adDocument, document)) {
            std::fprintf(stderr, "--ad-document %s: cannot be read\n", cmd.adDocument.c_str());
            exitCode = kExitUsage;
            return false;
        }
        if (!documentServer.Start(document)) {
            std::fprintf(stderr, "--ad-document: no loopback port to serve it on\n");
            exitCode = kExitUsage;
            return false;
        }
        options.configUrl = documentServer.Root();
        record.document = "file " + cmd.adDocument + " (" + std::to_string(document.size()) + " bytes)";
    } else if (!cmd.configUrl.empty()) {
        options.configUrl = cmd.configUrl;
        record.document = "served from " + cmd.configUrl;
    } else {
        // Nothing answers on the discard port: the fetch fails at once, as without a network.
        options.configUrl = "http://127.0.0.1:9/";
        record.document = "none (no configuration server: the strategy's defaults for a failed fetch)";
    }

    // Created even when a data folder is given, and then simply left unused. It is declared before
    // the lock, so at return the lock object is destroyed first and the folder is removed after
    // it.
    TempFolder temp;
    options.dataDir = cmd.dataDir.empty() ? temp.Path() : std::filesystem::path(cmd.dataDir);
    // A fresh store is thrown away at the end: its saves need not wait for the disk. A given one
    // (--data-dir) is someone's save and keeps every guarantee.
    engine::SettingsDb::sSyncToDisk = !cmd.dataDir.empty();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    engine::DataDirLock lock;
    // The folder has to exist before it can be locked, and the lock comes before SimGame is built,
    // so a store already in use is not opened.
    if (lock.Acquire(options.dataDir) == engine::DataDirLock::Result::InUse) {
        std::fprintf(stderr, "kestrel-factory: %s; the simulation does not touch it\n", lock.Error().c_str());
        exitCode = kExitFolderInUse;
        return false;
    }

    record.speed = options.model ? "fast" : "exact";
    record.startUnix = options.startClock;
    record.seed = profile.seed;
    record.days = cmd.days;
    record.adSim = cmd.adSim.Describe();
    record.profileName = profile.name;
    record.profileFile = cmd.simulateFile;
    // The result is ignored on purpose of the record: an unreadable profile file leaves the text
    // as it was and does not stop the run.
    ReadFile(cmd.simulateFile, record.profileText);
    record.assets = engine::Resources::Root().string();

    const auto wallStart = std::chrono::steady_clock::now();
    const float dt = FrameSecs(cmd);
    {
        // The game lives in its own block, so building it and tearing it down both count in the
        // wall time taken after the block.
        SimGame game(options);
        SimRecorder recorder(record);
        double clockAt = 0.0;  // seconds since the first session's start, where the run is now
        bool first = true;
        for (const SimSession& session : SessionsOf(profile, cmd.days)) {
            // The gap is measured from the game's own clock, so rounding in one session does not
            // carry into the next start. After a session of 600 s with the next due at 3600, the
            // absence is 3000 s.
            if (!first) game.Absence(session.start - game.ClockSinceStart());
            first = false;
            recorder.BeginSession(session.day, game.ClockSinceStart());
            // Rounds to the nearest whole frame. For 600 s at 1/60 the float step is slightly too
            // large and the quotient comes to about 35999.998; without the 0.5 the cast would drop
            // a frame from the 36000.
            const int frames = int(session.length / dt + 0.5);
            for (int i = 0; i < frames; ++i) {
                game.Step(dt);
                recorder.Frame(dt, game.ClockSinceStart());
            }
            recorder.EndSession(game.ClockSinceStart());
            clockAt = game.ClockSinceStart();
        }
        recorder.Finish(clockAt);
        // Quit makes the last save. Its failure is only logged: the recorder has finished by then,
        // and the run still counts as played.
        if (!game.Quit()) engine::Log::Error("the simulation's last save failed");
    }
    record.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return true;
}

// The same profile on another asset folder, in a child process of this program, so that its game
// starts from nothing as the first one did; its record comes back as a file.
bool RunAgainst(const CommandLine& cmd, const char* argv0, RunRecord& record) {
    // Holds the child's record, so it must outlive both the child and the read; it is removed on
    // every return path.
    TempFolder temp;
    const std::filesystem::path out = temp.Path() / "run.json";
    // --against is not passed on, so the child does a single run, and --sim-run-json makes it stop
    // after writing its record.
    std::vector<std::string> args = {SelfPath(argv0).string(),
                                     "--simulate",
                                     cmd.simulateFile,
                                     "--days",
                                     std::to_string(cmd.days),
                                     "--assets",
                                     cmd.against,
                                     "--sim-run-json",
                                     out.string(),
                                     "--speed",
                                     cmd.speed,
                                     "--log-level",
                                     "warn"};
    // Passed only when given; otherwise the child derives the same step from the speed.
    if (cmd.fpsGiven) args.insert(args.end(), {"--fps", std::to_string(cmd.fps)});
    if (cmd.clock) {
        // The start is cut to whole seconds and written in UTC, so 1799020800 becomes
        // 2027-01-04T00:00:00Z.
        const std::time_t start = std::time_t(*cmd.clock);
        char iso[32];
        std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&start));
        args.insert(args.end(), {"--clock", iso});
    }
    if (!cmd.adDocument.empty()) args.insert(args.end(), {"--ad-document", cmd.adDocument});
    if (!cmd.configUrl.empty()) args.insert(args.end(), {"--config-url", cmd.configUrl});
    // Describe's text serves as an option value here as well as in the record, so its format must
    // stay one that --ad-sim can parse.
    args.insert(args.end(), {"--ad-sim", cmd.adSim.Describe()});
    if (cmd.noVideos) args.push_back("--no-videos");
    // A run on a copy of the given store, so both runs start from the same save.
    if (!cmd.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::copy(cmd.dataDir, temp.Path() / "store", std::filesystem::copy_options::recursive,
                              ec);
        std::filesystem::remove(temp.Path() / "store" / "kestrel.lock", ec);
        args.insert(args.end(), {"--data-dir", (temp.Path() / "store").string()});
    }
    // These pointers lead into the strings of `args`, so `args` must not change from here until
    // the spawn. The null entry marks the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns an error number rather than setting errno. With no file actions the
    // child shares this process's output streams, so its messages appear alongside.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "--against: could not start the second run\n");
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::string text;
    // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal is
    // reported as -1. An exit of 0 in the message means the record file could not be read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ReadFile(out, text)) {
        std::fprintf(stderr, "--against %s: the second run failed (exit %d)\n", cmd.against.c_str(),
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return false;
    }
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::istringstream in(text);
    std::string error;
    if (!Json::parseFromStream(builder, in, &value, &error)) {
        std::fprintf(stderr, "--against: the second run's record does not read: %s\n", error.c_str());
        return false;
    }
    // Replaces the whole record, label included, so the caller sets the label after this call.
    record = RunRecord::FromJson(value);
    return true;
}

}  // namespace

int RunSimulation(const CommandLine& cmd, const char* argv0) {
    engine::Resources::SetRoot(cmd.assets.empty() ? engine::Resources::DefaultRoot(ExecutableDir(argv0))
                                                  : std::filesystem::path(cmd.assets));
    if (!CoreTablesPresent(engine::Resources::Root())) return kExitAssetsMissing;
    RunRecord main;
    // A run asked for its JSON is the child of a comparison, hence the other label.
    main.label = cmd.runJson.empty() ? "main" : "against";
    int exitCode = kExitOk;
    if (!PlayRun(cmd, main, exitCode)) return exitCode;
    if (!cmd.runJson.empty()) {
        std::ofstream out(cmd.runJson, std::ios::binary);
        Json::StreamWriterBuilder writer;
        out << Json::writeString(writer, main.ToJson());
        // A file that could not be opened leaves the stream failed, so this test covers that case
        // too.
        return out ? kExitOk : kExitSaveFailed;
    }
    std::vector<RunRecord> runs{main};
    if (!cmd.against.empty()) {
        RunRecord against;
        // A failed second run ends here, before any report is written, even though the main run
        // succeeded.
        if (!RunAgainst(cmd, argv0, against)) return kExitUsage;
        against.label = "against";
        runs.push_back(against);
    }
    std::string error;
    if (!WriteSimReport(cmd.report, runs, error)) {
        std::fprintf(stderr, "kestrel-factory: the report could not be written: %s\n", error.c_str());
        return kExitSaveFailed;
    }
    for (const RunRecord& run : runs)
        std::printf("%s run: %s, %d days of %s, %.0f s of play in %.1f s wall\n", run.label.c_str(),
                    run.speed.c_str(), run.days, run.profileName.c_str(), run.playSeconds, run.wallSeconds);
    std::printf("report: %s/report.html and report.json\n", cmd.report.c_str());
    return kExitOk;
}

}  // namespace kestrel
