#pragma once
// The text calls of the platform: fonts (CreateFontIndirect, CreateFontA, private font files),
// measuring (GetTextExtentPoint32, GetTextMetrics) and drawing (TextOut, ExtTextOut, DrawText).
// "A" calls take code page 1251 text, "W" calls UTF-16. Text goes through the device context:
// logical coordinates, its clip, its text colour, background colour and mode, text alignment
// and character spacing, and the font selected into it.
#include <cstdint>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Handles.h"
#include "platform/gfx/TextFlags.h"

template <class Char>
struct TextMetricOf {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
    int32_t tmOverhang = 0;
    int32_t tmDigitizedAspectX = 96;
    int32_t tmDigitizedAspectY = 96;
    Char tmFirstChar = 0;
    Char tmLastChar = 0;
    Char tmDefaultChar = 0;
    Char tmBreakChar = 0;
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    uint8_t tmStruckOut = 0;
    uint8_t tmPitchAndFamily = 0;
    uint8_t tmCharSet = 0;
};
using TEXTMETRICA = TextMetricOf<uint8_t>;
using TEXTMETRICW = TextMetricOf<char16_t>;
using TEXTMETRIC = TEXTMETRICA;

// Fonts. The face name of CreateFontA is code page 1251 (LogFont keeps UTF-8).
HFONT CreateFontIndirect(const gfx::LogFont& font);
HFONT CreateFontIndirectA(const gfx::LogFont* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, unsigned italic,
                  unsigned underline, unsigned strikeOut, unsigned charSet, unsigned outPrecision,
                  unsigned clipPrecision, unsigned quality, unsigned pitchAndFamily, const char* faceName);

// Private font files: the number of faces added (0 for a missing file or one that holds no
// font); each successful add needs one remove. Announcing the change (WM_FONTCHANGE) is the
// caller's business.
int AddFontResourceA(const char* path);
bool RemoveFontResourceA(const char* path);

// Measuring. `count` is in characters (bytes for "A", UTF-16 units for "W").
bool GetTextExtentPoint32A(HDC dc, const char* text, int count, gfx::Size* size);
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, gfx::Size* size);
bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
bool GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
inline bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    return GetTextMetricsA(dc, metrics);
}
// The selected font's face name as requested, in 1251; returns its length without the zero.
int GetTextFaceA(HDC dc, int bufferSize, char* buffer);

// Drawing state of the text calls (colours and background mode are set with the raster calls).
unsigned SetTextAlign(HDC dc, unsigned align);  // the previous alignment, GDI_ERROR for a bad context
unsigned GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);  // the previous spacing, 0x80000000 for a bad context
int GetTextCharacterExtra(HDC dc);

// Drawing. `dx`, when given, holds each character's advance.
bool TextOutA(HDC dc, int x, int y, const char* text, int count);
bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count);
bool ExtTextOutA(HDC dc, int x, int y, unsigned options, const gfx::Rect* rect, const char* text, unsigned count,
                 const int* dx);
bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const gfx::Rect* rect, const char16_t* text, unsigned count,
                 const int* dx);

// Formatted text in a rectangle; count -1 means zero-terminated. Returns the height of the text
// (with DT_VCENTER or DT_BOTTOM: the offset from rect->top to the bottom of the drawn text),
// 0 on failure. DT_CALCRECT measures only and sets rect's right and bottom.
int DrawTextA(HDC dc, const char* text, int count, gfx::Rect* rect, unsigned format);
int DrawTextW(HDC dc, const char16_t* text, int count, gfx::Rect* rect, unsigned format);
