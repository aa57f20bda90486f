#pragma once
// A device context on a fresh surface for the text tests, with the fonts it selected freed at
// the end, and helpers that find where text left ink.
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Text.h"

namespace gfx::test {

class TextDc {
public:
    explicit TextDc(int w = 200, int h = 60, PixelFormat f = PixelFormat::Rgb32, Point origin = {},
                    const Rect* visible = nullptr)
        : surface(std::make_shared<Surface>(w, h, f)) {
        fillAll(background);
        hdc = Gdi::instance().addDc(DeviceContext::window(
            surface, origin, Region(visible ? *visible : Rect{0, 0, w - origin.x, h - origin.y})));
        dc().state().bkMode = TRANSPARENT;
        dc().state().textColor = ink;
    }
    ~TextDc() {
        Gdi::instance().removeDc(hdc);
        for (HFONT f : fonts_) Gdi::instance().remove(f);
    }
    TextDc(const TextDc&) = delete;
    TextDc& operator=(const TextDc&) = delete;

    DeviceContext& dc() { return *Gdi::instance().dc(hdc); }

    HFONT select(const std::string& face, int height, int weight = 400, bool italic = false) {
        LogFont lf;
        lf.faceName = face;
        lf.height = height;
        lf.weight = weight;
        lf.italic = italic;
        return select(lf);
    }
    HFONT select(const LogFont& lf) {
        HFONT f = CreateFontIndirect(lf);
        fonts_.push_back(f);
        dc().state().font = f;
        return f;
    }

    void fillAll(COLORREF c) {
        for (int y = 0; y < surface->height(); ++y)
            for (int x = 0; x < surface->width(); ++x) surface->setPixel(x, y, c);
        surface->takeDirty();
    }
    // Bounding box (surface coordinates) of every pixel that is no longer the background.
    Rect inkBox() const {
        Rect box;
        for (int y = 0; y < surface->height(); ++y)
            for (int x = 0; x < surface->width(); ++x)
                if (surface->pixel(x, y) != surfaceBackground()) box = box.unite(Rect::fromSize(x, y, 1, 1));
        return box;
    }
    int inkCount() const {
        int n = 0;
        for (int y = 0; y < surface->height(); ++y)
            for (int x = 0; x < surface->width(); ++x) n += surface->pixel(x, y) != surfaceBackground();
        return n;
    }
    COLORREF surfaceBackground() const { return surface->decode(surface->encode(background)); }

    Size extent(const std::string& ansi) {
        Size s;
        GetTextExtentPoint32A(hdc, ansi.data(), static_cast<int>(ansi.size()), &s);
        return s;
    }
    TEXTMETRIC metrics() {
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        return tm;
    }

    COLORREF background = RGB(255, 255, 255);
    COLORREF ink = RGB(0, 0, 0);
    std::shared_ptr<Surface> surface;
    HDC hdc;

private:
    std::vector<HFONT> fonts_;
};

}  // namespace gfx::test
