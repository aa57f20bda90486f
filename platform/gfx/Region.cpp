#include "platform/gfx/Region.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace gfx {

namespace {

// One band of a region: the x-intervals covered between two y values.
struct Span {
    int x0, x1;
};

// The x-intervals of `rects` (banded) in the band containing row y, appended to out.
// `cursor` walks forward through the bands as y increases, so a whole sweep is linear.
void spansAt(const std::vector<Rect>& rects, size_t& cursor, int y, std::vector<Span>& out) {
    out.clear();
    while (cursor < rects.size() && rects[cursor].bottom <= y) ++cursor;
    for (size_t i = cursor; i < rects.size() && rects[i].top <= y; ++i)
        if (rects[i].bottom > y) out.push_back({rects[i].left, rects[i].right});
}

bool inside(RegionOp op, bool a, bool b) {
    switch (op) {
    case RegionOp::And: return a && b;
    case RegionOp::Or: return a || b;
    case RegionOp::Xor: return a != b;
    case RegionOp::Diff: return a && !b;
    case RegionOp::Copy: return a;
    }
    return false;
}

// Merges two sorted, disjoint span lists with a boolean operation.
void mergeSpans(const std::vector<Span>& a, const std::vector<Span>& b, RegionOp op, std::vector<Span>& out) {
    out.clear();
    size_t ia = 0, ib = 0;
    bool inA = false, inB = false;
    int start = 0;
    bool open = false;
    while (ia < a.size() * 2 || ib < b.size() * 2) {
        // Next edge of either list (each span has two edges: even index = start, odd = end).
        const int ea = ia < a.size() * 2 ? ((ia & 1) ? a[ia / 2].x1 : a[ia / 2].x0) : INT32_MAX;
        const int eb = ib < b.size() * 2 ? ((ib & 1) ? b[ib / 2].x1 : b[ib / 2].x0) : INT32_MAX;
        const int x = std::min(ea, eb);
        if (ea == x) {
            inA = !(ia & 1);
            ++ia;
        }
        if (eb == x) {
            inB = !(ib & 1);
            ++ib;
        }
        const bool now = inside(op, inA, inB);
        if (now && !open) {
            start = x;
            open = true;
        } else if (!now && open) {
            if (x > start) {
                if (!out.empty() && out.back().x1 == start)
                    out.back().x1 = x;
                else
                    out.push_back({start, x});
            }
            open = false;
        }
    }
}

void collectYs(const std::vector<Rect>& rects, std::vector<int>& ys) {
    for (const Rect& r : rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
}

void appendBand(std::vector<Rect>& out, const std::vector<Span>& spans, int top, int bottom) {
    for (const Span& s : spans) out.push_back({s.x0, top, s.x1, bottom});
}

}  // namespace

Region::Region(const Rect& r) {
    if (!r.empty()) {
        rects_.push_back(r);
        bounds_ = r;
    }
}

Region Region::fromRects(std::span<const Rect> rects) {
    // Build each band from the rectangles crossing it, then let adopt() coalesce bands.
    std::vector<int> ys;
    std::vector<Rect> live;
    for (const Rect& r : rects)
        if (!r.empty()) {
            live.push_back(r);
            ys.push_back(r.top);
            ys.push_back(r.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::sort(live.begin(), live.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    std::vector<Rect> out;
    std::vector<Span> spans;
    std::vector<const Rect*> active;
    size_t next = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i], y1 = ys[i + 1];
        while (next < live.size() && live[next].top <= y0) active.push_back(&live[next++]);
        std::erase_if(active, [y0](const Rect* r) { return r->bottom <= y0; });
        spans.clear();
        for (const Rect* r : active) spans.push_back({r->left, r->right});
        std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.x0 < b.x0; });
        std::vector<Span> merged;
        for (const Span& s : spans) {
            if (!merged.empty() && s.x0 <= merged.back().x1)
                merged.back().x1 = std::max(merged.back().x1, s.x1);
            else
                merged.push_back(s);
        }
        appendBand(out, merged, y0, y1);
    }
    Region reg;
    reg.adopt(std::move(out));
    return reg;
}

