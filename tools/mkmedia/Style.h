#pragma once
// The one look of the media set: its colours and the few treatments every painter shares
// (gilded lettering, soft shadows, gold rims), so the pictures read as one family.
#include "tools/mkmedia/Canvas.h"
#include "tools/mkmedia/Typeface.h"

namespace media::style {

// Night indigo of the intro, the About logo and the medallions.
inline constexpr Rgba kIndigoDeep = Rgba::hex(0x111a3e);
inline constexpr Rgba kIndigo = Rgba::hex(0x2b3c8c);
inline constexpr Rgba kIndigoLight = Rgba::hex(0x4a62c4);
// Gold of rims and titles.
inline constexpr Rgba kGoldPale = Rgba::hex(0xfff4c2);
inline constexpr Rgba kGold = Rgba::hex(0xf2c14e);
inline constexpr Rgba kGoldDeep = Rgba::hex(0xb07a1a);
inline constexpr Rgba kGoldDark = Rgba::hex(0x6e4a0c);
inline constexpr Rgba kCream = Rgba::hex(0xfff7e3);
inline constexpr Rgba kInk = Rgba::hex(0x1d2440);
// The light screen background.
inline constexpr Rgba kIvory = Rgba::hex(0xfcf8ee);
inline constexpr Rgba kPowder = Rgba::hex(0xc3d2ec);

// Vertical gold ramp between two y positions (bright top, deep bottom).
Shader goldShader(double top, double bottom);
// Indigo night sky: a radial ramp around a centre.
Shader nightShader(Vec2 centre, double radius);

// Lettering with a dark rim, a soft drop shadow and a fill.
struct Lettering {
    Shader fill;
    Rgba rim = kInk;
    double rimWidth = 0;  // pixels; 0 for none
    Rgba shadow = {0, 0, 0, 0.45f};
    double shadowBlur = 3;
    double shadowDy = 3;
    float highlight = 0;  // strength of a pale sheen over the upper half of the letters
};
void drawLettering(Canvas& canvas, const Path& glyphs, const Lettering& look);

// Sun rays from a centre: `count` soft wedges of white fading with the distance.
void drawRays(Canvas& canvas, Vec2 centre, int count, double radius, float strength, double turn = 0);

// Sparkles: small soft stars scattered by a seed inside a rectangle.
void drawSparkles(Canvas& canvas, double x, double y, double w, double h, int count, uint32_t seed, float strength);

// A gold ring (annulus) with a bevel.
void drawGoldRing(Canvas& canvas, Vec2 centre, double outer, double inner);

// A topic's emblem in a round medallion with a gold ring.
void drawMedallion(Canvas& canvas, int topic, Vec2 centre, double radius);
// A thin horizontal gold rule fading at both ends, with a diamond near each end.
void drawRule(Canvas& canvas, double x0, double x1, double y, float opacity);

// Darker corners.
void vignette(Canvas& canvas, float strength);
// Fine film grain of the given amplitude (0..1 of full scale).
void grain(Canvas& canvas, float amplitude, uint32_t seed);

}  // namespace media::style
