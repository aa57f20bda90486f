#pragma once
// The primitive fields of the skin stream: little-endian 32-bit integers, strings (an int32 byte
// count, then the bytes, no terminator) and bitmap records (name, width, height, pixels). The
// reader trusts no count: blocks are read in pieces and grow only as far as the stream really
// has bytes, so a corrupt length ends in EReadError "Stream read error" instead of a huge
// allocation.
#include <cstdint>
#include <vector>

#include "framework/Stream.h"
#include "framework/Types.h"

class TseBitmap;

// Bitmaps larger than this are refused as corrupt (the largest skin bitmaps are a few hundred
// pixels on a side).
inline constexpr int kMaxSkinBitmapSide = 16384;
inline constexpr int64_t kMaxSkinBitmapPixels = int64_t{1} << 24;

int32_t ReadSkinInt(TStream& stream);
void WriteSkinInt(TStream& stream, int32_t value);
AnsiString ReadSkinString(TStream& stream);
void WriteSkinString(TStream& stream, const AnsiString& value);
// `count` bytes, read piece by piece; EReadError when the stream ends first.
std::vector<uint8_t> ReadSkinBlock(TStream& stream, int64_t count);

// Name, width, height (a height <= 0 holds |height| rows bottom row first), pixels B, G, R, A.
// After reading: UpdateAlphaFlag, and without partial alpha ReplaceKeyColor with the key colour.
// A width or height of 0 gives an empty bitmap and reads no pixels.
void ReadBitmapRecord(TStream& stream, TseBitmap& bitmap);
// Always a positive height and rows top first.
void WriteBitmapRecord(TStream& stream, const TseBitmap& bitmap);
