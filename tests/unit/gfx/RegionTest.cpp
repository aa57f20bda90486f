#include <gtest/gtest.h>

#include "platform/gfx/Region.h"

using namespace gfx;

TEST(Region, AlgebraOfTwoOverlappingSquares) {
    const Region a(Rect{0, 0, 10, 10}), b(Rect{5, 5, 15, 15});
    EXPECT_EQ((a & b).rects(), (std::vector<Rect>{{5, 5, 10, 10}}));
    EXPECT_EQ((a | b).rects(), (std::vector<Rect>{{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}));
    EXPECT_EQ((a - b).rects(), (std::vector<Rect>{{0, 0, 10, 5}, {0, 5, 5, 10}}));
    EXPECT_EQ((a ^ b).rects(),
              (std::vector<Rect>{{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}));
    EXPECT_EQ(Region::combine(a, b, RegionOp::Copy), a);
    // Union and intersection agree with point tests everywhere.
    for (int y = -1; y < 16; ++y)
        for (int x = -1; x < 16; ++x) {
            const Point p{x, y};
            EXPECT_EQ((a | b).contains(p), a.contains(p) || b.contains(p));
            EXPECT_EQ((a ^ b).contains(p), a.contains(p) != b.contains(p));
        }
}

TEST(Region, CanonicalFormMakesEqualityStructural) {
    // The same area built two ways: a 10x10 square from two halves, touching side by side.
    const Rect halves[] = {{0, 0, 5, 10}, {5, 0, 10, 10}};
    EXPECT_EQ(Region::fromRects(halves), Region(Rect{0, 0, 10, 10}));
    const Rect stacked[] = {{0, 5, 10, 10}, {0, 0, 10, 5}};
    EXPECT_EQ(Region::fromRects(stacked), Region(Rect{0, 0, 10, 10}));
    EXPECT_EQ(Region(Rect{0, 0, 10, 10}) - Region(Rect{0, 0, 10, 10}), Region());
    EXPECT_EQ(Region(Rect{3, 3, 3, 9}).kind(), NullRegion);
}

TEST(Region, RectangleTestsOffsetAndBounds) {
    const Rect parts[] = {{0, 0, 4, 4}, {10, 0, 14, 4}};
    Region r = Region::fromRects(parts);
    EXPECT_EQ(r.kind(), ComplexRegion);
    EXPECT_EQ(r.bounds(), (Rect{0, 0, 14, 4}));
    EXPECT_FALSE(r.intersects({5, 0, 9, 4}));
    EXPECT_TRUE(r.intersects({3, 3, 11, 9}));
    EXPECT_FALSE(r.containsRect({0, 0, 14, 4}));
    EXPECT_TRUE(r.containsRect({10, 1, 12, 3}));
    r.offset(-1, 2);
    EXPECT_TRUE(r.contains({-1, 2}));
    EXPECT_FALSE(r.contains({3, 6}));
    EXPECT_EQ(r.bounds(), (Rect{-1, 2, 13, 6}));
}

TEST(Region, DataBlockRoundTripAndMalformedBlocks) {
    const Rect parts[] = {{0, 0, 4, 4}, {2, 2, 8, 8}};
    const Region r = Region::fromRects(parts);
    const auto data = r.toData();
    ASSERT_EQ(data.size(), 32 + r.rects().size() * 16);
    EXPECT_EQ(data[0], 32);
    EXPECT_EQ(data[4], 1);
    EXPECT_EQ(Region::fromData(data), r);
    auto bad = data;
    bad[8] = 200;  // count larger than the block holds
    EXPECT_THROW(Region::fromData(bad), std::invalid_argument);
    EXPECT_THROW(Region::fromData(std::span(data).first(20)), std::invalid_argument);
}
