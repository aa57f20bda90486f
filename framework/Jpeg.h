#pragma once
// TJPEGImage: a JPEG picture. It keeps the compressed data it was loaded from (so saving writes
// the same bytes back) and decodes them into a bitmap the first time it is drawn or its pixels are
// asked for. Its size comes from the frame header without decoding. Assigning a bitmap compresses
// it at CompressionQuality.
#include <cstdint>
#include <vector>

#include "framework/Bitmap.h"

QUIZ_ENUM(TJPEGPixelFormat, jf24Bit, jf8Bit);
QUIZ_ENUM(TJPEGScale, jsFullSize, jsHalf, jsQuarter, jsEighth);
QUIZ_ENUM(TJPEGPerformance, jpBestQuality, jpBestSpeed);

// Raised for data that is not a JPEG picture (with the decoder's reason).
QUIZ_DECLARE_EXCEPTION(EJPEG, EInvalidGraphic);

class TJPEGImage : public TGraphic {
    QUIZ_CLASS(TJPEGImage, TGraphic);

public:
    TJPEGImage();
    ~TJPEGImage() override;
    void Assign(TPersistent* source) override;

    bool Empty() const override { return data_.empty() && !bitmap_; }
    // The size the picture is drawn at (after Scale).
    int Width() const override;
    int Height() const override;
    void SetWidth(int) override;
    void SetHeight(int) override;

    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int quality);
    bool Grayscale() const { return grayscale_; }
    void SetGrayscale(bool value);
    TJPEGPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TJPEGPixelFormat format);
    TJPEGScale Scale() const { return scale_; }
    void SetScale(TJPEGScale scale);
    TJPEGPerformance Performance() const { return performance_; }
    void SetPerformance(TJPEGPerformance value) { performance_ = value; }
    bool Smoothing() const { return smoothing_; }
    void SetSmoothing(bool value) { smoothing_ = value; }
    bool ProgressiveDisplay() const { return progressiveDisplay_; }
    void SetProgressiveDisplay(bool value) { progressiveDisplay_ = value; }

    // Decodes the data into the bitmap when that has not been done yet.
    void DIBNeeded();
    // Compresses the bitmap when there is no data (a picture made from a bitmap).
    void JPEGNeeded();
    void Compress() { JPEGNeeded(); }
    // The decoded pixels (decoded on demand); owned by the picture.
    TBitmap* Bitmap();
    const std::vector<uint8_t>& Data() const { return data_; }

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
    // Stored data: the byte count (4 bytes), then the JPEG data.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) const override;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;
    void AssignTo(TPersistent* dest) override;

private:
    void setData(std::vector<uint8_t> data);
    void freeBitmap();

    std::vector<uint8_t> data_;
    int width_ = 0, height_ = 0;  // of the data, full size
    TOwned<TBitmap> bitmap_;
    int quality_ = 90;
    bool grayscale_ = false;
    TJPEGPixelFormat pixelFormat_ = jf24Bit;
    TJPEGScale scale_ = jsFullSize;
    TJPEGPerformance performance_ = jpBestQuality;
    bool smoothing_ = true;
    bool progressiveDisplay_ = false;
};
