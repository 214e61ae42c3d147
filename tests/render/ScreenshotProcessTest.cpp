// The game binary in a window (the offscreen driver the tests run with): a screenshot of the board
// after a few seconds of play, then a clean quit.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <map>
#include <string>

#include "support/TempDir.h"

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

TEST(GameWindow, AScreenshotShowsTheBoardInPortraitAndTheGameQuitsCleanly) {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY"))
        GTEST_SKIP() << "no video driver or display";
    TempDir dir;
    const std::string shot = (dir.Path() / "shot.png").string();
    auto run = RunGame("--window 180x320 --fps 30 --seconds 4 --accept-privacy --autoplay --screenshot '" +
                       shot + "' --data-dir '" + (dir.Path() / "save").string() + "'");
    if (run.output.find("no OpenGL") != std::string::npos ||
        run.output.find("running headless") != std::string::npos)
        GTEST_SKIP() << "no GL window here: " << run.output.substr(0, 400);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot << "\n" << run.output;
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    // The board is drawn: many distinct colours, not a cleared screen.
    std::map<int, int> colours;
    for (int i = 0; i < w * h; ++i)
        ++colours[(pixels[i * 3] >> 3) << 10 | (pixels[i * 3 + 1] >> 3) << 5 | (pixels[i * 3 + 2] >> 3)];
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 40u);
    auto store = RunGame("--print-store --data-dir '" + (dir.Path() / "save").string() + "'");
    EXPECT_NE(store.output.find("Fac_"), std::string::npos) << "the window's quit saved the game";
}

}  // namespace
