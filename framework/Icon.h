#pragma once
// TIcon: a small picture with its own transparency, as windows show in their caption and system
// menu. It reads icon and cursor files (the image nearest 32 x 32, and the small 16 x 16 one when
// the file has it) and keeps them as 32-bit pixels with straight alpha, which it blends over
// whatever it is drawn on.
#include <memory>

#include "framework/Graphic.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/UserTypes.h"

class TIcon : public TGraphic {
    QUIZ_CLASS(TIcon, TGraphic);

public:
    TIcon();
    void Assign(TPersistent* source) override;

    bool Empty() const override { return !image_; }
    int Width() const override { return image_ ? image_->width() : 0; }
    int Height() const override { return image_ ? image_->height() : 0; }
    void SetWidth(int) override;
    void SetHeight(int) override;
    bool Transparent() const override { return true; }

    // A platform icon the picture stands for, when one was given (the picture keeps its pixels).
    HICON Handle() const { return handle_; }
    void SetHandle(HICON icon) { handle_ = icon; }

    // Pixels with straight alpha in the fourth byte (any 32-bit surface).
    void LoadFromSurface(const gfx::Surface& image);
    const gfx::Surface* Image() const { return image_.get(); }
    // The file's own image of `size` x `size` when it had one (only 16 x 16 is kept), else Image().
    const gfx::Surface* ImageFor(int size) const {
        return small_ && small_->width() == size && small_->height() == size ? small_.get() : image_.get();
    }

    // Icon (type 1) and cursor (type 2) files; EInvalidGraphic for anything else.
    void LoadFromStream(TStream& stream) override;
    // Written as a one-image 32-bit icon file.
    void SaveToStream(TStream& stream) const override;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    std::shared_ptr<gfx::Surface> image_;
    std::shared_ptr<gfx::Surface> small_;
    HICON handle_;
};
