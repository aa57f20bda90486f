#pragma once
// A region as a banded set of rectangles: rows of equal top and bottom ("bands"), sorted by y,
// each band's rectangles sorted by x, disjoint, with touching rectangles merged and vertically
// adjacent identical bands coalesced. That canonical form makes equality a plain comparison.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace gfx {

// Combine modes, with the values of the platform's RGN_* constants.
enum class RegionOp : int { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };
// Complexity results, with the values of the platform's constants.
enum RegionKind : int { RegionError = 0, NullRegion = 1, SimpleRegion = 2, ComplexRegion = 3 };

class Region {
public:
    Region() = default;
    explicit Region(const Rect& r);
    // Union of arbitrary (possibly overlapping, unsorted) rectangles.
    static Region fromRects(std::span<const Rect> rects);
    // The platform's region-data block: a 32-byte header (size 32, type 1, count, byte size of
    // the rectangles, bounds) followed by the rectangles. Throws std::invalid_argument on a
    // malformed block.
    static Region fromData(std::span<const uint8_t> data);
    std::vector<uint8_t> toData() const;

    static Region combine(const Region& a, const Region& b, RegionOp op);
    Region operator&(const Region& o) const { return combine(*this, o, RegionOp::And); }
    Region operator|(const Region& o) const { return combine(*this, o, RegionOp::Or); }
    Region operator-(const Region& o) const { return combine(*this, o, RegionOp::Diff); }
    Region operator^(const Region& o) const { return combine(*this, o, RegionOp::Xor); }
    Region intersect(const Rect& r) const;

    void offset(int dx, int dy);
    bool empty() const { return rects_.empty(); }
    RegionKind kind() const {
        return rects_.empty() ? NullRegion : rects_.size() == 1 ? SimpleRegion : ComplexRegion;
    }
    bool contains(Point p) const;
    bool intersects(const Rect& r) const;
    bool containsRect(const Rect& r) const;
    Rect bounds() const { return bounds_; }
    const std::vector<Rect>& rects() const { return rects_; }
    friend bool operator==(const Region& a, const Region& b) { return a.rects_ == b.rects_; }

private:
    // Takes rectangles already in banded order and normalises band merging; recomputes bounds.
    void adopt(std::vector<Rect>&& banded);

    std::vector<Rect> rects_;
    Rect bounds_;
};

}  // namespace gfx
