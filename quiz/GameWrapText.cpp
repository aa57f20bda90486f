#include "quiz/GameWrapText.h"

#include "framework/Canvas.h"
#include "platform/gfx/TextFlags.h"

namespace {

constexpr int kMargin = 6;

// The text's extent as the canvas's text-extent calculation gives it: CR LF starts a line, nothing
// else breaks one.
TSize measure(TCanvas* canvas, const char* text, size_t count) {
    if (count == 0) return TSize{0, 0};
    TRect r(0, 0, 0, 0);
    canvas->DrawText(r, std::string_view(text, count), DT_CALCRECT | DT_NOPREFIX);
    return TSize{r.right - r.left, r.bottom - r.top};
}

}  // namespace

int WrapText(TCanvas* Canvas, const TRect& Rect, AnsiString& Text) {
    const int w = Rect.right - Rect.left;
    AnsiString out;
    // The loop runs while the rest plus the margin reaches the width (a rest of exactly that width
    // is broken once more). An empty rest ends it too, so a width narrower than one character
    // cannot loop for ever: every line then takes at least one character.
    while (!Text.empty() && measure(Canvas, Text.data(), Text.size()).cx + kMargin >= w) {
        // The longest prefix whose width plus the margin stays within the width. Wider prefixes are
        // never narrower, so a binary search finds the same prefix as trying them longest first.
        size_t lo = 1, hi = Text.size(), n = 1;
        while (lo <= hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (measure(Canvas, Text.data(), mid).cx + kMargin <= w) {
                n = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        AnsiString line = Text.substr(0, n);
        if (line.find(' ') != AnsiString::npos) {
            while (line.back() != ' ') line.pop_back();
        }
        Text.erase(0, line.size());
        out += line;
        out += "\r\n";
    }
    Text = out + Text;
    return measure(Canvas, Text.data(), Text.size()).cy;
}
