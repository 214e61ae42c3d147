/*
 * Checks two decisions about the game window: which width-by-height texts are accepted as a size,
 * and whether a window should be opened at all. The size cases are rows of a table run through one
 * parameterised test. The second decision depends on environment variables, so its fixture saves
 * and clears them before the test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Window.h"

namespace {

// The width and height are compared only when `ok` is true; rejected rows fill them with zeros
// that are not read.
struct SizeCase {
    const char* text;
    bool ok;
    int width, height;
};

class WindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSize, ParsesWidthByHeightWithinLimits) {
    const SizeCase c = GetParam();
    int w = 1, h = 1;
    EXPECT_EQ(engine::ParseWindowSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    } else {
        EXPECT_EQ(w, 1) << "left as it was";
    }
}

// The rows sit on both sides of the limits: 64 and 8192 pass, 63 and 9000 fail. Either case of the
// letter x separates the numbers, while a sign, an exponent or a third number rejects the whole
// text.
INSTANTIATE_TEST_SUITE_P(Cases, WindowSize,
                         ::testing::Values(SizeCase{"720x1280", true, 720, 1280},
                                           SizeCase{"360X640", true, 360, 640},
                                           SizeCase{"64x8192", true, 64, 8192},
                                           SizeCase{"63x640", false, 0, 0}, SizeCase{"720x9000", false, 0, 0},
                                           SizeCase{"720", false, 0, 0}, SizeCase{"x1280", false, 0, 0},
                                           SizeCase{"720x", false, 0, 0}, SizeCase{"-720x1280", false, 0, 0},
                                           SizeCase{"7e2x1280", false, 0, 0},
                                           SizeCase{"720x1280x3", false, 0, 0}, SizeCase{"", false, 0, 0}));

// The decision runs on the environment: restore what the test runner set.
class WindowDecision : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* v = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An empty optional marks a variable that was not set, so TearDown removes it instead
            // of leaving it empty.
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(WindowDecision, AWindowOnlyWithADisplayOrAChosenDriverAndNeverHeadless) {
    EXPECT_FALSE(engine::Window::ShouldOpen(false))
        << "nothing set: SDL would fall back to offscreen by itself";
    setenv("DISPLAY", "", 1);
    EXPECT_FALSE(engine::Window::ShouldOpen(false)) << "an empty DISPLAY names nothing";
    setenv("DISPLAY", ":0", 1);
    EXPECT_TRUE(engine::Window::ShouldOpen(false));
    // Same display as the line above: the headless argument wins over it.
    EXPECT_FALSE(engine::Window::ShouldOpen(true));
    unsetenv("DISPLAY");
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_TRUE(engine::Window::ShouldOpen(false));
    unsetenv("WAYLAND_DISPLAY");
    // Both display variables are unset by now, so the driver alone decides, and even "offscreen"
    // counts as a choice.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_TRUE(engine::Window::ShouldOpen(false));
}

}  // namespace
