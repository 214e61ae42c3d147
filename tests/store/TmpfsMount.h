#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace store_test {

// A small tmpfs at `target`, as a nearly full phone disk. Where mounting is not permitted, Error()
// says why.
class TmpfsMount {
public:
    TmpfsMount(const std::filesystem::path& target, const std::string& size) : mTarget(target) {
        std::filesystem::create_directories(target);
        const std::string options = "size=" + size;
        if (mount("tmpfs", target.c_str(), "tmpfs", 0, options.c_str()) != 0)
            mError = std::string("tmpfs mount: ") + std::strerror(errno);
        else
            mMounted = true;
    }
    ~TmpfsMount() {
        if (mMounted) umount2(mTarget.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Ok() const { return mMounted; }
    const std::string& Error() const { return mError; }

private:
    std::filesystem::path mTarget;
    bool mMounted = false;
    std::string mError;
};

}  // namespace store_test
