#include "tools/mkskin/SkinPainter.h"

#include <algorithm>
#include <cmath>

namespace mkskin {

namespace {

constexpr uint32_t kKey = 0x007F007F;

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Steel never comes near the two key colours; keep a painted pixel from landing within 5 of
// them (the loader would turn it see-through).
uint32_t opaque(Rgb c) {
    uint8_t r = channel(c.r), g = channel(c.g), b = channel(c.b);
    const auto near = [&](int kr, int kg, int kb) {
        return std::abs(r - kr) < 6 && std::abs(g - kg) < 6 && std::abs(b - kb) < 6;
    };
    if (near(127, 0, 127) || near(255, 0, 255)) g = static_cast<uint8_t>(g + 8);
    return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

}  // namespace

float noise(uint32_t seed, int i) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(i) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFF) / 32767.5f - 1.0f;
}

Rgb ramp(std::initializer_list<Rgb> stops, float t) {
    const std::vector<Rgb> s(stops);
    if (s.size() == 1) return s[0];
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(s.size() - 1);
    const size_t i = std::min(static_cast<size_t>(t), s.size() - 2);
    return s[i].mix(s[i + 1], t - static_cast<float>(i));
}

Pixmap::Pixmap(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), kKey) {}

void Pixmap::set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = opaque(c);
}

void Pixmap::key(int x, int y) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = kKey;
}

bool Pixmap::isKey(int x, int y) const {
    return x < 0 || y < 0 || x >= w_ || y >= h_ || px_[static_cast<size_t>(y * w_ + x)] == kKey;
}

Rgb Pixmap::get(int x, int y) const {
    if (isKey(x, y)) return {};
    const uint32_t p = px_[static_cast<size_t>(y * w_ + x)];
    return {float((p >> 16) & 255), float((p >> 8) & 255), float(p & 255)};
}

void Pixmap::tint(int x, int y, Rgb c, float a) {
    if (!isKey(x, y)) set(x, y, get(x, y).mix(c, a));
}

void Pixmap::fill(Box b, Rgb c) {
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x) set(x, y, c);
}

void Pixmap::keyFill(Box b) {
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x) key(x, y);
}

void Pixmap::vertical(Box b, const std::function<Rgb(float)>& shade) {
    for (int y = b.y; y < b.bottom(); ++y) {
        const Rgb c = shade(b.h > 1 ? float(y - b.y) / float(b.h - 1) : 0.0f);
        for (int x = b.x; x < b.right(); ++x) set(x, y, c);
    }
}

void Pixmap::horizontal(Box b, const std::function<Rgb(float)>& shade) {
    for (int x = b.x; x < b.right(); ++x) {
        const Rgb c = shade(b.w > 1 ? float(x - b.x) / float(b.w - 1) : 0.0f);
        for (int y = b.y; y < b.bottom(); ++y) set(x, y, c);
    }
}

void Pixmap::frame(Box b, Rgb c) {
    hline(b.x, b.right(), b.y, c);
    hline(b.x, b.right(), b.bottom() - 1, c);
    vline(b.x, b.y, b.bottom(), c);
    vline(b.right() - 1, b.y, b.bottom(), c);
}

void Pixmap::hline(int x0, int x1, int y, Rgb c) {
    for (int x = x0; x < x1; ++x) set(x, y, c);
}

void Pixmap::vline(int x, int y0, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y) set(x, y, c);
}

void Pixmap::brushRows(Box b, uint32_t seed, float amount) {
    for (int y = b.y; y < b.bottom(); ++y) {
        const float d = noise(seed, y) * amount;
        for (int x = b.x; x < b.right(); ++x)
            if (!isKey(x, y)) set(x, y, get(x, y) + d);
    }
}

void Pixmap::brushColumns(Box b, uint32_t seed, float amount) {
    for (int x = b.x; x < b.right(); ++x) {
        const float d = noise(seed, x) * amount;
        for (int y = b.y; y < b.bottom(); ++y)
            if (!isKey(x, y)) set(x, y, get(x, y) + d);
    }
}

namespace {

// Signed distance from a pixel centre to a rounded rectangle (negative inside).
float roundDistance(const Box& b, float r, float px, float py) {
    const float cx = b.x + b.w / 2.0f, cy = b.y + b.h / 2.0f;
    const float hx = b.w / 2.0f - r, hy = b.h / 2.0f - r;
    const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

void Pixmap::roundShape(Box b, float radius, Rgb rim) {
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x) {
            const float d = roundDistance(b, radius, x + 0.5f, y + 0.5f);
            if (d > -0.35f)
                key(x, y);
            else if (d > -1.35f)
                set(x, y, rim);
        }
}

void Pixmap::discShape(Box b, Rgb rim) {
    const float cx = b.x + b.w / 2.0f, cy = b.y + b.h / 2.0f, rx = b.w / 2.0f, ry = b.h / 2.0f;
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
            if (d > -0.35f)
                key(x, y);
            else if (d > -1.35f)
                set(x, y, rim);
        }
}

void Pixmap::art(int x, int y, const std::vector<std::string>& rows, Rgb c, Rgb outline) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            const char ch = rows[j][i];
            if (ch == '#') set(x + static_cast<int>(i), y + static_cast<int>(j), c);
            if (ch == 'o') set(x + static_cast<int>(i), y + static_cast<int>(j), outline);
        }
}

void Pixmap::blit(const Pixmap& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) {
            const int tx = x + i, ty = y + j;
            if (tx >= 0 && ty >= 0 && tx < w_ && ty < h_)
                px_[static_cast<size_t>(ty * w_ + tx)] = src.px_[static_cast<size_t>(j * src.w_ + i)];
        }
}

}  // namespace mkskin
