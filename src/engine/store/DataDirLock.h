#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per data folder: an advisory lock (flock) on "kestrel.lock" in the folder, held until
// this object goes or the process ends. Taken before the log file or the store is opened, so a
// second game on the same folder can leave without touching anything. The descriptor is not
// inherited by child processes.
class DataDirLock {
public:
    static constexpr const char* kFileName = "kestrel.lock";
    enum class Result {
        Locked,      // this process holds the folder
        InUse,       // another process holds it
        Unlockable,  // no lock file can be made or opened (a read-only folder): nobody can write there
    };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    Result Acquire(const std::filesystem::path& dataDir);
    void Release();
    // Why the lock was not taken.
    const std::string& Error() const { return mError; }

private:
    int mFd = -1;
    std::string mError;
};

}  // namespace engine
