/*
 * Checks two geometry helpers against answers worked out by hand: the point of a segment nearest
 * to a given point, and the mean of a set of points.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec3.hpp>

#include "framework/scene/UtilGeometry.h"

using namespace Kestrel;

TEST(GeometryHelpers, TheNearestPointOfASegmentStaysOnIt) {
    struct Case {
        glm::vec3 start, end, point, nearest;
    };
    // In the last row the segment runs along z, so the offsets 3 and 9 drop out and z = 2 remains.
    // The row without length would divide by zero in a plain projection.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {10, 0, 0}, {4, 3, 0}, {4, 0, 0}},     // over the middle: the foot of the perpendicular
        {{0, 0, 0}, {10, 0, 0}, {-5, 2, 0}, {0, 0, 0}},    // before the start: the start
        {{0, 0, 0}, {10, 0, 0}, {14, -1, 7}, {10, 0, 0}},  // past the end: the end
        {{1, 1, 1}, {1, 1, 1}, {5, 5, 5}, {1, 1, 1}},      // no length: the start
        {{0, 0, 0}, {0, 0, 4}, {3, 9, 2}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        const glm::vec3 got = Util::NearestPointToLine(c.start, c.end, c.point);
        EXPECT_NEAR(got.x, c.nearest.x, 1e-5f);
        EXPECT_NEAR(got.y, c.nearest.y, 1e-5f);
        EXPECT_NEAR(got.z, c.nearest.z, 1e-5f);
    }
}

TEST(GeometryHelpers, TheCentreOfPointsIsTheirMeanAndOfNoneTheOrigin) {
    // The corners add up to (4, 4, 0); divided by 4 that is (1, 1, 0).
    const std::vector<glm::vec3> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EXPECT_EQ(Util::PointsCenter(square), glm::vec3(1, 1, 0));
    EXPECT_EQ(Util::PointsCenter(std::vector<glm::vec3>{{3, -4, 5}}), glm::vec3(3, -4, 5));
    EXPECT_EQ(Util::PointsCenter({}), glm::vec3(0));
}
