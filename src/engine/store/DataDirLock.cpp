#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::~DataDirLock() {
    Release();
}

void DataDirLock::Release() {
    if (mFd < 0) return;
    close(mFd);  // closing the only descriptor drops the flock
    mFd = -1;
}

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dataDir) {
    Release();
    const std::string file = (dataDir / kFileName).string();
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // In a read-only folder an existing lock file can still be locked through a read descriptor.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        mError = std::string("cannot open ") + file + ": " + std::strerror(errno);
        return Result::Unlockable;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) {
            mError = "another game is running on " + dataDir.string();
            return Result::InUse;
        }
        mError = std::string("cannot lock ") + file + ": " + std::strerror(err);
        return Result::Unlockable;
    }
    mFd = fd;
    mError.clear();
    return Result::Locked;
}

}  // namespace engine
