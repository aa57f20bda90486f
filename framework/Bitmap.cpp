#include "framework/Bitmap.h"

#include <cstring>

#include "framework/ClassBuilder.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/ImageError.h"

QUIZ_CLASS_INFO(TBitmap) {}

// A memory context with the bitmap selected; it follows the bitmap when its pixels are replaced.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
    ~TBitmapCanvas() override { freeContext(); }

    // The bitmap's pixels were replaced: the old handle must leave the context before it goes.
    void bitmapChanging() {
        if (dc_ && gfx::Gdi::instance().dc(dc_)) SelectObject(dc_, gfx::Gdi::instance().defaultBitmap());
    }
    void bitmapChanged() {
        if (dc_ && gfx::Gdi::instance().dc(dc_) && !bitmap_->Empty()) SelectObject(dc_, bitmap_->Handle());
    }
    void freeContext() {
        if (!dc_) return;
        SetHandle(HDC());
        if (gfx::Gdi::instance().dc(dc_)) {
            SelectObject(dc_, gfx::Gdi::instance().defaultBitmap());
            DeleteDC(dc_);
        }
        dc_ = HDC();
    }

protected:
    void CreateHandle() override {
        if (dc_ && !gfx::Gdi::instance().dc(dc_)) dc_ = HDC();
        if (!dc_) {
            dc_ = CreateCompatibleDC(HDC());
            if (!bitmap_->Empty()) SelectObject(dc_, bitmap_->Handle());
        }
        SetHandle(dc_);
    }

private:
    TBitmap* bitmap_;
    HDC dc_;
};

namespace {

gfx::PixelFormat toGfx(TPixelFormat pf) {
    switch (pf) {
        case pf1bit:
            return gfx::PixelFormat::Mono1;
        case pf4bit:
            return gfx::PixelFormat::Pal4;
        case pf8bit:
            return gfx::PixelFormat::Pal8;
        case pf15bit:
            return gfx::PixelFormat::Rgb555;
        case pf16bit:
            return gfx::PixelFormat::Rgb565;
        case pf24bit:
            return gfx::PixelFormat::Rgb24;
        case pf32bit:
            return gfx::PixelFormat::Rgb32;
        default:
            return ScreenPixelFormat();
    }
}

TPixelFormat fromGfx(gfx::PixelFormat f) {
    switch (f) {
        case gfx::PixelFormat::Mono1:
            return pf1bit;
        case gfx::PixelFormat::Pal4:
            return pf4bit;
        case gfx::PixelFormat::Pal8:
            return pf8bit;
        case gfx::PixelFormat::Rgb555:
            return pf15bit;
        case gfx::PixelFormat::Rgb565:
            return pf16bit;
        case gfx::PixelFormat::Rgb24:
            return pf24bit;
        default:
            return pf32bit;
    }
}

// New indexed pictures get the colours a picture of their depth usually has: the sixteen VGA
// colours, or a colour cube with a grey ramp for 256 entries.
void defaultPalette(gfx::Surface& s) {
    if (s.format() == gfx::PixelFormat::Pal4) {
        static constexpr COLORREF vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                             0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                             0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i)
            s.palette()[static_cast<size_t>(i)] = {static_cast<uint8_t>((vga[i] >> 16) & 0xFF),
                                                   static_cast<uint8_t>((vga[i] >> 8) & 0xFF),
                                                   static_cast<uint8_t>(vga[i] & 0xFF), 0};
    } else if (s.format() == gfx::PixelFormat::Pal8) {
        size_t i = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    s.palette()[i++] = {static_cast<uint8_t>(b * 51), static_cast<uint8_t>(g * 51),
                                        static_cast<uint8_t>(r * 51), 0};
        for (int k = 0; i < 256; ++i, ++k) {
            const auto v = static_cast<uint8_t>(k * 255 / 39);
            s.palette()[i] = {v, v, v, 0};
        }
    }
}

}  // namespace

gfx::PixelFormat ScreenPixelFormat() {
    const HDC dc = CreateCompatibleDC(HDC());
    const int bpp = GetDeviceCaps(dc, BITSPIXEL);
    DeleteDC(dc);
    switch (bpp) {
        case 1:
            return gfx::PixelFormat::Mono1;
        case 4:
            return gfx::PixelFormat::Pal4;
        case 8:
            return gfx::PixelFormat::Pal8;
        case 15:
            return gfx::PixelFormat::Rgb555;
        case 16:
            return gfx::PixelFormat::Rgb565;
        case 24:
            return gfx::PixelFormat::Rgb24;
        default:
            return gfx::PixelFormat::Rgb32;
    }
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    canvas_.reset();
    if (handle_) DeleteObject(handle_);
    if (palette_) DeleteObject(palette_);
}

gfx::PixelFormat TBitmap::Format() const {
    return surface_ ? surface_->format() : toGfx(pixelFormat_);
}

