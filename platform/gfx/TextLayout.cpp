#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cstddef>

#include "platform/gfx/TextFlags.h"

namespace gfx {

namespace {

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

class Layout {
public:
    Layout(const TextLayoutOptions& o, const AdvanceFn& advance)
        : opt_(o), advance_(advance), expandTabs_((o.format & DT_EXPANDTABS) != 0), tab_(std::max(1, o.tabWidth)) {}

    // Pen position after `c` drawn at x.
    int step(char32_t c, int x) const {
        if (c == U'\t' && expandTabs_) return (x / tab_ + 1) * tab_;
        return x + advance_(c);
    }

    TextLine makeLine(std::u32string text, std::vector<bool> prefixed) const {
        TextLine line;
        line.x.resize(text.size());
        int x = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            line.x[i] = x;
            x = step(text[i], x);
        }
        line.width = x;
        line.text = std::move(text);
        line.prefixed = std::move(prefixed);
        return line;
    }

    // "..." appended to the longest prefix that leaves room for it; as many dots as fit when
    // even the dots alone are too wide.
    TextLine endEllipsis(const TextLine& line) const {
        const int dot = advance_(U'.');
        size_t keep = 0;
        for (size_t k = line.text.size(); k > 0; --k) {
            const int end = k < line.text.size() ? line.x[k] : line.width;
            if (end + 3 * dot <= opt_.width) {
                keep = k;
                break;
            }
        }
        std::u32string text = line.text.substr(0, keep);
        std::vector<bool> marks(line.prefixed.begin(), line.prefixed.begin() + static_cast<std::ptrdiff_t>(keep));
        const int dots = keep > 0 || dot <= 0 ? 3 : std::clamp(opt_.width / dot, 0, 3);
        text.append(static_cast<size_t>(dots), U'.');
        marks.resize(text.size(), false);
        return makeLine(std::move(text), std::move(marks));
    }

    // The start of a path replaced by "..." so that its last component stays visible.
    TextLine pathEllipsis(const TextLine& line) const {
        const size_t sep = line.text.find_last_of(U"\\/");
        if (sep == std::u32string::npos) return endEllipsis(line);
        const int dot = advance_(U'.');
        int tail = 0;
        for (size_t i = sep; i < line.text.size(); ++i) tail += advance_(line.text[i]);
        for (size_t k = sep + 1; k-- > 0;) {
            const int end = k < line.text.size() ? line.x[k] : line.width;
            if (end + 3 * dot + tail <= opt_.width) {
                std::u32string text = line.text.substr(0, k) + U"..." + line.text.substr(sep);
                std::vector<bool> marks(line.prefixed.begin(), line.prefixed.begin() + static_cast<std::ptrdiff_t>(k));
                marks.resize(text.size(), false);
                return makeLine(std::move(text), std::move(marks));
            }
        }
        return endEllipsis(line);  // not even the last component fits
    }

    // One paragraph (no line breaks inside) into lines.
    void wrap(const std::u32string& text, const std::vector<bool>& marks, size_t b, size_t e,
              std::vector<TextLine>& out) const {
        const bool wordBreak = (opt_.format & DT_WORDBREAK) != 0 && !(opt_.format & DT_SINGLELINE);
        const bool breakWords = (opt_.format & DT_EDITCONTROL) != 0;
        auto emit = [&](size_t from, size_t to) {
            out.push_back(makeLine(text.substr(from, to - from),
                                   std::vector<bool>(marks.begin() + static_cast<std::ptrdiff_t>(from),
                                                     marks.begin() + static_cast<std::ptrdiff_t>(to))));
        };
        if (b == e || !wordBreak) {
            emit(b, e);
            return;
        }
        size_t start = b;
        while (start < e) {
            int x = 0;
            size_t lastBreak = 0;  // first blank after a word on this line; 0: none yet
            bool overflow = false;
            size_t end = e, next = e;
            for (size_t i = start; i < e; ++i) {
                const char32_t c = text[i];
                if (isBlank(c)) {
                    if (i > start && !isBlank(text[i - 1])) lastBreak = i;
                    if (overflow) {
                        end = next = i;
                        break;
                    }
                } else {
                    const int nx = step(c, x);
                    if (nx > opt_.width && i > start && !overflow) {
                        if (lastBreak > start) {
                            end = next = lastBreak;
                            break;
                        }
                        if (breakWords) {
                            end = next = i;
                            break;
                        }
                        overflow = true;  // one word wider than the line: it stays whole
                    }
                }
                x = step(c, x);
            }
            if (end < e) {
                // A wrapped line loses the blanks at the break.
                while (end > start && isBlank(text[end - 1])) --end;
                while (next < e && isBlank(text[next])) ++next;
            }
            emit(start, end);
            start = next;
        }
    }

private:
    const TextLayoutOptions& opt_;
    const AdvanceFn& advance_;
    bool expandTabs_;
    int tab_;
};

}  // namespace

std::vector<TextLine> layoutText(std::u32string_view source, const TextLayoutOptions& options,
                                 const AdvanceFn& advance) {
    std::vector<TextLine> lines;
    if (source.empty()) return lines;
    const unsigned fmt = options.format;

    // Mnemonic prefixes: "&x" marks x, "&&" is a literal '&', a lone trailing '&' vanishes.
    std::u32string text;
    std::vector<bool> marks;
    text.reserve(source.size());
    marks.reserve(source.size());
    if (fmt & DT_NOPREFIX) {
        text.assign(source);
        marks.assign(text.size(), false);
    } else {
        const bool show = !(fmt & DT_HIDEPREFIX);
        bool markNext = false;
        for (size_t i = 0; i < source.size(); ++i) {
            char32_t c = source[i];
            if (c == U'&') {
                if (i + 1 < source.size() && source[i + 1] == U'&') {
                    ++i;
                } else {
                    markNext = show;
                    continue;
                }
            }
            text += c;
            marks.push_back(markNext);
            markNext = false;
        }
    }

    Layout layout(options, advance);
    if (fmt & DT_SINGLELINE) {
        layout.wrap(text, marks, 0, text.size(), lines);
    } else {
        // CR LF, CR and LF each end a line; a break at the very end adds no empty line.
        size_t b = 0;
        while (b < text.size()) {
            size_t e = b;
            while (e < text.size() && text[e] != U'\r' && text[e] != U'\n') ++e;
            layout.wrap(text, marks, b, e, lines);
            if (e < text.size() && text[e] == U'\r' && e + 1 < text.size() && text[e + 1] == U'\n') ++e;
            b = e + 1;
        }
    }

    if (fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        for (TextLine& line : lines) {
            if (line.width <= options.width) continue;
            line = (fmt & DT_PATH_ELLIPSIS) ? layout.pathEllipsis(line) : layout.endEllipsis(line);
        }
    }
    return lines;
}

}  // namespace gfx
