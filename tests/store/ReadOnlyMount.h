#pragma once

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace store_test {

// `source` seen read-only at `target` through a bind mount: as root, file permissions do not stop
// writes, a read-only mount does. Where mounting is not permitted, Error() says why.
class ReadOnlyMount {
public:
    ReadOnlyMount(const std::filesystem::path& source, const std::filesystem::path& target)
        : mTarget(target) {
        std::filesystem::create_directories(target);
        if (mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            mError = std::string("bind mount: ") + std::strerror(errno);
            return;
        }
        mMounted = true;
        if (mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            mError = std::string("read-only remount: ") + std::strerror(errno);
    }
    ~ReadOnlyMount() {
        if (mMounted) umount2(mTarget.c_str(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    bool Ok() const { return mMounted && mError.empty(); }
    const std::string& Error() const { return mError; }
    // Makes the mount writable again, as when the disk comes back.
    bool MakeWritable() {
        return mount(nullptr, mTarget.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
    }

private:
    std::filesystem::path mTarget;
    bool mMounted = false;
    std::string mError;
};

// Names and contents of every file in `dir`, to show that nothing changed.
inline std::string Listing(const std::filesystem::path& dir) {
    std::string out;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
        std::ifstream in(dir / n, std::ios::binary);
        out += n + ":" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) +
               "\n";
    }
    return out;
}

}  // namespace store_test