std::shared_ptr<gfx::Surface> TBitmap::newSurface(int width, int height, gfx::PixelFormat format) const {
    auto s = std::make_shared<gfx::Surface>(width, height, format, true);
    defaultPalette(*s);
    return s;
}

void TBitmap::setSurface(std::shared_ptr<gfx::Surface> surface) {
    auto* canvas = static_cast<TBitmapCanvas*>(canvas_.get());
    if (canvas) canvas->bitmapChanging();
    if (handle_) DeleteObject(handle_);
    handle_ = HBITMAP();
    if (palette_) DeleteObject(palette_);
    palette_ = HPALETTE();
    surface_ = std::move(surface);
    if (surface_ && (surface_->width() == 0 || surface_->height() == 0)) surface_.reset();
    if (canvas) canvas->bitmapChanged();
}

HBITMAP TBitmap::Handle() const {
    if (!surface_) return HBITMAP();
    if (!handle_ || !gfx::Gdi::instance().bitmap(handle_)) {
        handle_ = gfx::Gdi::instance().addBitmap(surface_);
        // Our pixels are addressable like a DIB section's: GetObject reports them.
        if (gfx::BitmapObject* b = gfx::Gdi::instance().bitmap(handle_)) b->dibSection = true;
    }
    return handle_;
}

void TBitmap::SetHandle(HBITMAP bitmap) {
    gfx::BitmapObject* b = gfx::Gdi::instance().bitmap(bitmap);
    if (!b) {
        setSurface(nullptr);
        Changed();
        return;
    }
    auto* canvas = static_cast<TBitmapCanvas*>(canvas_.get());
    if (canvas) canvas->bitmapChanging();
    if (handle_ && handle_ != bitmap) DeleteObject(handle_);
    if (palette_) DeleteObject(palette_);
    palette_ = HPALETTE();
    handle_ = bitmap;
    surface_ = b->surface;
    if (surface_ && (surface_->width() == 0 || surface_->height() == 0)) surface_.reset();
    if (surface_) pixelFormat_ = fromGfx(surface_->format());
    if (canvas) canvas->bitmapChanged();
    Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
    const HBITMAP h = Handle();
    auto* canvas = static_cast<TBitmapCanvas*>(canvas_.get());
    if (canvas) canvas->bitmapChanging();
    handle_ = HBITMAP();
    surface_.reset();
    if (palette_) DeleteObject(palette_);
    palette_ = HPALETTE();
    return h;
}

TCanvas* TBitmap::Canvas() {
    if (!canvas_) {
        canvas_.reset(new TBitmapCanvas(this));
        canvas_->OnChange = [this](TObject*) { Changed(); };
    }
    return canvas_.get();
}

void TBitmap::Dormant() {
    if (canvas_) static_cast<TBitmapCanvas*>(canvas_.get())->freeContext();
}

void TBitmap::Assign(TPersistent* source) {
    if (!source) {
        setSurface(nullptr);
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(source)) {
        if (b == this) return;
        std::shared_ptr<gfx::Surface> copy;
        if (b->surface_) copy = std::make_shared<gfx::Surface>(*b->surface_);
        pixelFormat_ = b->pixelFormat_;
        transparentMode_ = b->transparentMode_;
        transparentColor_ = b->transparentColor_;
        TGraphic::SetTransparent(b->Transparent());
        setSurface(std::move(copy));
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    std::shared_ptr<gfx::Surface> next;
    if (width > 0 && height > 0) {
        next = newSurface(width, height, Format());
        if (surface_) {
            if (gfx::isIndexed(next->format())) next->palette() = surface_->palette();
            gfx::convertCopy(*surface_, surface_->bounds(), *next, {0, 0});
        }
    }
    setSurface(std::move(next));
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == pfCustom) throw EInvalidGraphicOperation("Invalid pixel format");
    if (format == pixelFormat_ && (!surface_ || surface_->format() == toGfx(format))) return;
    pixelFormat_ = format;
    if (surface_ && surface_->format() != toGfx(format)) {
        auto next = newSurface(surface_->width(), surface_->height(), toGfx(format));
        gfx::convertCopy(*surface_, surface_->bounds(), *next, {0, 0});
        setSurface(std::move(next));
    }
    Changed();
}

void TBitmap::SetMonochrome(bool value) {
    if (value == Monochrome()) return;
    SetPixelFormat(value ? pf1bit : pfDevice);
}

void TBitmap::SetHandleType(TBitmapHandleType type) {
    if (type == HandleType()) return;
    // A device-independent picture keeps its depth; a device one takes the screen's.
    SetPixelFormat(type == bmDDB ? pfDevice : (surface_ ? fromGfx(surface_->format()) : pf24bit));
}

