#pragma once
// One frame of a window animation: the window image brought onto a work image (which holds the
// background) as far as the effect has got at progress P. The buffers live as long as the
// composer, so a whole animation allocates them once.
//
// Mask effects and the bitmap wipe fill a mask of W x H cells, W = width / Resolution /
// TileCount + 1 (H likewise); with a rotation they fill a second buffer with W and H swapped,
// which is turned into the mask (krRotate90 brings the buffer's left edge to the bottom,
// krRotate180 to the right, krRotate270 to the top). Every cell covers Resolution x Resolution
// pixels and the mask repeats every W * Resolution pixels across and down. Offset maps are turned
// the same way. Direct effects draw by themselves.
#include <cstdint>
#include <vector>

#include "skin/SePixel.h"
#include "skin/se_effect.h"

namespace se {

class TseFrameComposer {
public:
    // Item null: the bitmap wipe, with Settings.Bitmap() as its map (an empty map is all black).
    TseFrameComposer(const TseAnimationRec& Settings, const TseProcItem* Item, const TseBitmap& Window);

    int MaskWidth() const { return w_; }
    int MaskHeight() const { return h_; }
    // The mask as the last frame left it (mask effects and the bitmap wipe).
    const std::vector<uint8_t>& Mask() const { return mask_; }

    // Draws the window over Work for progress P (0..100).
    void Compose(TseBitmap& Work, int P);

private:
    void fillMask(int P);
    void fillMap(int P);
    void applyMask(TseBitmap& Work);
    void applyMap(TseBitmap& Work);
    // The buffer cell behind mask cell (x, y), and a buffer position back in mask cells.
    void toBuffer(int x, int y, int& u, int& v) const;
    void fromBuffer(int u, int v, int& x, int& y) const;

    const TseAnimationRec& settings_;
    const TseProcItem* item_;
    const TseBitmap& window_;
    TseRotation rotation_;
    int res_, tiles_;
    int w_, h_;    // the mask
    int bw_, bh_;  // the buffer the effect fills (W and H swapped for 90 and 270 degrees)
    std::vector<uint8_t> mask_, turned_, gray_;
    std::vector<TseOffsetCell> map_;
    std::vector<se::Pixel> row_;
    std::vector<int> cellOfColumn_;  // the mask column of each pixel column
};

}  // namespace se
