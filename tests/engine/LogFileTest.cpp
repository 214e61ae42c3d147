/*
 * Checks the log file on disk: that a repeated error is thinned out, and that rotation bounds the
 * space used. Each test opens the log in its own temporary directory, logs far more than should be
 * kept, and calls Flush before it reads the files back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// search.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The log file is opened once per game; the end of each test (a game's end) closes it.
TEST(LogFileTest, AnErrorRepeatedEveryFrameIsWrittenOnlyAtPowersOfTenWithItsCount) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::Log::OpenFile(dir.Path()));
    engine::LogCapture capture;
    // Of 2500 repeats, numbers 1, 10, 100 and 1000 are written, which makes the four occurrences
    // expected below.
    for (int frame = 0; frame < 2500; ++frame)
        engine::Log::Error("table \"refdata/shop\" has no row {}", 7);
    engine::Log::Error("another line");
    engine::Log::Flush();
    const std::string file = ReadAll(dir.Path() / "kestrel.log");
    EXPECT_EQ(Occurrences(file, "has no row 7"), 4u) << file;
    EXPECT_NE(file.find("has no row 7 (repeated 1000 times)"), std::string::npos) << file;
    EXPECT_NE(file.find("another line"), std::string::npos);
    EXPECT_EQ(capture.Count("has no row 7"), 2500u) << "tests still see every line";
}

TEST(LogFileTest, TheLogFileRotatesAndStaysWithin256KBTogether) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::Log::OpenFile(dir.Path()));
    engine::Log::SetLevel(engine::LogLevel::Info);
    const std::string filler(200, 'x');
    // The filler alone comes to about three times what all the files may hold together, so
    // rotation has to happen.
    const size_t lines = 3 * (engine::Log::kLogFileBytes * (engine::Log::kLogFilesKept + 1)) / filler.size();
    for (size_t i = 0; i < lines; ++i)
        engine::Log::Info("line {} {}", i, filler);
    engine::Log::Flush();
    uintmax_t total = 0;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        total += entry.file_size();
        ++files;
    }
    EXPECT_EQ(files, 2) << "kestrel.log and one older file";
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "kestrel.1.log"));
    EXPECT_LE(total, 256u * 1024u);
    // The newest line must survive: rotation may drop old lines only.
    EXPECT_NE(ReadAll(dir.Path() / "kestrel.log").find("line " + std::to_string(lines - 1)),
              std::string::npos);
}

}  // namespace
