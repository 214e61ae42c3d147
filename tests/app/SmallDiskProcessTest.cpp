#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "store/TmpfsMount.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

std::string Autoplay(const std::filesystem::path& dir, int seconds) {
    return "--headless --accept-privacy --autoplay --seconds " + std::to_string(seconds) + " --data-dir '" +
           dir.string() + "'";
}

void Fill(const std::filesystem::path& file, size_t bytes) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'f');
    for (size_t written = 0; written < bytes && out; written += block.size())
        out.write(block.data(), std::streamsize(std::min(block.size(), bytes - written)));
}

// A phone with little room: the store's files stay small, so every save of a long session is written.
TEST(SmallDisk, ANearlyFullDiskKeepsEverySaveOfALongSession) {
    TempDir dir;
    store_test::TmpfsMount disk(dir.Path() / "disk", "600k");
    if (!disk.Ok()) GTEST_SKIP() << "tmpfs mounts are not permitted here (" << disk.Error() << ")";
    Fill(dir.Path() / "disk" / "other apps", 190 * 1024);
    const auto run = RunGame(Autoplay(dir.Path() / "disk" / "save", 1200));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" written, 0 failed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SettingsStore"), std::string::npos) << run.output;
}

// A disk with no room: the failure names the full disk and the game says its last save failed.
TEST(SmallDisk, AFullDiskIsNamedAndTheLostSaveReported) {
    TempDir dir;
    store_test::TmpfsMount disk(dir.Path() / "disk", "200k");
    if (!disk.Ok()) GTEST_SKIP() << "tmpfs mounts are not permitted here (" << disk.Error() << ")";
    const auto save = dir.Path() / "disk" / "save";
    ASSERT_EQ(RunGame(Autoplay(save, 5)).exitCode, 0);
    Fill(dir.Path() / "disk" / "other apps", 400 * 1024);  // as much as fits
    const auto run = RunGame(Autoplay(save, 120));
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("the disk is full"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("KB free in"), std::string::npos) << run.output;

    std::filesystem::remove(dir.Path() / "disk" / "other apps");
    EXPECT_EQ(RunGame(Autoplay(save, 5)).exitCode, 0);
}

}  // namespace
