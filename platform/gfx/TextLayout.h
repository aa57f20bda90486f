#pragma once
// Laying out text for DrawText: mnemonic prefixes, line breaks, word wrapping, tab expansion and
// ellipses, independent of any device (the caller supplies character advances).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct TextLine {
    std::u32string text;         // the characters to draw
    std::vector<int> x;          // each character's left edge, relative to the line's start
    std::vector<bool> prefixed;  // characters marked by a '&' prefix (underlined)
    int width = 0;               // pen position after the last character
};

struct TextLayoutOptions {
    unsigned format = 0;  // DT_* flags
    int width = 0;        // the rectangle's width, for wrapping and ellipses
    int tabWidth = 64;    // DT_EXPANDTABS: pixels between tab stops
};

// Advance of one character in pixels, character spacing included.
using AdvanceFn = std::function<int(char32_t)>;

// The lines DrawText shows for `text`, in order. An empty text gives no lines.
std::vector<TextLine> layoutText(std::u32string_view text, const TextLayoutOptions& options, const AdvanceFn& advance);

}  // namespace gfx
