#pragma once
// The program's icon, "quizarium.ico": a gold question mark on the night indigo of the intro in
// a rounded square with a gold rim, painted afresh at 16, 32 and 48 pixels (not scaled from one
// picture), 32-bit with alpha.
#include <cstdint>
#include <vector>

#include "tools/mkmedia/Canvas.h"

namespace media {

inline constexpr const char* kIconFileName = "quizarium.ico";
inline constexpr int kIconSizes[] = {16, 32, 48};

// The icon at `size` pixels a side.
Canvas paintIcon(int size);

// The .ico file: one 32-bit entry per picture (square, 1 to 256 pixels a side), in the order given.
std::vector<uint8_t> iconFile(const std::vector<Canvas>& pictures);

// The three sizes, painted and packed.
std::vector<uint8_t> programIconFile();

}  // namespace media
