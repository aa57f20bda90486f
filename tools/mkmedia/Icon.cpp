#include "tools/mkmedia/Icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/sys/CursorFile.h"
#include "tools/mkmedia/Cursors.h"
#include "tools/mkmedia/Style.h"
#include "tools/mkmedia/Typeface.h"

namespace media {

using namespace style;

namespace {

void le16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
}
void le32(std::vector<uint8_t>& v, uint32_t x) {
    le16(v, x & 0xFFFF);
    le16(v, x >> 16);
}

}  // namespace

Canvas paintIcon(int s) {
    Canvas c(s, s);
    const double k = s / 48.0;  // the design is drawn on a 48-pixel grid
    // At 16 pixels every line must land on whole pixels to stay sharp: a one-pixel margin and rim.
    const double margin = s <= 16 ? 0.0 : 1.5 * k;
    const double side = s - 2 * margin;
    const double radius = side * 0.24;
    const double rim = std::max(1.0, 2.2 * k);

    Path square;
    square.roundRect(margin, margin, side, side, radius);
    const Mask body = c.mask(square);
    c.paint(body, nightShader({s * 0.5, s * 0.36}, s * 0.78));
    // A faint glow behind the sign, as the intro's title has.
    if (s >= 32) {
        Canvas halo(s, s);
        halo.fill(Path().circle(s * 0.5, s * 0.48, s * 0.26), Rgba::hex(0x8fa2ff));
        c.paint(halo.alphaMask().blurred(s * 0.09), Rgba::hex(0x7f93ff), 0.35f);
    }
    Path ring;
    ring.roundRect(margin, margin, side, side, radius);
    ring.roundRectHole(margin + rim, margin + rim, side - 2 * rim, side - 2 * rim, std::max(0.0, radius - rim));
    c.paint(c.mask(ring), goldShader(margin, s - margin));

    // The gold question mark, centred on the square.
    const Typeface& face = Typeface::rounded();
    const double size = s * (s <= 16 ? 0.95 : 0.78);
    const double baseline = s * 0.5 + face.capHeight(size) * 0.5;
    Lettering sign;
    sign.fill = goldShader(baseline - face.capHeight(size), baseline);
    sign.rim = Rgba::hex(0x140c2e);
    sign.rimWidth = s <= 16 ? 0 : 1.2 * k;
    sign.shadow = {0, 0, 0.02f, s <= 16 ? 0.0f : 0.55f};
    sign.shadowBlur = 1.6 * k;
    sign.shadowDy = 1.4 * k;
    sign.highlight = s <= 16 ? 0 : 0.45f;
    drawLettering(c, face.centred("?", size, s * 0.5, baseline), sign);
    return c;
}

std::vector<uint8_t> iconFile(const std::vector<Canvas>& pictures) {
    if (pictures.empty() || pictures.size() > 255) throw std::runtime_error("an icon file holds 1 to 255 pictures");
    // Each picture's bitmap is what the cursor writer puts after its one directory entry.
    constexpr size_t kCursorHeader = 6 + 16;
    std::vector<std::vector<uint8_t>> images;
    for (const Canvas& p : pictures) {
        std::vector<uint8_t> cur = sys::writeCursor(straightAlphaSurface(p), {0, 0});
        images.emplace_back(cur.begin() + kCursorHeader, cur.end());
    }
    std::vector<uint8_t> v;
    le16(v, 0);
    le16(v, 1);  // icon
    le16(v, static_cast<uint32_t>(pictures.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        v.push_back(static_cast<uint8_t>(pictures[i].width() & 0xFF));  // 256 is written as 0
        v.push_back(static_cast<uint8_t>(pictures[i].height() & 0xFF));
        v.push_back(0);  // not a palette image
        v.push_back(0);
        le16(v, 1);   // planes
        le16(v, 32);  // bits per pixel
        le32(v, static_cast<uint32_t>(images[i].size()));
        le32(v, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::vector<uint8_t>& img : images) v.insert(v.end(), img.begin(), img.end());
    return v;
}

std::vector<uint8_t> programIconFile() {
    std::vector<Canvas> pictures;
    for (int size : kIconSizes) pictures.push_back(paintIcon(size));
    return iconFile(pictures);
}

}  // namespace media
