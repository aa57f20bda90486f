#include "framework/Jpeg.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "platform/gfx/codecs/ImageError.h"
#include "platform/gfx/codecs/Jpeg.h"

QUIZ_CLASS_INFO(TJPEGImage) {}

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::setData(std::vector<uint8_t> data) {
    if (!data.empty()) {
        try {
            const gfx::Size size = gfx::jpegSize(data);
            if (size.cx <= 0 || size.cy <= 0) throw EJPEG("JPEG: the picture has no pixels");
            width_ = size.cx;
            height_ = size.cy;
        } catch (const gfx::ImageError& e) {
            throw EJPEG(e.what());
        }
    } else {
        width_ = height_ = 0;
    }
    data_ = std::move(data);
    freeBitmap();
    Changed();
}

void TJPEGImage::freeBitmap() {
    bitmap_.reset();
}

int TJPEGImage::Width() const {
    if (!data_.empty()) return (width_ + (1 << scale_) - 1) >> scale_;
    return bitmap_ ? bitmap_->Width() : 0;
}

int TJPEGImage::Height() const {
    if (!data_.empty()) return (height_ + (1 << scale_) - 1) >> scale_;
    return bitmap_ ? bitmap_->Height() : 0;
}

void TJPEGImage::SetWidth(int) {
    throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

void TJPEGImage::SetHeight(int) {
    throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

void TJPEGImage::SetCompressionQuality(int quality) {
    quality_ = std::clamp(quality, 1, 100);
}

void TJPEGImage::SetGrayscale(bool value) {
    if (value == grayscale_) return;
    grayscale_ = value;
    if (!data_.empty()) freeBitmap();
    Changed();
}

void TJPEGImage::SetPixelFormat(TJPEGPixelFormat format) {
    if (format == pixelFormat_) return;
    pixelFormat_ = format;
    if (!data_.empty()) freeBitmap();
    Changed();
}

void TJPEGImage::SetScale(TJPEGScale scale) {
    if (scale == scale_) return;
    scale_ = scale;
    if (!data_.empty()) freeBitmap();
    Changed();
}

void TJPEGImage::DIBNeeded() {
    if (bitmap_ || data_.empty()) return;
    gfx::Surface decoded(1, 1, gfx::PixelFormat::Rgb24);
    try {
        gfx::JpegDecodeOptions options;
        options.format = gfx::PixelFormat::Rgb24;
        decoded = gfx::decodeJpeg(data_, options);
    } catch (const gfx::ImageError& e) {
        throw EJPEG(e.what());
    }
    TOwned<TBitmap> bmp(new TBitmap);
    if (grayscale_) {
        gfx::Surface grey(decoded.width(), decoded.height(), gfx::PixelFormat::Pal8);
        for (size_t i = 0; i < 256; ++i) {
            const auto v = static_cast<uint8_t>(i);
            grey.palette()[i] = {v, v, v, 0};
        }
        for (int y = 0; y < decoded.height(); ++y) {
            const uint8_t* s = decoded.scanLine(y);
            uint8_t* d = grey.scanLine(y);
            for (int x = 0; x < decoded.width(); ++x, s += 3)
                d[x] = static_cast<uint8_t>((s[0] * 29 + s[1] * 150 + s[2] * 77 + 128) >> 8);
        }
        bmp->LoadFromSurface(grey);
    } else {
        bmp->LoadFromSurface(decoded);
        if (pixelFormat_ == jf8Bit) bmp->SetPixelFormat(pf8bit);
    }
    if (scale_ != jsFullSize) {
        TOwned<TBitmap> small(new TBitmap);
        small->SetPixelFormat(bmp->PixelFormat());
        small->SetSize(Width(), Height());
        SetStretchBltMode(small->Canvas()->Handle(), HALFTONE);
        StretchBlt(small->Canvas()->Handle(), 0, 0, small->Width(), small->Height(), bmp->Canvas()->Handle(), 0, 0,
                   bmp->Width(), bmp->Height(), SRCCOPY);
        bmp = std::move(small);
    }
    bmp->Dormant();
    bitmap_ = std::move(bmp);
}

void TJPEGImage::JPEGNeeded() {
    if (!data_.empty() || !bitmap_ || bitmap_->Empty()) return;
    data_ = gfx::encodeJpeg(*bitmap_->Surface(), quality_);
    width_ = bitmap_->Width();
    height_ = bitmap_->Height();
    scale_ = jsFullSize;
}

TBitmap* TJPEGImage::Bitmap() {
    DIBNeeded();
    if (!bitmap_) bitmap_.reset(new TBitmap);
    return bitmap_.get();
}

void TJPEGImage::Assign(TPersistent* source) {
    if (!source) {
        data_.clear();
        width_ = height_ = 0;
        freeBitmap();
        Changed();
        return;
    }
    if (auto* j = dynamic_cast<TJPEGImage*>(source)) {
        if (j == this) return;
        data_ = j->data_;
        width_ = j->width_;
        height_ = j->height_;
        quality_ = j->quality_;
        grayscale_ = j->grayscale_;
        pixelFormat_ = j->pixelFormat_;
        scale_ = j->scale_;
        performance_ = j->performance_;
        smoothing_ = j->smoothing_;
        freeBitmap();
        // A picture made from a bitmap has no data yet: take its pixels instead.
        if (data_.empty() && j->bitmap_) {
            bitmap_.reset(new TBitmap);
            bitmap_->Assign(j->bitmap_.get());
        }
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(source)) {
        data_.clear();
        width_ = height_ = 0;
        scale_ = jsFullSize;
        bitmap_.reset(new TBitmap);
        bitmap_->Assign(b);
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent* dest) {
    if (auto* b = dynamic_cast<TBitmap*>(dest)) {
        DIBNeeded();
        b->Assign(bitmap_.get());
        return;
    }
    TGraphic::AssignTo(dest);
}

void TJPEGImage::LoadFromStream(TStream& stream) {
    setData(ReadStreamRest(stream));
}

void TJPEGImage::SaveToStream(TStream& stream) const {
    const_cast<TJPEGImage*>(this)->JPEGNeeded();
    if (!data_.empty()) stream.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size()));
}

void TJPEGImage::ReadData(TStream& stream) {
    int32_t size = 0;
    stream.ReadBuffer(&size, 4);
    setData(size > 0 ? ReadStreamBytes(stream, size) : std::vector<uint8_t>());
}

void TJPEGImage::WriteData(TStream& stream) const {
    const_cast<TJPEGImage*>(this)->JPEGNeeded();
    const auto size = static_cast<int32_t>(data_.size());
    stream.WriteBuffer(&size, 4);
    if (size) stream.WriteBuffer(data_.data(), size);
}

void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect) {
    DIBNeeded();
    if (bitmap_) canvas->StretchDraw(rect, bitmap_.get());
}
