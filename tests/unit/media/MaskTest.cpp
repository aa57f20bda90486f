// The painters' rasterizer: exact area coverage, holes, clipping at the canvas edges, growing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/mkmedia/Mask.h"
#include "tools/mkmedia/Typeface.h"

using media::Mask;
using media::Path;

namespace {

double total(const Mask& m) {
    double s = 0;
    for (int y = m.top(); y < m.top() + m.height(); ++y)
        for (int x = m.left(); x < m.left() + m.width(); ++x) s += m.at(x, y);
    return s;
}

}  // namespace

TEST(MediaMask, CoverageIsTheCoveredArea) {
    struct Case {
        const char* what;
        Path path;
        double area;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"rectangle on pixel edges", Path().rect(2, 3, 10, 5), 50},
        {"rectangle at fractions", Path().rect(2.25, 3.5, 10.5, 4.75), 10.5 * 4.75},
        {"circle", Path().circle(20, 20, 9.3), pi * 9.3 * 9.3},
        {"ring (hole)", Path().circle(20, 20, 10).ellipseHole(20, 20, 6, 6), pi * (100 - 36)},
        {"overlapping squares count once", Path().rect(0, 0, 10, 10).rect(5, 0, 10, 10), 150},
        {"clipped at the left and top", Path().rect(-5, -5, 10, 10), 25},
        {"clipped at the right and bottom", Path().rect(35, 35, 10, 10), 25},
        {"triangle", Path().polygon({{0, 0}, {30, 0}, {0, 20}}), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mask m = Mask::fill(c.path, 40, 40);
        EXPECT_NEAR(total(m), c.area, c.area * 0.004 + 0.05);
    }
}

TEST(MediaMask, EdgePixelsGetPartialCoverage) {
    const Mask m = Mask::fill(Path().rect(1.25, 0, 2.5, 1), 5, 1);
    EXPECT_NEAR(m.at(0, 0), 0, 1e-6);
    EXPECT_NEAR(m.at(1, 0), 0.75, 1e-5);
    EXPECT_NEAR(m.at(2, 0), 1, 1e-5);
    EXPECT_NEAR(m.at(3, 0), 0.75, 1e-5);
    EXPECT_NEAR(m.at(4, 0), 0, 1e-6);
}

TEST(MediaMask, GrowingMovesTheEdgeByTheDistance) {
    const Mask square = Mask::fill(Path().rect(20, 20, 20, 20), 60, 60);
    for (double r : {1.0, 2.5, -2.0}) {
        SCOPED_TRACE(r);
        const Mask g = square.grown(r);
        // The area of a square grown by r with rounded corners: (20+2r)^2 less the corner rounding.
        const double side = 20 + 2 * r;
        const double expected = r > 0 ? side * side - (4 - std::numbers::pi) * r * r : side * side;
        EXPECT_NEAR(total(g), expected, expected * 0.03);
        EXPECT_NEAR(g.at(30, 30), 1, 1e-3);
        EXPECT_NEAR(g.at(5, 5), 0, 1e-6);  // nothing far outside
    }
}

TEST(MediaMask, BlurKeepsTheTotalAndSpreads) {
    const Mask dot = Mask::fill(Path().rect(30, 30, 4, 4), 64, 64);
    const Mask b = dot.blurred(3);
    EXPECT_NEAR(total(b), 16, 0.05);
    EXPECT_GT(b.at(28, 32), 0.05f);
    EXPECT_LT(b.at(32, 32), 0.5f);
}

TEST(MediaTypeface, MissingFontNamesThePackageToInstall) {
    try {
        media::Typeface::get("No Such Family Anywhere", "Bold", "fonts-nosuch");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-nosuch"), std::string::npos) << e.what();
    }
    const media::Typeface& t = media::Typeface::rounded();
    EXPECT_GT(t.advance("Квизарий", 40), 100);
    const Mask m = Mask::fill(t.text("Квизарий", 40, 5, 45), 260, 60);
    EXPECT_GT(total(m), 500);
}
