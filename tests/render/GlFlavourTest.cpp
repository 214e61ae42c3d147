// The phone's OpenGL ES 3.0 and the desktop's 3.3 core draw the same frames: the game binary in an
// offscreen window, once per flavour, on the same saved size-4 board full of balls, with shadows,
// in Chinese and English.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Image Load(const std::filesystem::path& path) {
    Image image;
    int n = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &image.width, &image.height, &n, 3);
    if (!pixels) return image;
    image.rgb.assign(pixels, pixels + size_t(image.width) * size_t(image.height) * 3);
    stbi_image_free(pixels);
    return image;
}

// The build's assets with the frame governor held at its highest level, so that both runs draw
// with shadows at full scale however slow this machine's software GL is.
std::filesystem::path AssetsAtHighQuality(const TempDir& dir) {
    const auto assets = dir.Path() / "assets";
    std::filesystem::copy(KESTREL_BUILD_ASSETS, assets, std::filesystem::copy_options::recursive);
    const auto scene = assets / "Scenes" / "Main.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string json = text.str();
    const std::string from = "\"mForceDynamicType\": \"None\"";
    const size_t at = json.find(from);
    if (at != std::string::npos) json.replace(at, from.size(), "\"mForceDynamicType\": \"High\"");
    std::ofstream(scene, std::ios::trunc) << json;
    return assets;
}

// A headless run makes the save both windows start from: a size-4 board full of balls.
constexpr const char* kBoardScript =
    "at 0 debug 升级size-Z\nat 0.3 debug 升级size-Z\nat 0.6 debug 升级size-Z\n"
    "at 1 debug 召唤-X\nat 1.1 debug 召唤-X\nat 1.2 debug 召唤-X\nat 1.3 debug 召唤-X\n"
    "at 1.4 debug 召唤-X\nat 1.5 debug 召唤-X\nat 1.6 debug 召唤-X\nat 1.7 debug 召唤-X\n"
    "at 1.8 debug 召唤-X\nat 1.9 debug 召唤-X\nat 2.0 debug 召唤-X\nat 2.1 debug 召唤-X\n"
    "at 2.2 debug 召唤-X\nat 2.3 debug 召唤-X\nat 2.4 debug 召唤-X\nat 2.5 debug 召唤-X\n"
    "at 3 print layout balls\n"
    "at 3 quit\n";

// Then each window plays on it and takes a picture in each language.
constexpr const char* kShotScript =
    "at 4 screenshot OUT/zh.png\n"
    "at 4.1 language English\n"
    "at 4.5 screenshot OUT/en.png\n"
    "at 4.6 quit\n";

TEST(GlFlavours, EsAndCoreDrawTheSameBoardAndTextsWithinATolerance) {
    // SDL's offscreen driver gives a window without a display.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempDir dir;
    const auto assets = AssetsAtHighQuality(dir);
    std::ofstream(dir.Path() / "board.txt") << kBoardScript;
    auto board = RunGame("--headless --seconds 20 --accept-privacy --debug --assets '" + assets.string() +
                         "' --script '" + (dir.Path() / "board.txt").string() + "' --data-dir '" +
                         (dir.Path() / "board").string() + "'");
    ASSERT_EQ(board.exitCode, 0) << board.output;
    ASSERT_NE(board.output.find("layout=4"), std::string::npos) << board.output;
    for (const char* api : {"core", "es3"}) {
        const auto out = dir.Path() / api;
        std::filesystem::create_directories(out);
        std::filesystem::copy(dir.Path() / "board", out / "save", std::filesystem::copy_options::recursive);
        std::string script = kShotScript;
        for (size_t at; (at = script.find("OUT")) != std::string::npos;)
            script.replace(at, 3, out.string());
        std::ofstream(out / "board.txt") << script;
        auto run = RunGame("--window 360x640 --fps 30 --seconds 20 --accept-privacy --log-level info --gl " +
                           std::string(api) + " --assets '" + assets.string() + "' --script '" +
                           (out / "board.txt").string() + "' --data-dir '" + (out / "save").string() + "'");
        if (run.output.find("running headless") != std::string::npos)
            GTEST_SKIP() << "no " << api << " GL window here: " << run.output.substr(0, 400);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const bool es = run.output.find("renderer: OpenGL ES") != std::string::npos;
        EXPECT_EQ(es, std::string(api) == "es3") << "the context is of the asked flavour\n" << run.output;
        for (const char* shot : {"zh.png", "en.png"})
            ASSERT_TRUE(std::filesystem::exists(out / shot)) << api << " wrote no " << shot << "\n"
                                                             << run.output;
    }
    for (const char* shot : {"zh.png", "en.png"}) {
        const Image core = Load(dir.Path() / "core" / shot);
        const Image es = Load(dir.Path() / "es3" / shot);
        ASSERT_EQ(core.width, 360);
        ASSERT_EQ(core.height, 640);
        ASSERT_EQ(es.width, core.width);
        ASSERT_EQ(es.height, core.height);
        double sum = 0.0;
        size_t far = 0;
        for (size_t i = 0; i < core.rgb.size(); i += 3) {
            int worst = 0;
            for (size_t c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(core.rgb[i + c]) - int(es.rgb[i + c])));
            sum += worst;
            if (worst > 40) ++far;
        }
        const double pixels = double(core.rgb.size() / 3);
        EXPECT_LT(sum / pixels, 2.0) << shot << ": the mean difference per pixel";
        EXPECT_LT(double(far) / pixels, 0.01) << shot << ": pixels that differ clearly";
    }
}

}  // namespace