void* TBitmap::ScanLine(int row) {
    if (!surface_ || row < 0 || row >= surface_->height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    // The caller writes pixels: an existing handle already shares them, so nothing to copy.
    return surface_->scanLine(row);
}

const void* TBitmap::ScanLine(int row) const {
    if (!surface_ || row < 0 || row >= surface_->height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    return surface_->scanLine(row);
}

TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
    if (!surface_) return clDefault;
    return surface_->pixel(0, surface_->height() - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    if (color == transparentColor_ && transparentMode_ == (color == clDefault ? tmAuto : tmFixed)) return;
    transparentColor_ = color;
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode == transparentMode_) return;
    if (mode == tmAuto)
        SetTransparentColor(clDefault);
    else
        SetTransparentColor(TransparentColor());
}

HPALETTE TBitmap::Palette() const {
    if (!surface_ || !gfx::isIndexed(surface_->format())) return HPALETTE();
    if (!palette_ || !gfx::Gdi::instance().palette(palette_))
        palette_ = gfx::Gdi::instance().addPalette(surface_->palette());
    return palette_;
}

void TBitmap::SetPalette(HPALETTE palette) {
    const gfx::PaletteObject* p = gfx::Gdi::instance().palette(palette);
    if (!p || !surface_ || !gfx::isIndexed(surface_->format())) return;
    auto& entries = surface_->palette();
    for (size_t i = 0; i < entries.size() && i < p->entries.size(); ++i) entries[i] = p->entries[i];
    if (palette_) DeleteObject(palette_);
    palette_ = HPALETTE();
    surface_->markDirty(surface_->bounds());
    Changed();
}

void TBitmap::LoadFromSurface(const gfx::Surface& surface) {
    std::shared_ptr<gfx::Surface> copy;
    if (surface.width() > 0 && surface.height() > 0) {
        // Kept bottom-up like every bitmap of the framework, whatever the source's row order.
        copy = std::make_shared<gfx::Surface>(surface.width(), surface.height(), surface.format(), true);
        copy->palette() = surface.palette();
        gfx::convertCopy(surface, surface.bounds(), *copy, {0, 0});
    }
    pixelFormat_ = fromGfx(surface.format());
    setSurface(std::move(copy));
    Changed();
}

void TBitmap::LoadFromStream(TStream& stream) {
    const std::vector<uint8_t> data = ReadStreamRest(stream);
    if (data.empty()) {
        setSurface(nullptr);
        Changed();
        return;
    }
    try {
        LoadFromSurface(gfx::decodeBmp(data));
    } catch (const gfx::ImageError& e) {
        throw EInvalidGraphic(e.what());
    } catch (const std::invalid_argument& e) {
        throw EInvalidGraphic(e.what());
    }
}

void TBitmap::loadDib(const void* data, size_t size) {
    try {
        LoadFromSurface(gfx::decodeDib({static_cast<const uint8_t*>(data), size}));
    } catch (const gfx::ImageError& e) {
        throw EInvalidGraphic(e.what());
    } catch (const std::invalid_argument& e) {
        throw EInvalidGraphic(e.what());
    }
}

void TBitmap::SaveToStream(TStream& stream) const {
    if (!surface_) return;
    const std::vector<uint8_t> bytes = gfx::encodeBmp(*surface_);
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TBitmap::ReadData(TStream& stream) {
    int32_t size = 0;
    stream.ReadBuffer(&size, 4);
    if (size <= 0) {
        setSurface(nullptr);
        Changed();
        return;
    }
    const std::vector<uint8_t> data = ReadStreamBytes(stream, size);
    try {
        LoadFromSurface(gfx::decodeBmp(data));
    } catch (const gfx::ImageError& e) {
        throw EInvalidGraphic(e.what());
    } catch (const std::invalid_argument& e) {
        throw EInvalidGraphic(e.what());
    }
}

void TBitmap::WriteData(TStream& stream) const {
    std::vector<uint8_t> bytes;
    if (surface_) bytes = gfx::encodeBmp(*surface_);
    const auto size = static_cast<int32_t>(bytes.size());
    stream.WriteBuffer(&size, 4);
    if (size) stream.WriteBuffer(bytes.data(), size);
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const AnsiString& name) {
    TResourceStream stream(instance, name, RT_BITMAP);
    loadDib(stream.Memory(), static_cast<size_t>(stream.Size()));
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id) {
    TOwned<TResourceStream> stream(TResourceStream::CreateFromID(instance, id, RT_BITMAP));
    loadDib(stream->Memory(), static_cast<size_t>(stream->Size()));
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
    if (!surface_) return;
    HDC src = Canvas()->Handle();
    HDC dst = canvas->Handle();
    if (Transparent()) {
        const COLORREF key = ColorToRGB(TransparentColor()) & 0xFFFFFF;
        TransparentBlt(dst, rect.left, rect.top, rect.width(), rect.height(), src, 0, 0, Width(), Height(), key);
    } else {
        StretchBlt(dst, rect.left, rect.top, rect.width(), rect.height(), src, 0, 0, Width(), Height(),
                   canvas->CopyMode());
    }
}

void TBitmap::Changed() {
    // Indexed pixels written through ScanLine may have changed the colours a palette reports.
    if (palette_) {
        DeleteObject(palette_);
        palette_ = HPALETTE();
    }
    TGraphic::Changed();
}
