/*
 * Checks that SIGTERM, SIGINT and SIGHUP each end a running game by its normal quit, with the save
 * first and the summary after it. The game is started in the background with its output going to a
 * file, which the test polls until play is well under way before it sends the signal. The cash in
 * the printed summary is then compared with the cash a second run loads from the same folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// The value after `label` up to the end of its line in `text` ("" when absent).
std::string ValueAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return "";
    const size_t from = at + label.size();
    // With no line end after the value, find returns npos and the length is larger than what is
    // left, so substr stops at the end of the text.
    return text.substr(from, text.find('\n', from) - from);
}

// A long headless run in the background, its standard output and error in a file.
pid_t StartLongRun(const TempDir& dir, const std::string& outputFile) {
    const pid_t pid = fork();
    // The parent leaves here, also with -1 when fork failed. The lines below run in the child
    // alone.
    if (pid != 0) return pid;
    const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both streams share one open file and so one write position. Neither overwrites the other,
    // and the file keeps the order of the writes, which the test relies on when it compares
    // positions.
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dataDir = dir.Str();
    execl(KESTREL_EXECUTABLE, KESTREL_EXECUTABLE, "--headless", "--accept-privacy", "--autoplay", "--seconds",
          "100000", "--clock", "2027-01-01T00:00:00Z", "--fps", "20", "--log-level", "info", "--data-dir",
          dataDir.c_str(), "--config-url", testing_support::kClosedLoopbackUrl, static_cast<char*>(nullptr));
    _exit(127);
}

// A file that can't be opened gives an empty string, so polling may begin before the child has
// created its output file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(QuitSignal, ASignalQuitsThroughTheSaveAndPrintsTheSummaryAfterIt) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case& c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}, Case{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string outputFile = (dir.Path() / "run.out").string();
        const pid_t pid = StartLongRun(dir, outputFile);
        // Must stop here on a failed fork: kill with -1 would send the signal to every process the
        // user may signal.
        ASSERT_GT(pid, 0);
        // Well into play: start-up done and the balls earning.
        for (int i = 0;
             i < 400 && ReadFile(outputFile).find("Notify LGPlayTimeChange 20") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        kill(pid, c.signal);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string output = ReadFile(outputFile);
        // The process must have exited by itself. If the signal's default action had ended it,
        // WIFEXITED would be false.
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;

        const size_t saveLine = output.find("quit on signal");
        const size_t summary = output.find("=== Kestrel Factory");
        ASSERT_NE(saveLine, std::string::npos) << output;
        ASSERT_NE(summary, std::string::npos) << output;
        EXPECT_LT(saveLine, summary);
        EXPECT_NE(output.find("OnApplicationQuit"), std::string::npos);

        // The next start sees the cash of the moment of the signal.
        const std::string cash = ValueAfter(output, "cash now       ");
        // The summary gives a short form and then the exact number in brackets. From "1.2K
        // (1234.5)" the brackets are at 5 and 12, so six characters, "1234.5", are taken.
        const std::string exact = cash.substr(cash.find('(') + 1, cash.find(')') - cash.find('(') - 1);
        ASSERT_FALSE(exact.empty()) << output;
        // The unnamed stream is destroyed at the end of this statement, which writes and closes
        // the script before the next run opens it.
        std::ofstream(dir.Path() / "cash.script") << "at 0 print cash\nat 0 quit\n";
        const auto next = RunGame(
            "--headless --accept-privacy --clock 2027-01-01T00:00:00Z --log-level warn "
            "--config-url " +
            std::string(testing_support::kClosedLoopbackUrl) + " --data-dir '" + dir.Str() + "' --script '" +
            (dir.Path() / "cash.script").string() + "'");
        ASSERT_EQ(next.exitCode, 0) << next.output;
        const double printed = std::stod(ValueAfter(next.output, "cash="));
        EXPECT_NEAR(printed, std::stod(exact), 0.01) << next.output;
    }
}
