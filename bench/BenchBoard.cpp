/*
 * Runs a headless game for the world benchmarks. The constructor opens the settings store, builds
 * the first scene and steps the app until launch is done; Fill then brings the board to the wanted
 * size, and Run advances it frame by frame. InChild restarts this executable for one figure and
 * reads the value from its output, with an environment variable telling the child what it is.
 */
#include "BenchBoard.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "adplatform/RemoteConfig.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "framework/launch/Init.h"
#include "world/BallFactory.h"
#include "world/BallGameMgr.h"

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kChildVariable = "KESTREL_WORLD_BENCH_CHILD";

}  // namespace

BenchBoard::BenchBoard(const std::filesystem::path& dataDir) {
    // The build's assets, wherever the benchmark is started from (they sit beside bench/).
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    // The root comes from two levels above the executable: for build/bench/program it is derived
    // from build.
    engine::Resources::SetRoot(engine::Resources::DefaultRoot(exe.parent_path().parent_path()));
    mOwnDir = dataDir.empty();
    mDir = mOwnDir
               ? std::filesystem::temp_directory_path() / ("kestrel-world-bench-" + std::to_string(getpid()))
               : dataDir;
    // Only a folder this object names itself is wiped, since an earlier process with the same id
    // may have left one. A caller's folder keeps its contents.
    if (mOwnDir) std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    engine::SettingsStore::Instance().Open(mDir);
    Kestrel::Init::OnBeforeSceneLoadRuntimeMethod();
    kestrel::CommandLine cmd;
    cmd.headless = true;
    cmd.acceptPrivacy = true;
    Kestrel::RemoteConfig::ConfigUrl = "http://127.0.0.1:9/";  // no ad configuration server
    kestrel::BuildFirstScene(cmd);
    // Gives start-up at most 6000 frames, 100 seconds of game time, and carries on without an
    // error if it has not finished by then.
    for (int i = 0; i < 6000 && !Kestrel::GameLaunch::Instance()->inited; ++i)
        app.Step(kFrame);
}

// Closes the store before its folder goes. The error_code overload keeps a failed removal from
// throwing out of the destructor.
BenchBoard::~BenchBoard() {
    engine::SettingsStore::Instance().Close();
    if (!mOwnDir) return;
    std::error_code ec;
    std::filesystem::remove_all(mDir, ec);
}

void BenchBoard::Fill(int layoutLevel, int balls, const std::function<int(int)>& levelOf) {
    Kestrel::FactoryInfo* factory = Factory();
    while (factory->mLayoutLevel() < layoutLevel)
        factory->OnSuccessUpLayout();
    // The first ball of a fresh game takes the level asked for, as every other one.
    for (size_t i = 0; i < factory->mHeros.size(); ++i)
        if (factory->mHeros[i]->mLevel() != levelOf(int(i))) {
            // Balls already at the wanted level are skipped, so only changed ones are reloaded on
            // the board.
            factory->mHeros[i]->SetLevel(levelOf(int(i)));
            Board()->OnReloadHero(factory->mHeros[i]->mHeroID, true);
        }
    // Summons through the game's own path until the count is reached or a summon is refused, with
    // 15 frames between balls. The index goes on from the balls already there.
    for (int i = int(factory->mHeros.size());
         factory->mHeroNum() < balls && factory->OnSuccessUpSummon(levelOf(i), false); ++i)
        Run(0.25);
    // Fills what summoning could not. Here levelOf receives the id, so it must accept values from
    // 10000 up.
    for (int id = 10000; int(factory->mHeros.size()) < balls; ++id) {
        auto hero = std::make_shared<Kestrel::HeroInfo>(factory, id);
        hero->SetLevel(levelOf(id));
        factory->mHeros.push_back(hero);
    }
    if (balls > factory->mHeroMaxNum()) {
        Kestrel::BallFactory* board = Board();
        // For example, 120 balls give an interval of 30 / 120 = 0.25.
        board->mBornInterval = 30.0f / float(balls);  // about one trip for all of them to enter
        board->SetData(factory);
    }
}

int BenchBoard::Run(double seconds) {
    int steps = 0;
    // Adding 0.5 rounds to the nearest whole frame, so 0.25 seconds gives int(15.5) = 15 frames.
    for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) {
        app.Step(kFrame);
        steps += app.FixedStepsLastFrame();
    }
    return steps;
}

Kestrel::BallFactory* BenchBoard::Board() {
    return Kestrel::BallGameMgr::Instance()->mCurFacView;
}

Kestrel::FactoryInfo* BenchBoard::Factory() {
    return Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo();
}

double BenchBoard::Cash() {
    return Kestrel::CoinMgr::Instance()->mCoin();
}

// Returns -1.0 when the path cannot be read, the child cannot be started or no result line
// appears. The shell treats `environment` as assignments because it stands before the command.
double InChild(const std::string& figure, const std::string& environment) {
    char self[4096];
    // readlink writes no terminator, so one byte is held back for it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return -1.0;
    self[n] = '\0';
    const std::string command =
        environment + " " + kChildVariable + "=1 '" + self + "' " + figure + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1.0;
    double value = -1.0;
    char line[512];
    const std::string prefix = figure + ": ";
    // Matches the "name: value" lines that main prints. The prefix must stand at the start of the
    // line, and the last match wins.
    while (std::fgets(line, sizeof line, pipe))
        if (std::string(line).rfind(prefix, 0) == 0) value = std::atof(line + prefix.size());
    pclose(pipe);
    return value;
}

bool IsChild() {
    return std::getenv(kChildVariable) != nullptr;
}

}  // namespace bench
