/*
 * Fits a 3D box into a screen rectangle and verifies the answer by projecting the box back through
 * the resulting camera. The lens fixes rotation, projection and screen size; the fit supplies the
 * follow point, distance and orthographic size, from which the test builds the final view. Screen
 * coordinates grow downwards, so a rectangle's top is smaller than its bottom. Separate cases
 * check that unusable input is refused.
 */
#include <gtest/gtest.h>

#include "framework/camera/CameraFraming.h"

using namespace Kestrel;

namespace {

struct FitCase {
    const char* name;
    bool orthographic;
    float pitch;
    glm::vec3 min, max;
    ScreenRect target;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitBoxTest : public ::testing::TestWithParam<FitCase> {};

// The box's image lies inside the rectangle, touches it on two opposite sides and is centred.
TEST_P(FitBoxTest, FillsTheRectangle) {
    const FitCase c = GetParam();
    CameraView lens;
    lens.mRotation = glm::quat(glm::radians(glm::vec3(c.pitch, 0.0f, 0.0f)));
    lens.mOrthographic = c.orthographic;
    lens.mFieldOfView = 50.0f;
    lens.mWidth = 720.0f;
    lens.mHeight = 1280.0f;
    const FrameFit fit = FitBoxInRect(lens, c.min, c.max, c.target, 30.0f);
    ASSERT_TRUE(fit.mOk);
    CameraView view = lens;
    view.mOrthographicSize = fit.mOrthographicSize;
    // The fit gives a point to look at and a distance, so the camera is placed that far back along
    // its own view direction.
    view.mPosition = fit.mFollow - view.Forward() * fit.mDistance;
    const ScreenRect image = ProjectBox(view, c.min, c.max);
    EXPECT_GE(image.mLeft, c.target.mLeft - 0.5f);
    EXPECT_LE(image.mRight, c.target.mRight + 0.5f);
    EXPECT_GE(image.mTop, c.target.mTop - 0.5f);
    EXPECT_LE(image.mBottom, c.target.mBottom + 0.5f);
    // One dimension limits the fit and the other has room to spare. The wide box, 60 by 4 units in
    // a 720 by 700 rectangle, can fill the width but not the height, so either one is accepted.
    const bool fillsHeight = std::abs(image.Height() - c.target.Height()) < 0.5f;
    const bool fillsWidth = std::abs(image.Width() - c.target.Width()) < 0.5f;
    EXPECT_TRUE(fillsHeight || fillsWidth);
    EXPECT_NEAR((image.mTop + image.mBottom) * 0.5f, (c.target.mTop + c.target.mBottom) * 0.5f, 0.5f);
    EXPECT_NEAR((image.mLeft + image.mRight) * 0.5f, (c.target.mLeft + c.target.mRight) * 0.5f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FitBoxTest,
    ::testing::Values(
        FitCase{"tall", false, 20.0f, {-5.25f, -13.9f, -0.6f}, {5.25f, 10.6f, 0.6f}, {11, 230, 709, 877}},
        FitCase{"square", false, 20.0f, {-5.25f, 0.0f, -0.6f}, {5.25f, 10.6f, 0.6f}, {11, 230, 709, 877}},
        FitCase{"wide", false, 10.0f, {-30.0f, 0.0f, -1.0f}, {30.0f, 4.0f, 1.0f}, {0, 200, 720, 900}},
        FitCase{"flat on", false, 0.0f, {-2.0f, -2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {100, 100, 300, 500}},
        FitCase{
            "orthographic", true, 20.0f, {-5.0f, -13.0f, -0.5f}, {5.0f, 10.0f, 0.5f}, {11, 230, 709, 877}}),
    [](const auto& param) {
        // Test names may not contain spaces, so "flat on" becomes "flat_on".
        std::string name = param.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(FitBoxTest, DegenerateInputIsRefused) {
    CameraView lens;
    EXPECT_FALSE(FitBoxInRect(lens, {0, 0, 0}, {1, 1, 1}, {10, 10, 10, 10}, 10.0f).mOk) << "empty rectangle";
    // An inverted box is refused, but zero thickness is fine: the "flat on" case above has equal
    // near and far z.
    EXPECT_FALSE(FitBoxInRect(lens, {1, 1, 1}, {0, 0, 0}, {0, 0, 100, 100}, 10.0f).mOk) << "inverted box";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a check for min above max would not catch it by
    // itself.
    EXPECT_FALSE(FitBoxInRect(lens, {0, nan, 0}, {1, 1, 1}, {0, 0, 100, 100}, 10.0f).mOk);
}

}  // namespace