Region Region::combine(const Region& a, const Region& b, RegionOp op) {
    if (op == RegionOp::Copy) return a;
    // Fast paths that keep the common cases (clip against a rectangle, union of disjoint
    // bounds) cheap.
    if (op == RegionOp::And && (a.empty() || b.empty() || !a.bounds_.intersects(b.bounds_))) return {};
    if (op == RegionOp::Diff && (a.empty() || b.empty() || !a.bounds_.intersects(b.bounds_))) return a;
    if ((op == RegionOp::Or || op == RegionOp::Xor) && b.empty()) return a;
    if ((op == RegionOp::Or || op == RegionOp::Xor) && a.empty()) return b;
    if (op == RegionOp::And && a.rects_.size() == 1 && a.bounds_.contains(b.bounds_)) return b;
    if (op == RegionOp::And && b.rects_.size() == 1 && b.bounds_.contains(a.bounds_)) return a;

    std::vector<int> ys;
    collectYs(a.rects_, ys);
    collectYs(b.rects_, ys);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Rect> out;
    std::vector<Span> sa, sb, merged;
    size_t ca = 0, cb = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        spansAt(a.rects_, ca, ys[i], sa);
        spansAt(b.rects_, cb, ys[i], sb);
        mergeSpans(sa, sb, op, merged);
        appendBand(out, merged, ys[i], ys[i + 1]);
    }
    Region reg;
    reg.adopt(std::move(out));
    return reg;
}

void Region::adopt(std::vector<Rect>&& banded) {
    // Coalesce: a band whose spans equal those of the band right above it (touching) extends it.
    std::vector<Rect> out;
    out.reserve(banded.size());
    size_t prevStart = 0, prevEnd = 0;  // the previous band in `out`
    size_t i = 0;
    while (i < banded.size()) {
        size_t j = i;
        while (j < banded.size() && banded[j].top == banded[i].top) ++j;
        const size_t n = j - i;
        bool same = prevEnd > prevStart && prevEnd - prevStart == n && out[prevStart].bottom == banded[i].top &&
                    out[prevStart].bottom - out[prevStart].top > 0;
        for (size_t k = 0; same && k < n; ++k)
            same = out[prevStart + k].left == banded[i + k].left && out[prevStart + k].right == banded[i + k].right;
        if (same) {
            for (size_t k = 0; k < n; ++k) out[prevStart + k].bottom = banded[i + k].bottom;
        } else {
            prevStart = out.size();
            out.insert(out.end(), banded.begin() + static_cast<long>(i), banded.begin() + static_cast<long>(j));
            prevEnd = out.size();
        }
        i = j;
    }
    rects_ = std::move(out);
    bounds_ = {};
    for (const Rect& r : rects_) bounds_ = bounds_.unite(r);
}

Region Region::intersect(const Rect& r) const { return combine(*this, Region(r), RegionOp::And); }

void Region::offset(int dx, int dy) {
    for (Rect& r : rects_) r = r.offset(dx, dy);
    if (!rects_.empty()) bounds_ = bounds_.offset(dx, dy);
}

bool Region::contains(Point p) const {
    if (!bounds_.contains(p)) return false;
    auto it = std::partition_point(rects_.begin(), rects_.end(), [&](const Rect& r) { return r.bottom <= p.y; });
    for (; it != rects_.end() && it->top <= p.y; ++it)
        if (it->contains(p)) return true;
    return false;
}

bool Region::intersects(const Rect& r) const {
    if (!bounds_.intersects(r)) return false;
    auto it = std::partition_point(rects_.begin(), rects_.end(), [&](const Rect& q) { return q.bottom <= r.top; });
    for (; it != rects_.end() && it->top < r.bottom; ++it)
        if (it->intersects(r)) return true;
    return false;
}

bool Region::containsRect(const Rect& r) const {
    if (r.empty()) return false;
    return (Region(r) - *this).empty();
}

std::vector<uint8_t> Region::toData() const {
    auto put = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    };
    std::vector<uint8_t> v;
    v.reserve(32 + rects_.size() * 16);
    put(v, 32);
    put(v, 1);
    put(v, static_cast<uint32_t>(rects_.size()));
    put(v, static_cast<uint32_t>(rects_.size() * 16));
    for (int c : {bounds_.left, bounds_.top, bounds_.right, bounds_.bottom}) put(v, static_cast<uint32_t>(c));
    for (const Rect& r : rects_)
        for (int c : {r.left, r.top, r.right, r.bottom}) put(v, static_cast<uint32_t>(c));
    return v;
}

Region Region::fromData(std::span<const uint8_t> data) {
    auto get = [&](size_t off) {
        uint32_t x;
        std::memcpy(&x, data.data() + off, 4);
        return x;
    };
    if (data.size() < 32) throw std::invalid_argument("Region data is shorter than its header");
    const uint32_t headerSize = get(0), type = get(4), count = get(8);
    if (headerSize != 32 || type != 1) throw std::invalid_argument("Region data has an unknown header");
    if (count > (data.size() - 32) / 16) throw std::invalid_argument("Region data is shorter than its rectangle count");
    std::vector<Rect> rects(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t o = 32 + size_t{i} * 16;
        rects[i] = {static_cast<int>(get(o)), static_cast<int>(get(o + 4)), static_cast<int>(get(o + 8)),
                    static_cast<int>(get(o + 12))};
    }
    return fromRects(rects);
}

}  // namespace gfx
