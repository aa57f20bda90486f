#include "framework/Icon.h"

#include <cstring>

#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/Stream.h"
#include "platform/sys/CursorFile.h"

QUIZ_CLASS_INFO(TIcon) {}

namespace {
// The size of the small image a caption or a menu shows.
constexpr int kSmallSize = 16;
}  // namespace

TIcon::TIcon() {
    TGraphic::SetTransparent(true);
}

void TIcon::Assign(TPersistent* source) {
    if (!source) {
        image_.reset();
        small_.reset();
        handle_ = HICON();
        Changed();
        return;
    }
    if (auto* icon = dynamic_cast<TIcon*>(source)) {
        if (icon == this) return;
        image_ = icon->image_;  // pixels are never written in place, so sharing them is safe
        small_ = icon->small_;
        handle_ = icon->handle_;
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TIcon::SetWidth(int) {
    throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::SetHeight(int) {
    throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::LoadFromSurface(const gfx::Surface& image) {
    small_.reset();
    if (image.width() <= 0 || image.height() <= 0) {
        image_.reset();
    } else {
        auto copy = std::make_shared<gfx::Surface>(image.width(), image.height(), gfx::PixelFormat::Rgb32);
        gfx::convertCopy(image, image.bounds(), *copy, {0, 0});
        if (image.format() == gfx::PixelFormat::Rgb32)
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(copy->scanLine(y), image.scanLine(y), static_cast<size_t>(image.width()) * 4);
        image_ = std::move(copy);
    }
    Changed();
}

void TIcon::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> data = ReadStreamRest(stream);
    // An icon file differs from a cursor file only in its type word and in what the hot-spot
    // fields mean, so the cursor reader serves both.
    if (data.size() >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0) data[2] = 2;
    try {
        sys::CursorImage img = sys::parseCursor(data);
        LoadFromSurface(img.image);
        sys::CursorImage small = sys::parseCursor(data, kSmallSize);
        if (small.image.width() == kSmallSize && small.image.height() == kSmallSize)
            small_ = std::make_shared<gfx::Surface>(std::move(small.image));
    } catch (const sys::CursorError& e) {
        throw EInvalidGraphic(AnsiString("Icon: ") + e.what());
    }
}

void TIcon::SaveToStream(TStream& stream) const {
    if (!image_) return;
    std::vector<uint8_t> data = sys::writeCursor(*image_, {0, 0});
    data[2] = 1;
    // In an icon directory the hot-spot words are the plane count and the bit depth.
    data[6 + 4] = 1;
    data[6 + 5] = 0;
    data[6 + 6] = 32;
    data[6 + 7] = 0;
    stream.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
}

void TIcon::Draw(TCanvas* canvas, const TRect& rect) {
    if (!image_ || rect.empty()) return;
    // Blend over what is there: read the area back, mix in memory, put it back.
    TBitmap back;
    back.SetPixelFormat(pf32bit);
    back.SetSize(rect.width(), rect.height());
    HDC dst = canvas->Handle();
    BitBlt(back.Canvas()->Handle(), 0, 0, rect.width(), rect.height(), dst, rect.left, rect.top, SRCCOPY);
    const int w = rect.width(), h = rect.height();
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(back.ScanLine(y));
        const uint8_t* src = image_->scanLine(y * image_->height() / h);
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = src + (x * image_->width() / w) * 4;
            uint8_t* d = row + x * 4;
            const int a = s[3];
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        }
    }
    BitBlt(dst, rect.left, rect.top, w, h, back.Canvas()->Handle(), 0, 0, SRCCOPY);
}
