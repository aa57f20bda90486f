// Pictures in component data ("Data": a class name, then the picture's own data) and pictures
// told apart by their first bytes. Whatever reads must draw and write again.
#include <cstdint>
#include <cstdlib>

#include "framework/Graphics.h"
#include "framework/MemoryStream.h"

namespace {

void exercise(TPicture& picture) {
    TGraphic* g = picture.Graphic();
    if (!g || g->Empty()) return;
    // Decoding a large JPEG is not what this target is about; header sizes are checked instead.
    if (static_cast<int64_t>(g->Width()) * g->Height() > (1 << 16)) return;
    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(8, 8);
    target.Canvas()->StretchDraw(Rect(0, 0, 8, 8), g);
    TMemoryStream out;
    picture.WriteData(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream in;
    in.WriteBuffer(data, static_cast<int64_t>(size));
    try {
        in.SetPosition(0);
        TPicture picture;
        picture.ReadData(in);
        exercise(picture);
    } catch (const Exception&) {
    }
    try {
        // The same bytes without the class name, as a file would hold them.
        in.SetPosition(size > 0 ? 1 + data[0] : 0);
        TPicture picture;
        picture.LoadFromStream(in);
        exercise(picture);
    } catch (const Exception&) {
    }
    return 0;
}
