#pragma once
// Hue rotation of skin pixels and colours. The hue is measured in 1/255 of a turn; the pixel goes
// through hue/saturation/lightness and back, so greys stay grey and lightness is kept.
#include "skin/SePixel.h"

namespace se {

// The pixel with its hue turned by `delta` (any integer; one turn is 255), opaque. Rounding is
// to nearest with ties to even.
Pixel RotateHue(Pixel pixel, int delta);
// The same for a colour reference ($00BBGGRR); the result is a plain RGB colour.
COLORREF RotateHueColor(COLORREF color, int delta);

}  // namespace se
