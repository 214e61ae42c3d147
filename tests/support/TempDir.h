#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A loopback address nothing listens on: requests to it fail at once.
inline constexpr const char* kClosedLoopbackUrl = "http://127.0.0.1:9/";

// A fresh folder under the system temp dir, removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return mPath; }
    std::string Str() const { return mPath.string(); }

private:
    std::filesystem::path mPath;
};

// Runs the game binary with `args`, capturing standard output and error together.
struct ProcessResult {
    int exitCode = -1;
    std::string output;
};
ProcessResult RunGame(const std::string& args);

}  // namespace testing_support
