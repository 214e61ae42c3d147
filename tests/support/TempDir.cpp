/*
 * Gives tests a uniquely named scratch folder and a way to run the game through the shell,
 * collecting its output and exit code.
 */
#include "support/TempDir.h"

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        mPath = base / ("kestrel-test-" + std::to_string(rd()));
        std::error_code ec;
        // False when the folder already exists, so a name clash draws another number.
        if (std::filesystem::create_directory(mPath, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing out of the destructor.
    std::filesystem::remove_all(mPath, ec);
}

ProcessResult RunGame(const std::string& args) {
    ProcessResult result;
    std::string command = std::string("SDL_AUDIODRIVER=dummy '") + KESTREL_EXECUTABLE + "' " + args;
    // A game run by a test asks a closed loopback port for its ad configuration, never the outside.
    if (args.find("--config-url") == std::string::npos && args.find("--print-store") == std::string::npos)
        command += std::string(" --config-url ") + kClosedLoopbackUrl;
    // popen reads standard output alone, so standard error is merged into it.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    int status = pclose(pipe);
    // An end by signal carries no exit code and becomes -1, like a pipe that never opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testing_support
