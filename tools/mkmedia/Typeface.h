#pragma once
// Text as outlines: a font file's glyphs turned into paths at any size, so that lettering is
// filled, outlined and shadowed like every other shape. Fonts come from the Debian font packages
// the setup script installs; a missing one stops the build with the package to install.
#include <memory>
#include <string>
#include <string_view>

#include "tools/mkmedia/Path.h"

struct FT_FaceRec_;

namespace media {

class Typeface {
public:
    // The face of an installed family ("Comfortaa", "DejaVu Serif") with a style ("Bold",
    // "Regular", "Italic"...). Throws std::runtime_error naming `package` when it is missing.
    static const Typeface& get(std::string_view family, std::string_view style, std::string_view package);

    // Common faces of the media set.
    static const Typeface& rounded();       // Comfortaa Bold: titles, the game's informal face
    static const Typeface& roundedLight();  // Comfortaa Regular: subtitles
    static const Typeface& sans();          // DejaVu Sans Bold: small signs
    static const Typeface& serif();         // DejaVu Serif Bold: letters on emblems

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // UTF-8 text laid out from the pen position (x, baseline) at `size` pixels per em, with
    // kerning and extra `tracking` pixels between letters.
    Path text(std::string_view utf8, double size, double x, double baseline, double tracking = 0) const;
    double advance(std::string_view utf8, double size, double tracking = 0) const;
    // Convenience: text centred horizontally on cx.
    Path centred(std::string_view utf8, double size, double cx, double baseline, double tracking = 0) const;
    // Ascender height of capitals (the height of "Н") at that size.
    double capHeight(double size) const;

    const std::string& path() const { return path_; }

private:
    explicit Typeface(const std::string& path);
    std::string path_;
    FT_FaceRec_* face_ = nullptr;
};

}  // namespace media
