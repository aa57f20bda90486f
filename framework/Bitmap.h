#pragma once
// TBitmap: a picture of pixels in one of the device-independent formats (1, 4, 8, 15, 16, 24,
// 32 bits, or the screen's own format), kept as a bottom-up DIB section like the platform's
// bitmaps: ScanLine(0) is the top row and rows follow each other downwards in memory, so the
// address step from one row to the next is negative. The bitmap has a canvas on a memory context,
// loads and saves BMP streams and bitmap resources, and draws itself opaque or with a
// transparent colour (by default the colour of its bottom-left pixel).
#include <memory>

#include "framework/Graphic.h"
#include "platform/gfx/Surface.h"
#include "platform/sys/PeModule.h"

QUIZ_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom);
QUIZ_ENUM(TTransparentMode, tmAuto, tmFixed);
QUIZ_ENUM(TBitmapHandleType, bmDIB, bmDDB);

class TBitmap : public TGraphic {
    QUIZ_CLASS(TBitmap, TGraphic);

public:
    TBitmap();
    ~TBitmap() override;
    void Assign(TPersistent* source) override;

    bool Empty() const override { return !surface_; }
    int Width() const override { return surface_ ? surface_->width() : 0; }
    int Height() const override { return surface_ ? surface_->height() : 0; }
    void SetWidth(int width) override { SetSize(width, Height()); }
    void SetHeight(int height) override { SetSize(Width(), height); }
    // Keeps the pixels that still fit, top-left aligned; new pixels are black (zero).
    void SetSize(int width, int height) override;

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // Converts the pixels to the new format (into a palette: the nearest entry).
    void SetPixelFormat(TPixelFormat format);
    bool Monochrome() const { return Format() == gfx::PixelFormat::Mono1; }
    void SetMonochrome(bool value);
    TBitmapHandleType HandleType() const { return pixelFormat_ == pfDevice ? bmDDB : bmDIB; }
    void SetHandleType(TBitmapHandleType type);

    // The bitmap's platform handle, made (empty, 0 x 0 pixels have none) on demand. The handle
    // stays the bitmap's: it is deleted with the bitmap or when the picture changes size or
    // format.
    HBITMAP Handle() const;
    bool HandleAllocated() const { return bool(handle_); }
    // Takes a platform bitmap over (the bitmap deletes it later); its pixels become this picture.
    void SetHandle(HBITMAP bitmap);
    // Gives the handle away: the caller deletes it; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();

    // The canvas that draws on the bitmap (made on first use).
    TCanvas* Canvas();
    // The pixels of row `row` (0 = top). EInvalidGraphicOperation "Scan line index out of range"
    // outside 0 .. Height-1.
    void* ScanLine(int row);
    const void* ScanLine(int row) const;
    // Row size in bytes (rows are padded to 32 bits).
    int BytesPerScanLine() const { return surface_ ? surface_->stride() : 0; }
    // The pixels themselves, for code that reads or writes them in bulk.
    gfx::Surface* Surface() const { return surface_.get(); }

    bool Transparent() const override { return TGraphic::Transparent(); }
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode);

    HPALETTE Palette() const override;
    void SetPalette(HPALETTE palette) override;

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
    // Stored data: the BMP file's size (4 bytes), then the file.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) const override;
    // A bitmap resource (RT_BITMAP) of a loaded module, by name or id. A resource that does not
    // exist raises EResNotFound "Resource <name> not found"; a damaged one EInvalidGraphic.
    void LoadFromResourceName(HINSTANCE instance, const AnsiString& name);
    void LoadFromResourceID(HINSTANCE instance, int id);
    // The pixels of a surface (any format; the bitmap takes its format and palette).
    void LoadFromSurface(const gfx::Surface& surface);

    // Releases the canvas's context; the pixels stay.
    void Dormant();
    void FreeImage() {}

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;
    void Changed() override;

private:
    class TBitmapCanvas;
    gfx::PixelFormat Format() const;
    // Replaces the pixels (null: empty) and drops the old handle.
    void setSurface(std::shared_ptr<gfx::Surface> surface);
    std::shared_ptr<gfx::Surface> newSurface(int width, int height, gfx::PixelFormat format) const;
    void loadDib(const void* data, size_t size);

    std::shared_ptr<gfx::Surface> surface_;
    TPixelFormat pixelFormat_ = pfDevice;
    TTransparentMode transparentMode_ = tmAuto;
    TColor transparentColor_ = clDefault;
    mutable HBITMAP handle_;
    mutable HPALETTE palette_;
    TOwned<TCanvas> canvas_;
};

// The pixel format of the screen's bitmaps (pfDevice pictures are made in it).
gfx::PixelFormat ScreenPixelFormat();
