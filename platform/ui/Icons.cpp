// The application's icon as the desktop shows it, and the system's default application icon.
#include <algorithm>
#include <memory>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

void SetApplicationIconImage(const gfx::Surface* image) {
    State& s = state();
    if (image && image->width() > 0 && image->height() > 0) {
        auto copy = std::make_shared<gfx::Surface>(image->width(), image->height(), gfx::PixelFormat::Rgb32);
        gfx::convertCopy(*image, image->bounds(), *copy, {0, 0});
        if (image->format() == gfx::PixelFormat::Rgb32)  // keep the alpha byte the conversion drops
            for (int y = 0; y < image->height(); ++y)
                std::copy_n(image->scanLine(y), static_cast<size_t>(image->width()) * 4, copy->scanLine(y));
        s.appIcon = std::move(copy);
    } else {
        s.appIcon.reset();
    }
    for (HWND h : s.topLevels)
        if (Window* w = win(h); w && w->native) backend().setIcon(w->native, s.appIcon.get());
}

gfx::Surface DefaultApplicationIconImage(int size) {
    size = std::clamp(size, 1, 256);
    // A generic window on a 16-unit grid: dark rim, blue title bar with a light button, white body.
    struct Colour {
        uint8_t b, g, r;
    };
    constexpr Colour kRim{0x50, 0x46, 0x3c}, kTitle{0xa5, 0x6e, 0x3a}, kBody{0xf8, 0xf6, 0xf4},
        kButton{0xf0, 0xe8, 0xe0};
    auto colourAt = [&](double x, double y, const Colour*& out) {
        out = nullptr;
        if (x < 1 || x >= 15 || y < 2 || y >= 14) return;
        if (x < 2 || x >= 14 || y < 3 || y >= 13) {
            out = &kRim;
        } else if (y < 5.5) {
            out = (x >= 11 && x < 13 && y >= 3.5 && y < 5) ? &kButton : &kTitle;
        } else if (y < 6) {
            out = &kRim;
        } else {
            out = &kBody;
        }
    };
    gfx::Surface img(size, size, gfx::PixelFormat::Rgb32);
    constexpr int kSub = 4;  // samples per pixel side: soft edges at sizes that are not multiples of 16
    for (int y = 0; y < size; ++y) {
        uint8_t* row = img.scanLine(y);
        for (int x = 0; x < size; ++x) {
            int sum[3] = {0, 0, 0}, hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const double u = (x + (sx + 0.5) / kSub) * 16.0 / size;
                    const double v = (y + (sy + 0.5) / kSub) * 16.0 / size;
                    const Colour* c;
                    colourAt(u, v, c);
                    if (!c) continue;
                    sum[0] += c->b;
                    sum[1] += c->g;
                    sum[2] += c->r;
                    ++hits;
                }
            uint8_t* px = row + x * 4;
            for (int i = 0; i < 3; ++i) px[i] = hits ? static_cast<uint8_t>(sum[i] / hits) : 0;
            px[3] = static_cast<uint8_t>(hits * 255 / (kSub * kSub));
        }
    }
    return img;
}

}  // namespace ui
