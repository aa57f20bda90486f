#pragma once
// Component data, text form, and its conversion to and from the binary form:
//
//   object Form: TSeSkinObject
//     Align = saNone
//     Color = 14150122
//     Font.Name = 'Tahoma'
//     Font.Style = [fsBold]
//     Objects = {
//       0400 ... (runs of at most 32 bytes in upper-case hexadecimal)
//       0F00}
//   end
//
// Lines end in CR LF; each level is indented by two spaces. Integers are decimal; strings are
// quoted ('' for a quote) with control characters (and, in wide strings, every character above
// 127) as #n; identifiers, True, False and nil stand as they are; sets are [a, b]; binary values
// are braces around hexadecimal (on the property line below 32 bytes, else one run per line);
// lists are ( ... ) and collections < item ... end >. Reading text picks for each integer the
// smallest of the 8-, 16- and 32-bit types. Malformed text raises EReadError "Line n: ...".
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "framework/Stream.h"
#include "framework/Types.h"

// One object (from its "TPF0") to text; the bytes after the object are ignored.
AnsiString ComponentBinaryToText(std::span<const uint8_t> binary);
// The number of bytes the object's binary form takes (signature included).
size_t ComponentBinarySize(std::span<const uint8_t> binary);
// One object's text to the binary form, signature included.
std::vector<uint8_t> ComponentTextToBinary(std::string_view text);

// The same between streams: one object from the input's position, which is left after it.
void ObjectBinaryToText(TStream& input, TStream& output);
void ObjectTextToBinary(TStream& input, TStream& output);
